/*
 * Runs the ladder's main screen and holds the row helper that its dialog shares. Opening the
 * screen starts two independent requests, for the player's standing and for the opponents; their
 * results pass through the main panel to the standing box and the opponent rows. The panel keeps a
 * copy of the standing, from which its buttons fill the dialog's parameters. A countdown copied
 * from the manager decides whether the refresh button or the remaining time is shown. Purchases
 * made in the dialog return as a notification that updates both the display and that copy.
 */
#include "features/ladder/LadderView.h"

#include <cmath>

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "ui/cells/HeadItems.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZButton.h"

namespace QZ::Game {

REGISTER_COMPONENT(LadderView);
REGISTER_COMPONENT(LadderViewMainPanelUI);
REGISTER_COMPONENT(LadderViewDownBoxUI);
REGISTER_COMPONENT(LadderViewCenterBoxUI);
REGISTER_COMPONENT(LadderViewOpponentInfoUI);
REGISTER_COMPONENT(OfflinePVPView);

namespace {

constexpr char kMusic[] = "背景音乐_主体界面_06冒险";
constexpr int kMostLosses = 3;
constexpr Color kNormalName = Color::FromBytes(231, 208, 184);
constexpr Color kGreyName = Color::FromBytes(160, 162, 150);
constexpr Color kNormalScore = Color::FromBytes(200, 173, 129);
constexpr Color kNormalState = Color::FromBytes(255, 213, 148);
constexpr Color kGreyState = Color::FromBytes(192, 194, 183);
constexpr Color kNormalOutline = Color::FromBytes(190, 73, 21);
constexpr Color kGreyOutline = Color::FromBytes(47, 74, 97);

}  // namespace

// ---- Rows

Ref<SceneObject> LadderCommonMethod::InitPrefab(const Ref<SceneObject>& prefab, const Ref<SceneObject>& parent,
                                                int index, int count) {
    // Returns the row for one index, reusing a child of the parent or cloning the prefab, and
    // hides children beyond the count. With three children and a count of 5, indexes 0 to 2 are
    // reused and 3 and 4 cloned. A clone adds a single child, so callers have to ask for the
    // indexes in order from 0.
    if (!parent) return {};
    // Taken before the clone, so the hiding loop below does not see a new row.
    const std::vector<Ref<SceneObject>> rows = parent->Children();
    Ref<SceneObject> row;
    if (index < static_cast<int>(rows.size())) {
        row = rows[static_cast<std::size_t>(index)];
    } else if (prefab) {
        row = prefab->Clone(parent);
    }
    if (row) row->SetActive(true);
    // The clamp matters because a negative count would turn into a huge unsigned number and the
    // loop would hide nothing.
    for (std::size_t i = static_cast<std::size_t>(std::max(count, 0)); i < rows.size(); ++i) rows[i]->SetActive(false);
    // Index 0 with count 0 is how callers clear a list: the loop has hidden the old rows, and this
    // hides a fresh clone, which the loop does not cover.
    if (index >= count) {
        if (row) row->SetActive(false);
        return {};
    }
    return row;
}

void LadderCommonMethod::SetWorkImage(const Ref<Image>& image, int work) {
    if (!image) return;
    const std::string picture = DEFUserWork::GetWorkImg(work);
    // The picture has to be named as atlas and sprite with a colon between; any other name leaves
    // the image as it is.
    if (Split(picture, ":").size() < 2) return;
    image->SetSprite(API().IconMgr->GetComAtlasImg(picture));
}

// Rank 1000 still shows as a number, 1001 is the first to show "1000+".
std::string LadderCommonMethod::RankText(int rank) { return rank < 1001 ? std::to_string(rank) : "1000+"; }

// ---- An opponent's bar

void LadderViewOpponentInfoUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextNick, TextPower, TextScoreTitle, TextScore, TextChallengeState, ImgBg, ImgWork, ChallengeBtn,
           headParent);
    HANDLERS(Uix_OnClickOpponentBar);
}

