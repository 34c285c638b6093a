// The ladder service: the player's standing, the opponents, the rank lists and the records, the challenges, the
// purchases and the rank award; its player-data service, which gives other players' fight profiles and looks to the
// battles and the world scene; and its sign-on push. Every call of the service carries, last, the role and the key
// that "OnLadder" handed it; the player-data calls also carry the access number of the setting, when there is one,
// and the service refuses them without it.
//
// The player-data replies are profiles, which the battles read as a whole.
#pragma once

#include <optional>
#include <vector>

#include "foundation/records/ValueBag.h"
#include "platform/base/Bytes.h"
#include "player/records/AwardResultData.h"
#include "player/records/LadderFightRecords.h"
#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

template <Name F, class R = NoKeys>
struct LadderCall : GroupCall<"GAMESERVER_LADDER", F> {
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    using Reply = R;
};

struct LadderDataReply {
    Key<LadderUserData, "LData"> LData;
};
using OnLadderData = LadderCall<"OnLadderData", LadderDataReply>;

// One rank group's list, as the bytes of a numbered dictionary of rank entries.
struct GetRankList : GroupCall<"GAMESERVER_LADDER", "GetRankList"> {
    Key<int, "Group"> Group;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    struct Reply {
        Key<platform::Bytes, "List"> List;
    };
};

// The opponents, and the seconds until the service hands out new ones.
struct OpponentListReply {
    Key<QZBase::MemoryStreamIntDic, "List"> List;
    Key<int, "GetCD"> GetCD;
};
struct GetOpponentList : GroupCall<"GAMESERVER_LADDER", "GetOpponentList"> {
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    using Reply = OpponentListReply;
    static constexpr Errors kErrors{{10501, "用户错误"}};
};
struct RefOpponentList : GroupCall<"GAMESERVER_LADDER", "RefOpponentList"> {
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    using Reply = OpponentListReply;
    static constexpr int kSettling = 51;
    static constexpr int kTooSoon = 10502;
    static constexpr Errors kErrors{
        {kSettling, "奖励结算期间无法刷新列表"}, {10501, "用户错误"}, {kTooSoon, "还不可以刷新列表"}};
};

struct RecordListReply {
    Key<QZBase::MemoryStreamIntDic, "List"> List;
};
using GetRecordList = LadderCall<"GetRecordList", RecordListReply>;

// The final rank on which a waiting rank award rests (0 without one), and that award as the bytes of a drop list.
struct RankAwardReply {
    Key<int, "Rank"> Rank;
    Key<platform::Bytes, "Datas"> Datas;
};
using OnIfHasRankAward = LadderCall<"OnIfHasRankAward", RankAwardReply>;

// A challenge (type 1, revenge key 0) or a revenge of a record (type 2, the record's key). The battle follows by push.
struct OnEnterLadder : PlayerCall<"OnEnterLadder"> {
    Key<int, "OUID"> OUID;
    Key<int, "Type"> Type;
    Key<int, "RKey"> RKey;
    static constexpr int kChallenge = 1;
    static constexpr int kRevenge = 2;
    static constexpr int kSelf = 10011;
    static constexpr int kNoSuchOpponent = 10012;
    static constexpr int kNoRole = 10510;
    static constexpr int kFighting = 10512;
    static constexpr int kNotChallengeable = 10513;
    static constexpr int kNoAttempts = 10514;
    static constexpr int kSettling = 10551;
    static constexpr Errors kErrors{{kSelf, "不可以挑战自己"},     {kNoSuchOpponent, "无效的对手"},
                                    {kNoRole, "用户错误"},         {10511, "用户错误"},
                                    {kFighting, "正在战斗中"},     {kNotChallengeable, "无法挑战该玩家"},
                                    {kNoAttempts, "挑战次数不足"}, {kSettling, "奖励结算期间无法挑战"}};
};

// The attempts now and the purchases of the day; the service spells the second key so.
struct OnBuyLadderCount : PlayerCall<"OnBuyLadderCount"> {
    static constexpr int kNoDiamonds = 10022;
    static constexpr int kDayLimit = 10023;
    static constexpr int kAttemptsLeft = 10514;
    static constexpr Errors kErrors{{kNoDiamonds, "钻石不足"}, {kDayLimit, "今日天梯购买次数已达上限"},
                                    {10510, "用户错误"},       {10511, "用户错误"},
                                    {10512, "用户错误"},       {kAttemptsLeft, "还有剩余挑战次数，无法购买"}};
    struct Reply {
        Key<int, "Count"> Count;
        Key<int, "Buyount"> Buyount;
    };
};

struct OnGetLadderRankAward : PlayerCall<"OnGetLadderRankAward"> {
    static constexpr int kNoRankAward = 10512;
    static constexpr int kCollected = 10513;
    static constexpr Errors kErrors{{10010, "数据错误"},
                                    {10510, "数据错误"},
                                    {10520, "数据错误"},
                                    {10511, "结算期间无法领取"},
                                    {kNoRankAward, "未获得排名奖励"},
                                    {kCollected, "奖励已经领取"}};
    struct Reply {
        Key<AwardResultData, "Awards"> Awards;
    };
};

template <Name F>
struct PlayerDataCall : GroupCall<"GAMESERVER_LADDER", F> {
    Key<int, "OUID"> OUID;
    MaybeKey<int, "ILKey"> ILKey;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
};

// A player's fight profile, and a player's looks.
using OnLFData = PlayerDataCall<"OnLFData">;
using OnMMOUser = PlayerDataCall<"OnMMOUser">;

// The profile of a player whose power lies in the range, "OUID" among its keys.
struct OnPowerPlayerData : GroupCall<"GAMESERVER_LADDER", "OnPowerPlayerData"> {
    Key<std::vector<int>, "PowerRange"> PowerRange;
    Key<std::vector<int>, "Exclude"> Exclude;
    MaybeKey<int, "ILKey"> ILKey;
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
};

// The key of the service's calls, and the highest power that the ladder has seen.
struct OnLadder : Push<"OnLadder"> {
    Key<int, "NKey"> NKey;
    Key<int, "MaxPower"> MaxPower;
};

}  // namespace QZ::Game::Calls
