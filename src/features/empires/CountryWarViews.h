// The empire war as the player sees it: the war marker on the map with its fights, the heads of the defenders to
// challenge, the rows of the ranking and of the defence history, the war screen in the war's world with morale,
// scores and time left, the sign-up, the tips with their rule, challenge and award panels, a challenge's result and
// the war award. The screens decide nothing: they show what the empire manager holds and send its requests.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "features/empires/CountryManager.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZUIPanel.h"

namespace platform {
class ScrollView;
class Slider;
}  // namespace platform

namespace QZ::Game {

class BusiAwardViewUI;
class CommonHeadItem;
class CountryLineUI;
class CountryPlayerHeadInMapUI;
class NotifyParams;
class QZUIEffect;

// ---- The war marker of the map

// A fight point: the two places where its fighters stand.
class CountryFightAni : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void OnInit() {}
    void Clear() {}

    Ref<SceneObject> LeftUser;
    Ref<SceneObject> RightUser;
};

// Two lines that meet between the warring empires, the war's mark where they meet and, while the war is fought, three
// fights around it.
class CountryWarConUI : public QZVelk {
public:
    static constexpr int kFights = 3;
    static constexpr float kRingRadius = 240;

    void Declare(Fields& fields) override;
    void RefCountryWar();
    void Clear();
    void ClearObj();
    void ClearWarScene() { ClearObj(); }
    // The head pictures of every companion, in the table's order.
    static std::vector<std::string> GetHeadInfoList();
    void CreateWarScene(Vec2 centerPos);
    static Vec2 Polar2Rect(float degree, float len);
    Ref<CountryFightAni> GetObj();

    const std::vector<Ref<CountryFightAni>>& Fights() const { return mShowList; }
    bool HasMark() const { return static_cast<bool>(mIcon); }

    Ref<SceneObject> LinePr;
    Ref<CountryLineUI> PrefLine;
    Ref<SceneObject> PrefWarIcon;
    Ref<SceneObject> UserPr;
    Ref<CountryPlayerHeadInMapUI> PrefFightUser;
    Ref<CountryFightAni> PrefFightBut;

private:
    // The head standing at `place`: the one made there for an earlier scene, else a new one.
    Ref<CountryPlayerHeadInMapUI> HeadAt(const Ref<SceneObject>& place);

    Ref<SceneObject> mIcon;
    Ref<CountryLineUI> mLeftLine;
    Ref<CountryLineUI> mRightLine;
    std::vector<std::string> mHeadList;
    std::vector<Ref<CountryFightAni>> mShowList;
    std::vector<Ref<CountryFightAni>> mHideList;
};

// ---- Rows and heads

// A defender whom the player may challenge; grey once challenged.
class CountryWarUserHeadUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetPlayer(const CountryAtkUser& userData);
    void OnGray(bool gray);
    CountryManager::WarScore ScoreWithPower(const CountryAtkUser& user, int power);
    void Uix_OnClickUser();
    void Clear() {}
    // The most morale of a defender of `joinLv`.
    static int MaxMorale(int joinLv);

    int UID() const { return mUID; }
    bool Gray() const { return mGray; }

    Ref<Image> WorkIcon;
    Ref<Text> Nick;
    Ref<Text> Power;
    Ref<SceneObject> TimeFlag;
    Ref<SceneObject> FlagColorLow;
    Ref<SceneObject> FlagColorCenter;
    Ref<SceneObject> FlagColorHi;
    Ref<Text> DefTime;
    Ref<Text> TextLift;
    Ref<Text> TextAtkStreak;
    Ref<Text> TextAllTime;
    Ref<Text> TextScore;
    Ref<SceneObject> headParent;

private:
    Routine Challenge(int uid);

    Ref<CommonHeadItem> headItem;
    int mUID = 0;
    bool mGray = false;
};

class CountryWarRankUserUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetPlayer(const CountryWarRankUser& userData, int rank);
    void Clear() {}

    Ref<Image> WorkIcon;
    Ref<Text> Nick;
    Ref<Text> Power;
    Ref<Text> ScoreNum;
    Ref<Text> RankNum;
    Ref<SceneObject> headParent;

private:
    Ref<CommonHeadItem> headItem;
};

class CountryWarFightLogUserUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetPlayer(const CountryWarFightLog& userData);
    void Clear() {}

    Ref<Image> WorkIcon;
    Ref<Text> Nick;
    Ref<Text> Power;
    Ref<Text> Info;
    Ref<SceneObject> WinBk;
    Ref<SceneObject> headParent;

private:
    Ref<CommonHeadItem> headItem;
};

// The win of a caravan's result: the victory's light and jingle.
class CountryResultViewWinPanel : public QZVelk {
public:
    static constexpr char kEffect[] = "shengli";
    static constexpr char kSound[] = "动画音效_05天梯胜利";

    void SetShow(bool show) override;
    const Ref<QZUIEffect>& Effect() const { return mSuccessEffect; }

private:
    Routine LoadFailEff();
    void OnEffect(Ref<QZUIEffect> effect);

    Ref<QZUIEffect> mSuccessEffect;
};

// ---- The panels of the tips screen

class CountryWarTipsViewAwardPanel : public QZUIPanel {
public:
    void Declare(Fields& fields) override;
    void InitAwardPanel();
    // The lines of the player's fights, each ended by a line break.
    static std::string FightLogText(const std::vector<CountryWarFightResultInfo>& results, int me);

    Ref<BusiAwardViewUI> WinAwardItem;
    Ref<Text> SelfCent;
    Ref<BusiAwardViewUI> CentAwardItem;
    Ref<Text> TipsRank;
    Ref<Text> TextFightLog;

private:
    Routine GetCountryWarData();
    void ShowRankAward(int rank);
};

class CountryWarTipsViewChallengePanel : public QZUIPanel {
public:
    void Declare(Fields& fields) override;
    void InitChallengePanel();
    void Uix_OnRefAtkUserList();
    void CreatePlayer();
    void ClearObj();

    const std::vector<Ref<CountryWarUserHeadUI>>& Heads() const { return mShowList; }
    int LastSec() const { return mLastSec; }

    Ref<SceneObject> PlayerPr;
    Ref<CountryWarUserHeadUI> PlayerPref;
    Ref<SceneObject> RefPanel;
    Ref<Text> DescTime;
    Ref<SceneObject> RefBut;
    Ref<SceneObject> emptyTextObj;
    Ref<SceneObject> emptyImageObj;

private:
    void OnUpdate() override;
    Routine GetCountryWarData();
    Routine OnRefAtkUserList();
    Ref<CountryWarUserHeadUI> GetObj();

    AtkUserList mAtkList;
    int mLastSec = 0;
    float mTimes = 0;
    std::vector<Ref<CountryWarUserHeadUI>> mShowList;
    std::deque<Ref<CountryWarUserHeadUI>> mHideList;
};

// ---- The screens

class CountryWarView : public BaseView {
public:
    static constexpr float kScoreSeconds = 15;
    static constexpr float kMoraleAgain = 0.1f;

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::HideTopAndBottom; }
    void Declare(Fields& fields) override;
    void Uix_BackCountry();
    void Uix_ShowRankList();
    void Uix_ShowDefHistory();
    void Uix_ShowHelpTips();
    void Uix_ShowChallengePanel();
    void Uix_ShowAwardPanel();
    // Minutes, then seconds of two digits.
    static std::string RecoveryClock(float seconds);

    Ref<Text> CloseTime;
    Ref<Text> LCountry;
    Ref<Text> RCountry;
    Ref<platform::Slider> ScoreSlider;
    Ref<Image> LCountryIcon;
    Ref<Image> RCountryIcon;
    Ref<Text> TextNick;
    Ref<Text> TextScore;
    Ref<Text> TextLift;
    Ref<Text> TimerText;
    Ref<SceneObject> ObjTitleSec;
    Ref<SceneObject> headParent;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnFixedUpdate() override;
    Routine RefreshMorale(float delay);
    Routine RefreshScore();
    void RefreshScoreBar();
    void RefreshLeftTime();
    void ShowRecovery();
    void OnCountryWarMyInfoChange(const NotifyParams& params);
    void OnNoviceCountryWarOver(const NotifyParams& params);

    Ref<CommonHeadItem> headItem;
    bool mIsStartTime = false;
    float mHaveTime = 0;
    double mWarLeftTime = 0;
    std::string mWarLeftTimeStr;
    float mRefreshWarScoreSec = kScoreSeconds;
    bool mListening = false;
    bool mFilled = false;
};