void LadderViewOpponentInfoUI::InitOpponentInfo(const LadderOpponentData& opponent) {
    // The later click reads the UID from this copy, independent of what the manager's list holds
    // by then.
    mLadderOpponentData = opponent;
    TextNick->SetText(opponent.Nick);
    TextPower->SetText(std::to_string(opponent.Power));
    // Made once for the row and kept for later fills. It has to exist before the state is set
    // below, which may grey it.
    if (!headItem && headParent) headItem = API().LoadMgr->Instantiate<CommonHeadItem>(headParent);
    if (headItem) headItem->SetHeadInfo(opponent.Work, opponent.HeadIcon, opponent.HeadFrameIcon);
    LadderCommonMethod::SetWorkImage(ImgWork, opponent.Work);
    RefrashOpponentInfo(opponent);
}

void LadderViewOpponentInfoUI::RefrashOpponentInfo(const LadderOpponentData& opponent) {
    TextScore->SetText(std::to_string(opponent.Score));
    SetChallengeState(opponent);
}

// Turns the state into a text, the button and the colours. An opponent not yet fought or with
// attempts left can be challenged; one beaten, or lost to three times, turns grey and loses the
// button.
void LadderViewOpponentInfoUI::SetChallengeState(const LadderOpponentData& opponent) {
    const auto show = [this](std::string text, bool button, bool grey) {
        TextChallengeState->SetText(std::move(text));
        if (ChallengeBtn) ChallengeBtn->SetActive(button);
        SetGreyState(grey);
    };
    switch (opponent.State) {
        case LadderOpponentData::None:
            return show(Lan::Translated("可挑战"), true, false);
        case LadderOpponentData::Record_Lost:
            // One loss leaves 3 - 1 = 2 attempts and keeps the button; at three, nothing is left
            // and the row falls through to the failure text.
            if (const int left = kMostLosses - opponent.ChallengeCount; left > 0)
                return show(Lan::Format("剩余{0}次", left), true, false);
            return show("<color=#868686>" + Lan::Translated("失败") + "</color>", false, true);
        case LadderOpponentData::Record_Win:
            return show("<color=#e6910b>" + Lan::Translated("战胜") + "</color>", false, true);
        default:
            return SetGreyState(false);
    }
}

// Writes the normal look as fully as the grey one, because a refreshed list puts new opponents
// into rows that may be grey.
void LadderViewOpponentInfoUI::SetGreyState(bool grey) {
    TextNick->SetColor(grey ? kGreyName : kNormalName);
    TextPower->SetColor(grey ? kGreyName : kNormalName);
    if (TextScoreTitle) TextScoreTitle->SetColor(grey ? kGreyName : kNormalScore);
    TextScore->SetColor(grey ? kGreyName : kNormalScore);
    TextChallengeState->SetColor(grey ? kGreyState : kNormalState);
    TextChallengeState->SetOutlineColor(grey ? kGreyOutline : kNormalOutline);
    const auto material = grey ? QZButton::GrayMaterial() : nullptr;
    if (ImgBg) ImgBg->SetMaterial(material);
    if (ImgWork) ImgWork->SetMaterial(material);
    if (headItem) headItem->SetGreyState(grey);
}

void LadderViewOpponentInfoUI::Uix_OnClickOpponentBar() { API().StartRoutine(TryEnterChallenge()); }

// The server refuses a challenge that is not allowed.
Routine LadderViewOpponentInfoUI::TryEnterChallenge() {
    // A bar that has not been filled has no opponent to challenge.
    if (!mLadderOpponentData) co_return;
    // Type 1 is a challenge from the opponent list, which has no revenge key, hence the 0.
    co_await API().LadderMgr->EnterChallenge(mLadderOpponentData->UID, 1, 0);
}

// ---- The standing

void LadderViewDownBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextScore, TextRank, RankValueText, timesText, TextGroup, ImgGroup, ObjAddChallenge, getAwardRedPointObj);
}

