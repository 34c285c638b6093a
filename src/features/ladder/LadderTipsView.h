// The ladder's dialog over the ladder screen, on one of its panels: the challenge records with their revenges, the
// rules, the rank awards of the player's group (and a look at the next group's), the group's rank list, and the
// purchase of attempts. Every panel's close button closes the dialog.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/ladder/LadderManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tables/parameters/RecordParameters.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class CommonHeadItem;

// The award parameter, the award title and the name of a rank group 1 … 5; empty outside.
struct LadderGroupTexts {
    std::string AwardParameter;
    std::string AwardTitle;
    std::string Name;
    static LadderGroupTexts Of(int group);
};

class LadderTipsViewRankBarInfo : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void InitRankInfo(const LadderRankData& entry);
    void SetRankNum(const LadderRankData& entry);

    Ref<Text> TextNick;
    Ref<Text> TextPower;
    Ref<Text> TextScore;
    Ref<Text> TextRankNum;
    Ref<Image> itemBgImage;
    Ref<Image> ImgWord;
    Ref<Image> ImgRankNum;
    Ref<SceneObject> headParent;

private:
    Ref<CommonHeadItem> headItem;
};

class LadderTipsViewRecordBarInfo : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void InitRecordBarInfo(const LadderRecordData& record);
    void SetDefendState(const LadderRecordData& record);
    void SetGreyState(bool grey);
    void Uix_OnClickRevengeBtn();
    Routine TryRevengeChallenge();

    Ref<Text> TextNick;
    Ref<Text> TextPower;
    Ref<Text> TextDefendTitle;
    Ref<Text> TextDefendState;
    Ref<Image> ImgWork;
    Ref<Image> ImgBg;
    Ref<SceneObject> RevengeBtn;
    Ref<SceneObject> headParent;

private:
    std::optional<LadderRecordData> mLadderRecordData;
    Ref<CommonHeadItem> headItem;
};

class LadderTipsViewAwardBarInfo : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void InitAwardItem(const LadderAward& band, int index);
    // A cup for the first three places, else the band's ranks.
    void SetRank(const LadderAward& band);

    Ref<SceneObject> AwardItemRoot;
    Ref<Image> ImgAwardCup;
    Ref<Image> itemBgImage;
    Ref<Text> TextRank;
};

// The rules.
class LadderTipsViewRulePanelUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void ShowRulePanel();

    Ref<Text> TextRule;
};

// The rank awards of a group, the player's rank in it and the collection of a waiting award; from the player's group
// a look at the next one and back.
class LadderTipsViewAwardPanelUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void InitAwardPanel(int group, int rank);
    void Uix_OnClickReturnBtn();
    void Uix_OnClickNextBtn();
    void Uix_OnClickGetAward();

    Ref<Text> TextCurrentRank;
    Ref<Text> TextCurrentRankValue;
    Ref<SceneObject> PrefabAwardBar;
    Ref<SceneObject> AwardRoot;
    Ref<SceneObject> PersonAwardRoot;
    Ref<SceneObject> ObjGetAwardBtnOne;
    Ref<SceneObject> ObjGetAwardBtnTwo;
    Ref<Text> titleText;
    Ref<SceneObject> bottomPart;
    Ref<SceneObject> nextParent;
    Ref<SceneObject> returnBtn;

private:
    void SetCollectButtons(bool shown);
    Routine SetGetAwardState(int group, int rank, bool isNext);
    Routine TryGetLadderRankAward();

    int curGroup = 1;
    int curGroupRank = 1;
};

// The rank list of a group.
class LadderTipsViewRankPanelUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void InitRankPanel(int group, const LadderManager::List<LadderRankData>& list);

    Ref<SceneObject> PrefabRankBar;
    Ref<SceneObject> RankBarRoot;
    Ref<Text> TextGroupName;
};

// The challenge records with their revenge buttons.
class LadderTipsViewRecordPanelUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void InitRecordPanel(const LadderManager::List<LadderRecordData>& list);

    Ref<SceneObject> PrefabRecordBar;
    Ref<SceneObject> RecordBarRoot;
};

// The purchase of attempts at the day's price.
class LadderTipsViewBuyPanelUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void ShowBuyPanel(int buyTimes);
    void Uix_OnClickConfirmBtn();

    Ref<Text> TextTip;

private:
    // A routine of the application: the dialog has closed before it ends.
    static Routine TryBuyChallengeCount();
};

class LadderTipsView : public BaseView {
public:
    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    bool CtrlMainUIBarBottomBtn() const override { return false; }

    // The purchase's text, its price shown green when the diamonds held reach it, red otherwise.
    static std::string BuyText(int buyTimes, int diamonds);

    void Uix_OnClickCloseBtn();

    // The panels, whose objects bear the names that the ladder screen opens them with.
    Ref<LadderTipsViewRulePanelUI> LadderTipsViewRulePanel;
    Ref<LadderTipsViewAwardPanelUI> LadderTipsViewAwardPanel;
    Ref<LadderTipsViewRankPanelUI> LadderTipsViewRankPanel;
    Ref<LadderTipsViewRecordPanelUI> LadderTipsViewRecordPanel;
    Ref<LadderTipsViewBuyPanelUI> LadderTipsViewBuyPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OpenPanel(const LadderTipsViewParams& params);
    Routine TryGetRankList(int group);
    Routine TryGetRecordList();

    LadderManager::List<LadderRankData> mLadderRankDataList;
    LadderManager::List<LadderRecordData> mLadderRecordDateList;
};

}  // namespace QZ::Game
