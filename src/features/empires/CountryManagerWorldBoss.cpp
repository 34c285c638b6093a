// The world boss of the empire service: its record, hit points, and the fight's entry.
#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "features/empires/CountryManager.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Empires.h"

namespace QZ::Game {

// The reply is gathered in locals and moved into the members after the call ends, so a refused
// request leaves no boss, no own record and rank 0 instead of old values.
Routine CountryManager::OnGetBossInfo() {
    std::optional<WorldBossData> boss;
    std::optional<WorldBossMyData> mine;
    int rank = 0;
    co_await CallCountrySvr(Calls::OnGetBossInfo{}, [&](const GNetMessage& reply) {
        if (reply.Result() != 1) return;
        const auto info = Calls::ReplyOf<Calls::OnGetBossInfo>(reply);
        boss = info.BossData.Value;
        mine = info.MyData.Value;
        rank = info.MyRank;
        using RankDic = decltype(info.RankDic);
        // The attackers' list is replaced inside the callback and just when the reply carries that
        // field; otherwise the former list stays.
        if (reply.Holds<RankDic::Type>(RankDic::kName)) {
            std::vector<WorldBossAttacker> list;
            for (auto& attacker : info.RankDic->ToIMSList<WorldBossAttacker>()) {
                if (attacker) list.push_back(std::move(*attacker));
            }
            mWBossRankList = std::move(list);
        }
    });
    mWBoss = std::move(boss);
    mWBossMy = std::move(mine);
    mMyWBossRank = rank;
}

Routine CountryManager::OnGetBossHP() {
    if (!mWBoss) co_return;
    co_await CallCountrySvr(Calls::OnGetBossHP{.GID = mWBoss->GroupID}, [this](const GNetMessage& reply) {
        // mWBoss is tested again because OnGetBossInfo may have emptied it while this call was
        // waiting.
        if (reply.Result() != 1 || !mWBoss) return;
        const std::int64_t hp = Calls::ReplyOf<Calls::OnGetBossHP>(reply).HP;
        // Clamped to 0..TolHP: with TolHP 1000, a reply of -5 gives 0 and one of 1200 gives 1000.
        mWBoss->CurHP = std::min(mWBoss->TolHP, std::max<std::int64_t>(hp, 0));
    });
}

Routine CountryManager::TryEnterWorldBoss() {
    co_await Send(
        Calls::OnEnterWorldBoss{},
        {.OnSuccess = [](const GNetMessage&) { API().AudioMgr->PlayBackGround("背景音乐_冒险战斗_战斗场景"); },
         .Failed = "讨伐世界魔头失败_"});
}

}  // namespace QZ::Game