void LadderViewDownBoxUI::OnWake() {
    API().NotifyMgr->Reg(NotifyKeys::DisableGetAwardRedPointState,
                         {this, &LadderViewDownBoxUI::DisableGetAwardRedPointState});
    // Remembers that the registration took place, so that OnDestroy does not remove one that was
    // never made.
    mListening = true;
}

void LadderViewDownBoxUI::OnDestroy() {
    // Comes before the early return: the award query runs on this box and uses its red point after
    // the wait without testing for it, so it must not go on past the box.
    StopAllRoutines();
    // When the application shuts down the global object may be gone before this box, and there is
    // then nothing to unregister from.
    if (!mListening || !GlobalAPI::Exists()) return;
    API().NotifyMgr->UnReg(NotifyKeys::DisableGetAwardRedPointState,
                           {this, &LadderViewDownBoxUI::DisableGetAwardRedPointState});
}

void LadderViewDownBoxUI::InitPersonInfo(const std::optional<LadderUserData>& record) {
    // Without a standing the red point goes out and the texts keep what they showed.
    if (!record) {
        if (getAwardRedPointObj) getAwardRedPointObj->SetActive(false);
        return;
    }
    RankValueText->SetText(LadderCommonMethod::RankText(record->MyRank));
    TextScore->SetText(Lan::Translated("我的分数") + " " + std::to_string(record->MyScore));
    // The group's name follows the record; its emblem is the layout's.
    TextGroup->SetText(DEFLadder::GetRankGroupName(record->MyRankGroup));
    RefrashPersonInfo(record->ChallengeCount, record->BuyChallengeCount);
    // Ends an award query still running from an earlier fill, so that its late answer cannot
    // overwrite the newer one. Started on the box, not on the application, the query can be
    // stopped here.
    StopAllRoutines();
    StartRoutine(GetGetAwardState());
}

// The button for more attempts appears only when none are left: 7 shows "7/12" without it, 0 shows
// "0/12" with it.
void LadderViewDownBoxUI::RefrashPersonInfo(int count, int) {
    timesText->SetText(std::to_string(count) + "/12");
    ObjAddChallenge->SetActive(count == 0);
}

Routine LadderViewDownBoxUI::GetGetAwardState() {
    // Stays false when the request fails and does not call back, so the red point is then hidden.
    bool waits = false;
    co_await API().LadderMgr->OnIfHasRankAward(
        [&waits](int, const std::vector<DropResult>& award) { waits = !award.empty(); });
    getAwardRedPointObj->SetActive(waits);
}

// Answers the notice that the dialog's award panel sends after a collection.
void LadderViewDownBoxUI::DisableGetAwardRedPointState() { getAwardRedPointObj->SetActive(false); }

// ---- The opponents

void LadderViewCenterBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabOpponentBar, OpponentRoot);
}

void LadderViewCenterBoxUI::SetPosReset() {
    // Scrolls the list back to its start; x is read back so that it stays unchanged.
    OpponentRoot->SetAnchoredPosition({OpponentRoot->AnchoredPosition().x, 0});
}

void LadderViewCenterBoxUI::InitAllOpponentInfo(const LadderManager::List<LadderOpponentData>& list) {
    // Null means no list has ever arrived, unlike an empty one, which hides the rows below.
    if (!list) {
        GameLogWarning("ladderOpponentDataList is null.");
        return;
    }
    const int count = static_cast<int>(list->size());
    if (count == 0) LadderCommonMethod::InitPrefab(PrefabOpponentBar, OpponentRoot, 0, 0);
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> row = LadderCommonMethod::InitPrefab(PrefabOpponentBar, OpponentRoot, i, count);
        auto* bar = row ? row->Peek<LadderViewOpponentInfoUI>() : nullptr;
        if (!bar) break;
        bar->InitOpponentInfo((*list)[static_cast<std::size_t>(i)]);
    }
}

// ---- The panel

void LadderViewMainPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(LadderViewDownBox, LadderViewCenterBox);
    HANDLERS(Uix_RecordBtn, Uix_OnClickRuleBtn, Uix_AwardBtn, Uix_RankBtn, Uix_OnClickAddBtn, Uix_DefendSettingBtn,
             Uix_OnClickReturnBtn);
}

