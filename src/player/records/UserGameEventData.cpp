/*
 * Stores an event's awards, monsters and power windows as three runs of integer keys in one
 * dictionary, and its check data as ordered pairs that are turned into text and sealed. A run has
 * to be filled from entry 0 without gaps, because reading ends at the first entry whose first key
 * is absent. Pairs are edited first and sealed last, since the digest is taken from the finished
 * text. The daily counts and the sweep list are plain dictionaries, created on first need.
 */
#include "player/records/UserGameEventData.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/util/StringEx.h"
#include "foundation/util/StringTools.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZ::Game {
namespace {

constexpr int kRandomStringLength = 16;

// Calls `step` for entries 0, 1, ... of the sequence at `base` while their first key is there.
template <class Step>
void WalkEntries(const QZBase::MemoryStreamIntDic& dic, int base, const Step& step) {
    // The limit keeps the runs apart: the last award entry, 98, uses keys 9801 to 9803, below the
    // first monster key, 10001.
    for (int i = 0; i < UserGameEventData::kMaxEntries; ++i) {
        const int key = base + 100 * i;
        // The first key alone decides. An entry that has it is handed on even if its other keys
        // are absent.
        if (!dic.At(key + 1).IsNone()) {
            step(i, key);
        } else {
            return;
        }
    }
}

}  // namespace

// ---- Check data

void UserGameEventCheckData::AddKV(const std::string& key, const std::string& value) {
    if (key.empty()) return;
    // A linear search over a vector keeps the order of insertion, on which the text and therefore
    // the digest depend.
    const auto found = std::ranges::find(mPairs, key, &std::pair<std::string, std::string>::first);
    if (found != mPairs.end()) {
        found->second = value;
    } else {
        mPairs.emplace_back(key, value);
    }
}

// Filed beside the pairs, not among them, so `ConvertFromDic` does not write these into
// `StringKey`.
void UserGameEventCheckData::AddKV(const std::string& key, const SkillCheckData& checkdata) {
    if (!SkillCheckDataDic) SkillCheckDataDic.emplace();
    SkillCheckDataDic->Set(key, checkdata);
}

void UserGameEventCheckData::DelK(std::string_view key) {
    std::erase_if(mPairs, [key](const auto& pair) { return pair.first == key; });
}

// The result is a copy, and an absent key looks the same as one with an empty value.
std::string UserGameEventCheckData::GetKV(std::string_view key) const {
    if (key.empty()) return {};
    const auto found = std::ranges::find(mPairs, key, &std::pair<std::string, std::string>::first);
    return found != mPairs.end() ? found->second : std::string();
}

int UserGameEventCheckData::GetKVInt(std::string_view key) const { return platform::ParseInt(GetKV(key)).value_or(0); }

// For example, "a=1|b=|c=2=3|a=4" leaves the single pair a=4: b has no value, c splits into three,
// and the second a replaces the first.
void UserGameEventCheckData::ConvertToDic() {
    mPairs.clear();
    for (const std::string& piece : platform::Split(StringKey, "|", platform::EmptyPieces::Drop)) {
        const std::vector<std::string> halves = platform::Split(piece, "=");
        if (halves.size() == 2 && !halves[0].empty() && !halves[1].empty()) AddKV(halves[0], halves[1]);
    }
}

// With the pairs a=1 and b=2 and the key k, the text becomes "a=1|b=2" and the digest is taken of
// "a=1|b=2#k". Nothing is escaped, so keys and values must not contain '=' or '|' if they are to
// be read back.
void UserGameEventCheckData::ConvertFromDic(std::string_view checkkey) {
    StringKey.clear();
    for (const auto& [key, value] : mPairs) {
        if (!StringKey.empty()) StringKey += '|';
        StringKey += key + "=" + value;
    }
    IntKey = MackIntKey(checkkey);
}

// Works from `StringKey`, not from the pairs: after `AddKV` or `DelK` the result stays the same
// until `ConvertFromDic` rewrites the text.
int UserGameEventCheckData::MackIntKey(std::string_view checkkey) const {
    return QZBase::StringEx::ToInt(fmt::format("{}#{}", StringKey, checkkey));
}

// ---- The event

void UserGameEventData::SetAward(int index, int kind, int sysid, int count) {
    // Awards have base 0, so index 2 writes the keys 201, 202 and 203.
    const int key = 100 * index;
    Dic.Set(key + 1, kind);
    Dic.Set(key + 2, sysid);
    Dic.Set(key + 3, count);
}

void UserGameEventData::SetMonster(int index, int npcid, int level, int count) {
    // Index 2 writes 10201 to 10203.
    const int key = kMonsterBase + 100 * index;
    Dic.Set(key + 1, npcid);
    Dic.Set(key + 2, level);
    Dic.Set(key + 3, count);
}

void UserGameEventData::SetPlayerPower(int index, int minpower, int maxpower) {
    const int key = kPowerBase + 100 * index;
    Dic.Set(key + 1, minpower);
    Dic.Set(key + 2, maxpower);
}

void UserGameEventData::GetAllAward(const AwardAction& action) const {
    // Calling an empty `std::function` would throw, so without an action nothing is visited.
    if (!action) return;
    WalkEntries(Dic, 0, [&](int i, int key) {
        action(i, Dic.Get<int>(key + 1), Dic.Get<int>(key + 2), Dic.Get<int>(key + 3));
    });
}

void UserGameEventData::GetAllMonster(const MonsterAction& action) const {
    if (!action) return;
    WalkEntries(Dic, kMonsterBase, [&](int i, int key) {
        action(i, Dic.Get<int>(key + 1), Dic.Get<int>(key + 2), Dic.Get<int>(key + 3));
    });
}

void UserGameEventData::GetAllPlayerPower(const PowerAction& action) const {
    if (!action) return;
    WalkEntries(Dic, kPowerBase, [&](int i, int key) { action(i, Dic.Get<int>(key + 1), Dic.Get<int>(key + 2)); });
}

// The conditional yields the field itself, so the other side's teammate stays as it was.
void UserGameEventData::SetEventBossTeammateInfo(int uid, int power, bool isLeft) {
    (isLeft ? LeftUID : RightUID) = uid;
    (isLeft ? LeftUserPower : RightUserPower) = power;
}

void UserGameEventData::MakeRandomString() {
    RandomString = QZBase::StringTools::GetRandomString(kRandomStringLength, QZBase::StringTools::CharPool::Simple);
}

// ---- Counts and sweeps

int UserGameEventDailyCount::GetCount(int eventid) {
    // Creating the missing dictionary changes the record, which is why a mere query is not const.
    if (!Dic) Dic.emplace();
    return Dic->Get<int>(eventid);
}

int UserGameEventDailyCount::GetBuyCount(int eventid) {
    if (!BuyDic) BuyDic.emplace();
    return BuyDic->Get<int>(eventid);
}

// The presence of the key decides, not its value; an event stored with 0 would count as well.
bool UserGameEventCanSweep::IsCanSweep(int eventid) const { return Dic && !Dic->At(eventid).IsNone(); }

void UserGameEventCanSweep::AddSweepEventID(int eventid) {
    if (!Dic) Dic.emplace();
    // The 1 is a mere marker, and adding an event again leaves one entry.
    Dic->Set(eventid, 1);
}

}  // namespace QZ::Game
