// The ladder's main screen: the player's standing, the opponents as bars with their challenge state, and the
// countdown until the opponents may be refreshed; from it the player challenges, refreshes, buys attempts and opens
// the ladder dialog on its records, rules, awards, rank list or purchase.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/ladder/LadderManager.h"
#include "foundation/events/NotifyParams.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class CommonHeadItem;

// Rows of a list under one parent, reused by position: the row at `index` is the child there, or a new copy of the
// template; children from `count` on are hidden. None when the row ends up hidden.
struct LadderCommonMethod {
    static Ref<SceneObject> InitPrefab(const Ref<SceneObject>& prefab, const Ref<SceneObject>& parent, int index,
                                       int count);
    // The class picture of a row, when the class has one.
    static void SetWorkImage(const Ref<Image>& image, int work);
    // "1000+" from a rank of 1001 on.
    static std::string RankText(int rank);
};

class LadderViewOpponentInfoUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void InitOpponentInfo(const LadderOpponentData& opponent);
    void RefrashOpponentInfo(const LadderOpponentData& opponent);
    void SetChallengeState(const LadderOpponentData& opponent);
    void SetGreyState(bool grey);
    void Uix_OnClickOpponentBar();
    Routine TryEnterChallenge();

    Ref<Text> TextNick;
    Ref<Text> TextPower;
    Ref<Text> TextScoreTitle;
    Ref<Text> TextScore;
    Ref<Text> TextChallengeState;
    Ref<Image> ImgBg;
    Ref<Image> ImgWork;
    Ref<SceneObject> ChallengeBtn;
    Ref<SceneObject> headParent;

private:
    std::optional<LadderOpponentData> mLadderOpponentData;
    Ref<CommonHeadItem> headItem;
};

// The player's standing: rank, score, attempts, the group, the buy button and the award's red point.
class LadderViewDownBoxUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    // With no record, only the red point goes.
    void InitPersonInfo(const std::optional<LadderUserData>& record);
    void RefrashPersonInfo(int count, int buyCount);

    Ref<Text> TextScore;
    Ref<Text> TextRank;
    Ref<Text> RankValueText;
    Ref<Text> timesText;
    Ref<Text> TextGroup;
    Ref<Image> ImgGroup;
    Ref<SceneObject> ObjAddChallenge;
    Ref<SceneObject> getAwardRedPointObj;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    Routine GetGetAwardState();
    void DisableGetAwardRedPointState();

    bool mListening = false;
};

// The opponents' bars, one for each opponent, reused in place.
class LadderViewCenterBoxUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void InitAllOpponentInfo(const LadderManager::List<LadderOpponentData>& list);
    // The opponents' list back at its top.
    void SetPosReset();

    Ref<SceneObject> PrefabOpponentBar;
    Ref<SceneObject> OpponentRoot;
};

// The two boxes and the buttons that open the ladder dialog on the record shown.
class LadderViewMainPanelUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    // Keeps a record that came and shows it; nothing without one.
    void DynamicBoxContent(const std::optional<LadderUserData>& record);
    void DynamicCenterContent(const LadderManager::List<LadderOpponentData>& list);
    void RefrashPersonInfo(int count, int buyCount);

    void Uix_RecordBtn();
    void Uix_OnClickRuleBtn();
    void Uix_AwardBtn();
    void Uix_RankBtn();
    void Uix_OnClickAddBtn();
    void Uix_DefendSettingBtn();
    void Uix_OnClickReturnBtn();

    Ref<LadderViewDownBoxUI> LadderViewDownBox;
    Ref<LadderViewCenterBoxUI> LadderViewCenterBox;

private:
    // A button of the dialog reads the record: without one it does nothing.
    void OpenTipsViewComMethod(const std::string& panelName, int groupRankNum, int personRankNum);

    int mRankGroupnum = 1;
    std::optional<LadderUserData> mLadderUserData;
};

class LadderView : public BaseView {
public:
    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    void OnFixedUpdate() override;

    void Uix_OnClickRefrashListBtn();
    void RefreshTimeShow();

    Ref<Text> TimerText;
    Ref<SceneObject> ObjRefrashBg;
    Ref<SceneObject> ObjRefrashBtn;
    Ref<LadderViewMainPanelUI> LadderViewMainPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnLadderViewChallengeCount(const NotifyParams& params);
    Routine TryGetMyLadderData();
    Routine TryGetOpponentList();
    Routine TryRefOpponentList();
    void StartTime();

    std::optional<LadderUserData> mLadderUserData;
    LadderManager::List<LadderOpponentData> mLadderOpponentDataList;
    bool mIsStartTime = false;
    float mHaveTime = 0;
};

// An offline duel's page, with nothing of its own beyond a screen.
class OfflinePVPView : public BaseView {};

}  // namespace QZ::Game