void LadderViewMainPanelUI::DynamicBoxContent(const std::optional<LadderUserData>& record) {
    // A missing standing leaves the earlier copy in place, so the buttons keep working with it.
    if (!record) return;
    mLadderUserData = record;
    mRankGroupnum = record->MyRankGroup;
    LadderViewDownBox->InitPersonInfo(record);
}

void LadderViewMainPanelUI::DynamicCenterContent(const LadderManager::List<LadderOpponentData>& list) {
    LadderViewCenterBox->InitAllOpponentInfo(list);
}

void LadderViewMainPanelUI::RefrashPersonInfo(int count, int buyCount) {
    LadderViewDownBox->RefrashPersonInfo(count, buyCount);
    // The copy has to follow the display: the purchase limit and the price in the dialog are
    // worked out from its BuyChallengeCount, and an old count would give the previous price.
    if (mLadderUserData) {
        mLadderUserData->ChallengeCount = count;
        mLadderUserData->BuyChallengeCount = buyCount;
    }
}

void LadderViewMainPanelUI::OpenTipsViewComMethod(const std::string& panelName, int groupRankNum, int personRankNum) {
    // Until a standing has arrived the buttons do nothing, since the purchases made so far are
    // read from it for whichever panel is opened.
    if (!mLadderUserData) return;
    API().ViewMgr->Open(ViewList::LadderTipsView,
                        ViewParams::NotCloseOher(LadderTipsViewParams{.CurrentPanelName = panelName,
                                                                      .GroupRankNum = groupRankNum,
                                                                      .PersonRankNum = personRankNum,
                                                                      .buyTimes = mLadderUserData->BuyChallengeCount}));
}

// The names have to equal those of the dialog's panel objects. A 0 fills a number that the panel
// in question does not read.
void LadderViewMainPanelUI::Uix_RecordBtn() { OpenTipsViewComMethod("LadderRecordPanel", 0, 0); }
void LadderViewMainPanelUI::Uix_OnClickRuleBtn() { OpenTipsViewComMethod("LadderRulePanel", 0, 0); }
void LadderViewMainPanelUI::Uix_AwardBtn() {
    // Tests the standing itself, because MyRank is read before the shared method gets to its own
    // test.
    if (mLadderUserData) OpenTipsViewComMethod("LadderAwardPanel", mRankGroupnum, mLadderUserData->MyRank);
}
void LadderViewMainPanelUI::Uix_RankBtn() { OpenTipsViewComMethod("LadderRankPanel", mRankGroupnum, 0); }

void LadderViewMainPanelUI::Uix_OnClickAddBtn() {
    if (!mLadderUserData) return;
    // With a limit of 3, two purchases made still open the panel and three bring the notice.
    if (mLadderUserData->BuyChallengeCount < Tables().GetParameter<int>("天梯赛_购买次数上限")) {
        OpenTipsViewComMethod("LadderBuyPanel", 0, 0);
    } else {
        API().SysMessage_Red(Lan::Str("今日天梯购买次数已达上限"));
    }
}

void LadderViewMainPanelUI::Uix_DefendSettingBtn() { API().SysMessage_Red(Lan::Str("暂未开启")); }

void LadderViewMainPanelUI::Uix_OnClickReturnBtn() {
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("notchg")));
}

// ---- The screen

void LadderView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TimerText, ObjRefrashBg, ObjRefrashBtn, LadderViewMainPanel);
    HANDLERS(Uix_OnClickRefrashListBtn);
}

void LadderView::OnParams(const ViewParams&) {
    // The two requests do not wait for each other, and either may draw its part first.
    API().StartRoutine(TryGetMyLadderData());
    API().StartRoutine(TryGetOpponentList());
    API().NotifyMgr->Reg(NotifyKeys::OnLadderViewChallengeCount, {this, &LadderView::OnLadderViewChallengeCount});
    API().AudioMgr->PlayBackGround(kMusic);
}

