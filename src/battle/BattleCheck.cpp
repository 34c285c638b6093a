#include "battle/BattleCheck.h"

#include <fmt/format.h>

#include "foundation/util/StringEx.h"

namespace QZ::Game::BattleCheck {

int KillDigest(int npcId, int level) { return QZBase::StringEx::ToInt(fmt::format("KN:{}:{}", npcId, level)); }

int DropDigest(const DropResult& drop) {
    return QZBase::StringEx::ToInt(fmt::format("DL:{}:{}:{}", static_cast<int>(drop.Kind), drop.ID, drop.Count));
}

std::int64_t KillTotal(std::span<const int> killList) {
    std::int64_t total = 0;
    for (std::size_t i = 0; i + 1 < killList.size(); i += 2) total += KillDigest(killList[i], killList[i + 1]);
    return total;
}

std::int64_t DropTotal(std::span<const DropResult> drops) {
    std::int64_t total = 0;
    for (const DropResult& drop : drops) total += DropDigest(drop);
    return total;
}

int MakeCK(std::string_view dunKey, int uid) { return QZBase::StringEx::ToInt(fmt::format("CK:{}:{}", dunKey, uid)); }

}  // namespace QZ::Game::BattleCheck

namespace QZ::Game::BattleCheck {

UserGameEventCheckData Seal(const std::vector<std::pair<std::string, std::string>>& pairs,
                            const QZBase::MemoryStreamDic& skillChecks, std::string_view dunKey) {
    UserGameEventCheckData data;
    for (const auto& [key, value] : pairs) {
        if (!data.StringKey.empty()) data.StringKey += '|';
        data.StringKey += key + "=" + value;
    }
    data.IntKey = QZBase::StringEx::ToInt(fmt::format("{}#{}", data.StringKey, dunKey));
    data.SkillCheckDataDic = skillChecks;
    return data;
}

}  // namespace QZ::Game::BattleCheck