class CountryWarSignUpView : public BaseView {
public:
    static constexpr int kSignEndsEarlyMinutes = 5;

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;
    void Uix_OnSignUp();

    Ref<SceneObject> SignPanel;
    Ref<SceneObject> SignAfterPanel;
    Ref<BusiAwardViewUI> ItemView;
    Ref<Text> WarInfo;
    Ref<Text> DescTime;
    Ref<BusiAwardViewUI> AwardView;
    Ref<Image> ImgHalf;
    Ref<Text> TextLimitPower;

private:
    void OnParams(const ViewParams& vp) override;
    void ShowBefore();
    void ShowAfter();
    Routine SignUp();
    Routine SetHalf(std::string path);

    std::string mImgHalfPath;
    bool mInitItem = false;
    bool mInitAward = false;
    int LimitPower = 0;
};

class CountryWarRankView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;

    const std::vector<Ref<CountryWarRankUserUI>>& Rows() const { return mShowList; }

    Ref<CountryWarRankUserUI> PlayerPref;
    Ref<SceneObject> PlayerPr;

private:
    void OnParams(const ViewParams& vp) override;
    Routine Load();

    std::vector<Ref<CountryWarRankUserUI>> mShowList;
    std::deque<Ref<CountryWarRankUserUI>> mHideList;
};

class CountryWarDefHistoryView : public BaseView {
public:
    static constexpr float kPagePause = 2;

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;
    void OnViewChg(Vec2 position);

    const std::vector<Ref<CountryWarFightLogUserUI>>& Rows() const { return mShowList; }
    bool Locked() const { return mLock; }

    Ref<CountryWarFightLogUserUI> PlayerPref;
    Ref<SceneObject> PlayerPr;
    Ref<platform::ScrollView> PlayerScroll;

private:
    void OnParams(const ViewParams& vp) override;
    Routine FetchPage();

    int mFromID = 0;
    bool mLock = false;
    float mLastTime = 0;
    bool mEmpty = false;
    bool mListening = false;
    std::vector<Ref<CountryWarFightLogUserUI>> mShowList;
    std::vector<Ref<CountryWarFightLogUserUI>> mHideList;
};

class CountryWarTipsView : public BaseView {
public:
    static constexpr char kChallengePanel[] = "CountryWarTipsViewChallengePanel";
    static constexpr char kAwardPanel[] = "CountryWarTipsViewAwardPanel";
    static constexpr char kRulePanel[] = "CountryWarTipsViewRulePanel";

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;

    Ref<SceneObject> RulePanel;
    Ref<CountryWarTipsViewChallengePanel> ChallengePanel;
    Ref<CountryWarTipsViewAwardPanel> AwardPanel;
    Ref<Text> TextRule;

private:
    void OnParams(const ViewParams& vp) override;
};

class CountryWarResultView : public BaseView {
public:
    void Declare(Fields& fields) override;
    void Uix_OnQuitDungeon();

    Ref<Text> TextPersonName;
    Ref<Text> TextOpponentName;
    Ref<Text> TextPersonScore;
    Ref<Text> TextOpponentScore;
    Ref<Text> TextWarTips;
    Ref<SceneObject> ObjChallengeWin;
    Ref<SceneObject> ObjChallengeLose;
    Ref<SceneObject> ObjPersonWinLine;
    Ref<SceneObject> ObjOpponentWinLine;
    Ref<SceneObject> EffectRoot;
    Ref<SceneObject> myHeadParent;
    Ref<SceneObject> enemyHeadParent;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void CloseAllEffects();

    Ref<CommonHeadItem> myHeadItem;
    Ref<CommonHeadItem> enemyHeadItem;
    Ref<QZUIEffect> mEffect;
};

class CountryWarGetAwardView : public BaseView {
public:
    void Declare(Fields& fields) override;
    void Uix_OnClickGetAward();
    void Uix_OnCloseThisView() override;

    Ref<BusiAwardViewUI> WinAwardItem;

private:
    void OnParams(const ViewParams& vp) override;
    // After the award: the sign-up of a war that readies, when the player is not signed up.
    static void OfferSignUp();
};

// The war's world: loaded with the war screen opened under its cover.
Routine OpenCountryWarWorld();
Routine OpenCountryWarView();

}  // namespace QZ::Game