void LadderView::OnHideParams(const ViewParams&) {
    LadderViewMainPanel->LadderViewCenterBox->SetPosReset();
    // Pairs with the registration in OnParams, with the same key and method; without it a hidden
    // screen would still get the notices and the next opening would register again.
    API().NotifyMgr->UnReg(NotifyKeys::OnLadderViewChallengeCount, {this, &LadderView::OnLadderViewChallengeCount});
}

void LadderView::OnFixedUpdate() {
    if (!mIsStartTime) return;
    // Counts the screen's own copy of the cooldown, which StartTime reads anew after a request.
    mHaveTime -= platform::Time::kFixedStep;
    RefreshTimeShow();
}

// The routines run on the application and finish after the screen has gone: they redraw only a screen that is there.
Routine LadderView::TryGetMyLadderData() {
    const Ref<LadderView> self = this;
    std::optional<LadderUserData> got;
    co_await API().LadderMgr->GetMyLadderData([&got](const std::optional<LadderUserData>& data) { got = data; });
    if (!self) co_return;
    mLadderUserData = got;
    // DynamicBoxContent ignores an empty standing, so the box is told directly in order to put out
    // its red point.
    if (!mLadderUserData) LadderViewMainPanel->LadderViewDownBox->InitPersonInfo(std::nullopt);
    LadderViewMainPanel->DynamicBoxContent(mLadderUserData);
}

Routine LadderView::TryGetOpponentList() {
    const Ref<LadderView> self = this;
    LadderManager::List<LadderOpponentData> got;
    co_await API().LadderMgr->GetOpponentList([&got](const auto& list) { got = list; });
    if (!self) co_return;
    // The callback comes only on success; after a failure the list already on screen stays.
    if (got) mLadderOpponentDataList = got;
    StartTime();
    LadderViewMainPanel->DynamicCenterContent(mLadderOpponentDataList);
}

Routine LadderView::TryRefOpponentList() {
    const Ref<LadderView> self = this;
    LadderManager::List<LadderOpponentData> got;
    co_await API().LadderMgr->RefOpponentList([&got](const auto& list) { got = list; });
    if (!self) co_return;
    if (got) mLadderOpponentDataList = got;
    // Runs after a failure too: the time then continues from whatever cooldown the manager holds.
    StartTime();
    LadderViewMainPanel->DynamicCenterContent(mLadderOpponentDataList);
}

void LadderView::StartTime() {
    mIsStartTime = true;
    // Read after the wait, because a successful reply brings the new cooldown.
    mHaveTime = API().LadderMgr->RefreshOpponentCDSec();
    RefreshTimeShow();
}

void LadderView::RefreshTimeShow() {
    if (mHaveTime > 0) {
        const int whole = static_cast<int>(mHaveTime);
        // The fraction is cut off: 75.4 seconds show as "1:15" and 5.9 as "0:05".
        TimerText->SetText(fmt::format("{}:{:02}", whole / 60, whole % 60));
        // This branch runs on each fixed step of the countdown, so the objects are switched only
        // when their state differs.
        if (!ObjRefrashBg->IsActive()) ObjRefrashBg->SetActive(true);
        if (ObjRefrashBtn->IsActive()) ObjRefrashBtn->SetActive(false);
        return;
    }
    // Reached when the time runs out, or at once if the manager reports no cooldown. Clearing
    // mIsStartTime stops the ticking until the next StartTime.
    mHaveTime = 0;
    ObjRefrashBg->SetActive(false);
    ObjRefrashBtn->SetActive(true);
    mIsStartTime = false;
    TimerText->SetText("");
}

void LadderView::OnLadderViewChallengeCount(const NotifyParams& params) {
    const auto count = params.GetParams<int>("count");
    const auto buyCount = params.GetParams<int>("buyCount");
    // Both numbers have to be there, since they are written together to the display and the
    // panel's copy.
    if (!count || !buyCount) return;
    LadderViewMainPanel->RefrashPersonInfo(*count, *buyCount);
}

void LadderView::Uix_OnClickRefrashListBtn() { API().StartRoutine(TryRefOpponentList()); }

}  // namespace QZ::Game
