// The ladder service as the game reaches it: its service key, the player's standing, the rank lists, the opponents and
// the challenge records, fetched and kept for a few seconds; the challenges, purchases and the rank award; and the
// player-data services that battles build other players' fighters from.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/managers/BaseManager.h"
#include "foundation/util/DateTime.h"
#include "network/calls/NetManager.h"
#include "player/records/AwardResultData.h"
#include "player/records/LadderFightRecords.h"
#include "tables/values/DropResult.h"

namespace QZ::Game {

// What the ladder screen opens its dialog with: the panel, by the name of its object, and its numbers.
struct LadderTipsViewParams {
    std::string CurrentPanelName;
    int GroupRankNum = 0;
    int PersonRankNum = 0;
    int buyTimes = 0;
};

class LadderManager : public BaseManager {
public:
    using Routine = platform::Routine;
    using ReplyHandler = NetManager::ReplyHandler;
    // The manager's own lists, refilled in place by later replies: a kept reference sees the new content.
    template <class T>
    using List = std::shared_ptr<const std::vector<T>>;

    static constexpr int kRankGroups = 5;

    void OnInit();
    void OnClear() override;
    void OnFixedUpdate(float dt) override;

    const std::optional<LadderUserData>& MyLadderData() const { return mLadderUserData; }
    float RefreshOpponentCDSec() const { return mRefreshOpponentCDSec; }
    void SetRefreshOpponentCDSec(float seconds) { mRefreshOpponentCDSec = seconds; }

    // Kept for 3 seconds; calls back after the request whatever its outcome, with none when nothing ever came.
    Routine GetMyLadderData(platform::Handler<const std::optional<LadderUserData>&> onData);
    // Group 1 … 5; the lists of all groups count as fresh for 5 seconds after a fetch of any. Always calls back.
    Routine GetRankList(int group, platform::Handler<const List<LadderRankData>&> onList);
    // Kept for 5 seconds; calls back only on success.
    Routine GetOpponentList(platform::Handler<const List<LadderOpponentData>&> onList);
    // A new list at most once a minute, counted from the last successful refresh; calls back only on success.
    Routine RefOpponentList(platform::Handler<const List<LadderOpponentData>&> onList);
    // Kept for 5 seconds; always calls back.
    Routine GetRecordList(platform::Handler<const List<LadderRecordData>&> onList);
    // Type 1 a challenge of the opponent list, 2 a revenge of a record with its key. The battle follows by push.
    Routine EnterChallenge(int uid, int type, int revengeKey);
    Routine BuyChallengeCount(platform::Handler<int, int> onBought);
    // The final rank of a waiting award (0 for none) and that award; nothing on failure.
    Routine OnIfHasRankAward(platform::Handler<int, const std::vector<DropResult>&> onAward);
    Routine OnGetLadderRankAward(platform::Handler<const std::optional<AwardResultData>&> onAward);

    // Hands a successful reply, another player's fight profile, to `action`; a failure is shown and not handed on.
    Routine OnLoadLadderFightData(int ouid, ReplyHandler action);
    // One player whose power lies within [lowest, highest] and who is not among `excludes`, handed to `action`
    // likewise; a failure shows nothing.
    Routine OnLoadPlayerByPower(std::vector<int> powerRange, std::vector<int> excludes, ReplyHandler action);
    // Another player's looks for the world scene ("Level", "Nick", "Head", "Work", "Skills", "EquipShow"), handed to
    // `action` on success; a failure is only logged.
    Routine OnMMOUserInfo(int ouid, ReplyHandler action);

    // Whole seconds since the fetch of that name last completed; 360000 for one never made.
    int GetDataTimeOutSec(const std::string& name) const;

    int LadderMaxPower = 0;

private:
    // Sends at most one of each function at a time. "UID" and "NKey" always carry the service key.
    template <class Call>
    Routine CallLadderSvr(Call call, ReplyHandler onReply);
    void Net_OnLadder(const GNetMessage& message);
    void OnUpdateUserPower();
    void SetDataTime(const std::string& name);
    // Fills the opponents from a successful reply, takes its cooldown and calls back.
    void TakeOpponents(const GNetMessage& reply, const std::string& stamp,
                       const platform::Handler<const List<LadderOpponentData>&>& onList);

    std::optional<LadderUserData> mLadderUserData;
    QZBase::DateTime mLastGetLadderDataTime{};
    int mLadderNetKey = 0;
    int mLadderNetUID = 0;
    float mRefreshOpponentCDSec = 0;
    std::map<std::string, QZBase::DateTime> mGetDataTimeDic;
    std::array<std::shared_ptr<std::vector<LadderRankData>>, kRankGroups> mRankLists;
    std::shared_ptr<std::vector<LadderOpponentData>> mOpponentList;
    std::shared_ptr<std::vector<LadderRecordData>> mRecordList;
};

}  // namespace QZ::Game
