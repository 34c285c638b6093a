/*
 * Turns kills, drops, awards and monsters into integer digests, and sums them into totals that do
 * not depend on the order of entries. Each digest hashes a prefixed text, so the prefix, field
 * order and separators must stay the same wherever the values are compared. Event records write
 * their identity and totals as key-value pairs, and checking computes them again from the event's
 * current contents.
 */
#include "battle/BattleCheck.h"

#include <fmt/format.h>

#include "foundation/util/StringEx.h"
#include "staticdata/drops/DropStaticInfo.h"

namespace QZ::Game::BattleCheck {

int KillDigest(int npcId, int level) { return QZBase::StringEx::ToInt(fmt::format("KN:{}:{}", npcId, level)); }

int DropDigest(const DropResult& drop) {
    return QZBase::StringEx::ToInt(fmt::format("DL:{}:{}:{}", static_cast<int>(drop.Kind), drop.ID, drop.Count));
}

std::int64_t KillTotal(std::span<const int> killList) {
    std::int64_t total = 0;
    // The list holds id and level in turn. For {1001, 5, 1002} only KillDigest(1001, 5) is added.
    // Comparing i + 1 with the size, rather than i with size() - 1, keeps an empty list from
    // wrapping round the unsigned size.
    for (std::size_t i = 0; i + 1 < killList.size(); i += 2) total += KillDigest(killList[i], killList[i + 1]);
    return total;
}

std::int64_t DropTotal(std::span<const DropResult> drops) {
    std::int64_t total = 0;
    for (const DropResult& drop : drops) total += DropDigest(drop);
    return total;
}

int MakeCK(std::string_view dunKey, int uid) { return QZBase::StringEx::ToInt(fmt::format("CK:{}:{}", dunKey, uid)); }

int MonsterDigest(int npcId, int level, int count) {
    return QZBase::StringEx::ToInt(fmt::format("MN:{}:{}:{}", npcId, level, count));
}

}  // namespace QZ::Game::BattleCheck

namespace QZ::Game::BattleCheck {

UserGameEventCheckData Seal(const std::vector<std::pair<std::string, std::string>>& pairs,
                            const QZBase::MemoryStreamDic& skillChecks, std::string_view dunKey) {
    UserGameEventCheckData data;
    for (const auto& [key, value] : pairs) data.AddKV(key, value);
    // The pairs must all be in before this call, which digests them with the battle's key. The
    // skill checks are assigned after it, so they stay outside that digest.
    data.ConvertFromDic(dunKey);
    data.SkillCheckDataDic = skillChecks;
    return data;
}

int EventIdentity(int chapterId, int eventId) {
    return QZBase::StringEx::ToInt(fmt::format("EV:{}:{}", chapterId, eventId));
}

std::int64_t AwardTotal(const UserGameEventData& event) {
    std::int64_t total = 0;
    event.GetAllAward([&](int, int kind, int sysid, int count) {
        // Awards go through the digest of drops, so an award adds the same as a drop of equal
        // kind, id and count. The callback's first argument does not count.
        total += DropDigest({.Kind = static_cast<DropKind>(kind), .ID = sysid, .Count = count});
    });
    return total;
}

std::int64_t MonsterTotal(const UserGameEventData& event) {
    std::int64_t total = 0;
    event.GetAllMonster([&](int, int npcid, int level, int count) { total += MonsterDigest(npcid, level, count); });
    return total;
}

}  // namespace QZ::Game::BattleCheck

namespace QZ::Game {

// The event record's own check data, here so that it digests as the battle does.

UserGameEventCheckData UserGameEventData::CreateOverCheckData() const {
    // Left as plain pairs, without the bonus pair and without the keyed conversion that
    // MakeCheckData does.
    UserGameEventCheckData data;
    data.AddKV(BattleCheck::kEventKey, BattleCheck::EventIdentity(ChapterID, EventID));
    data.AddKV(BattleCheck::kEventAwardKey, std::to_string(BattleCheck::AwardTotal(*this)));
    data.AddKV(BattleCheck::kEventMonsterKey, std::to_string(BattleCheck::MonsterTotal(*this)));
    return data;
}

void UserGameEventData::MakeCheckData(const DropMFValue* dmv) {
    UserGameEventCheckData data;
    data.AddKV(BattleCheck::kEventKey, BattleCheck::EventIdentity(ChapterID, EventID));
    // Without a bonus record the pair is still written, as 0.
    data.AddKV(BattleCheck::kEventBonusKey, dmv ? dmv->ComMFValue : 0);
    data.AddKV(BattleCheck::kEventAwardKey, std::to_string(BattleCheck::AwardTotal(*this)));
    data.AddKV(BattleCheck::kEventMonsterKey, std::to_string(BattleCheck::MonsterTotal(*this)));
    // Keyed by ClnIKey, which CheckData uses again, so changing it afterwards makes the stored
    // data fail.
    data.ConvertFromDic(std::to_string(ClnIKey));
    CkData = std::move(data);
}

bool UserGameEventData::CheckData(std::optional<UserGameEventCheckData> ecd) const {
    if (!ecd) return false;
    // The pairs are unpacked from the text before they are read. The argument is a copy, so the
    // caller's data stays as it was.
    ecd->ConvertToDic();
    return ecd->IsStringKeyValid(std::to_string(ClnIKey)) &&
           ecd->GetKVInt(BattleCheck::kEventKey) == BattleCheck::EventIdentity(ChapterID, EventID) &&
           ecd->GetKV(BattleCheck::kEventAwardKey) == std::to_string(BattleCheck::AwardTotal(*this)) &&
           ecd->GetKV(BattleCheck::kEventMonsterKey) == std::to_string(BattleCheck::MonsterTotal(*this));
}

}  // namespace QZ::Game
