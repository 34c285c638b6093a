/*
 * Fills and runs the ladder dialog. The opening parameters name a panel; the dialog hides its
 * panels, compares that name with the names of their objects and lets the matching one show
 * itself. The rank and record lists are fetched from the ladder manager first, and their panel
 * appears once the request is over. Rows come from LadderCommonMethod::InitPrefab, which reuses
 * those already under a root, and the component on a row then fills itself from one entry.
 * Routines run on the application and may outlast the dialog, so those that touch it after a wait
 * hold a Ref and test it.
 */
#include "features/ladder/LadderTipsView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "features/ladder/LadderView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "player/CommonAwardParams.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "ui/cells/HeadItems.h"
#include "ui/cells/QZBagItem.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZButton.h"

namespace QZ::Game {

REGISTER_COMPONENT(LadderTipsView);
REGISTER_COMPONENT(LadderTipsViewRulePanelUI);
REGISTER_COMPONENT(LadderTipsViewAwardPanelUI);
REGISTER_COMPONENT(LadderTipsViewRankPanelUI);
REGISTER_COMPONENT(LadderTipsViewRecordPanelUI);
REGISTER_COMPONENT(LadderTipsViewBuyPanelUI);
REGISTER_COMPONENT(LadderTipsViewRankBarInfo);
REGISTER_COMPONENT(LadderTipsViewRecordBarInfo);
REGISTER_COMPONENT(LadderTipsViewAwardBarInfo);

namespace {

constexpr char kAtlas[] = "ladderviewui:";
// Used for the text of a record row alone; the number of revenges left is not enforced here.
constexpr int kMostRevenges = 3;
constexpr float kAwardCellScale = 0.7f;
constexpr Color kNormalName = Color::FromBytes(231, 208, 184);
constexpr Color kGreyName = Color::FromBytes(160, 162, 150);

std::shared_ptr<Sprite> LadderSprite(const std::string& name) { return API().IconMgr->GetComAtlasImg(kAtlas + name); }

// An empty answer stands for no cup, and callers branch on it to show a number or the common
// picture. Ranks below 1 get it as well.
std::string CupOf(int rank) {
    switch (rank) {
        case 1:
            return "cupfirst";
        case 2:
            return "cupsecond";
        case 3:
            return "cupthirdly";
        default:
            return {};
    }
}

// "rank_bg_1" to "rank_bg_3" for the first three, "rank_bg_4" for the others.
void SetBgImage(const Ref<Image>& image, int rank) {
    // A rank below 1 is raised to 1 and so takes the first background; rank 7 takes "rank_bg_4".
    if (image) image->SetSprite(LadderSprite("rank_bg_" + std::to_string(rank < 4 ? std::max(rank, 1) : 4)));
}

// The head is passed by reference so that the cell created here lands in the row's own field; a
// row filled again finds it there and makes no second one. Without a parent the result is null,
// which the callers test.
Ref<CommonHeadItem> HeadIn(Ref<CommonHeadItem>& head, const Ref<SceneObject>& parent) {
    if (!head && parent) head = API().LoadMgr->Instantiate<CommonHeadItem>(parent);
    return head;
}

}  // namespace

// The first string is the key under which the award bands are looked up in the parameter table, so
// it has to match the table exactly; the other two are texts for display.
LadderGroupTexts LadderGroupTexts::Of(int group) {
    static const LadderGroupTexts kGroups[] = {
        {"天梯赛铜牌奖励", "奖励-铜牌组", "铜牌组"}, {"天梯赛银牌奖励", "奖励-银牌组", "银牌组"},
        {"天梯赛金牌奖励", "奖励-金牌组", "金牌组"}, {"天梯赛钻石奖励", "奖励-钻石组", "钻石组"},
        {"天梯赛传奇奖励", "奖励-传奇组", "传奇组"},
    };
    // Tested before the subtraction below turns groups 1 … 5 into indexes 0 … 4. Callers recognise
    // a group outside by its empty strings.
    if (group < 1 || group > 5) return {};
    return kGroups[group - 1];
}

// ---- Rank rows

void LadderTipsViewRankBarInfo::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextNick, TextPower, TextScore, TextRankNum, itemBgImage, ImgWord, ImgRankNum, headParent);
}

// A reused row still shows its previous player, so the texts and pictures are written afresh from
// the entry.
void LadderTipsViewRankBarInfo::InitRankInfo(const LadderRankData& entry) {
    TextNick->SetText(entry.Nick);
    TextPower->SetText(std::to_string(entry.Power));
    TextScore->SetText(std::to_string(entry.Score));
    SetRankNum(entry);
    if (const auto head = HeadIn(headItem, headParent))
        head->SetHeadInfo(entry.Work, entry.HeadIcon, entry.HeadFrameIcon);
    LadderCommonMethod::SetWorkImage(ImgWord, entry.Work);
    SetBgImage(itemBgImage, entry.Rank);
}

// Rank 2 shows "cupsecond" and hides the number; rank 12 shows "cup_common" with "12" as its text.
void LadderTipsViewRankBarInfo::SetRankNum(const LadderRankData& entry) {
    const std::string cup = CupOf(entry.Rank);
    ImgRankNum->SetSprite(LadderSprite(cup.empty() ? "cup_common" : cup));
    TextRankNum->Object().SetActive(cup.empty());
    if (cup.empty()) TextRankNum->SetText(std::to_string(entry.Rank));
    // Comes after SetSprite because the size is taken from the sprite just set, and a cup may
    // differ in size from the common picture.
    ImgRankNum->SetNativeSize();
}

// ---- Record rows

void LadderTipsViewRecordBarInfo::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextNick, TextPower, TextDefendTitle, TextDefendState, ImgWork, ImgBg, RevengeBtn, headParent);
    HANDLERS(Uix_OnClickRevengeBtn);
}

void LadderTipsViewRecordBarInfo::InitRecordBarInfo(const LadderRecordData& record) {
    // A copy, since the click on the revenge button comes later and needs the UID and the key,
    // while the manager may have refilled its list by then.
    mLadderRecordData = record;
    TextNick->SetText(record.Nick);
    TextPower->SetText(std::to_string(record.Power));
    if (const auto head = HeadIn(headItem, headParent))
        head->SetHeadInfo(record.Work, record.HeadIcon, record.HeadFrameIcon);
    LadderCommonMethod::SetWorkImage(ImgWork, record.Work);
    // Last, because it ends by greying the head, which has to exist by then.
    SetDefendState(record);
}

// An open record shows two texts, how the defence ended and the revenges counted so far. A record
// already avenged needs one, the result of the revenge, so its title is hidden. The lambdas switch
// their text on again because a reused row may have had it hidden.
void LadderTipsViewRecordBarInfo::SetDefendState(const LadderRecordData& record) {
    const auto title = [this](std::string text, Color outline) {
        TextDefendTitle->SetText(std::move(text));
        TextDefendTitle->SetOutlineColor(outline);
        TextDefendTitle->Object().SetActive(true);
    };
    const auto state = [this](std::string text, Color outline) {
        TextDefendState->SetText(std::move(text));
        TextDefendState->SetOutlineColor(outline);
        TextDefendState->Object().SetActive(true);
    };
    // With a RevengeCount of 1 the numbers read 1/3. Built ahead of the switch because the two
    // open states share it.
    const std::string revenge =
        "<color=#f8c472>" + Lan::Format("可复仇（{0}/{1}）", record.RevengeCount, kMostRevenges) + "</color>";
    switch (record.State) {
        case LadderRecordData::Record_Win:
            title("<color=#a5f6e2>" + Lan::Translated("防守成功") + "</color>", Color::FromBytes(4, 187, 107));
            state(revenge, Color::FromBytes(154, 21, 21));
            break;
        case LadderRecordData::Record_Lost:
            title("<color=#dc2828>" + Lan::Translated("防守失败") + "</color>", Color::FromBytes(128, 0, 24));
            state(revenge, Color::FromBytes(154, 21, 21));
            break;
        case LadderRecordData::Record_Revenge_Win:
            state("<color=#74b4a4>" + Lan::Translated("复仇成功") + "</color>", Color::FromBytes(14, 83, 53));
            TextDefendTitle->Object().SetActive(false);
            break;
        case LadderRecordData::Record_Revenge_Lost:
            state("<color=#c94949>" + Lan::Translated("复仇失败") + "</color>", Color::FromBytes(96, 0, 18));
            TextDefendTitle->Object().SetActive(false);
            break;
        default:
            return SetGreyState(false);
    }
    // Button and colours follow from this one test: an open record has the button and normal
    // colours, an avenged one loses the button and turns grey.
    const bool revengeable =
        record.State == LadderRecordData::Record_Win || record.State == LadderRecordData::Record_Lost;
    if (RevengeBtn) RevengeBtn->SetActive(revengeable);
    SetGreyState(!revengeable);
}

// Sets both directions in full, so a row that was grey for one record returns to normal for the
// next. Normal means no material of its own, hence the null.
void LadderTipsViewRecordBarInfo::SetGreyState(bool grey) {
    TextNick->SetColor(grey ? kGreyName : kNormalName);
    TextPower->SetColor(grey ? kGreyName : kNormalName);
    const auto material = grey ? QZButton::GrayMaterial() : nullptr;
    if (ImgBg) ImgBg->SetMaterial(material);
    if (ImgWork) ImgWork->SetMaterial(material);
    if (headItem) headItem->SetGreyState(grey);
}

void LadderTipsViewRecordBarInfo::Uix_OnClickRevengeBtn() { API().StartRoutine(TryRevengeChallenge()); }

// The server counts the revenges; the dialog stays open and the battle starts with its push.
Routine LadderTipsViewRecordBarInfo::TryRevengeChallenge() {
    if (!mLadderRecordData) co_return;
    // Type 2 marks a revenge, and the record's own key goes with it. Code added after this wait
    // would first have to test a Ref to the row, as the dialog's routines do, since the row may be
    // gone.
    co_await API().LadderMgr->EnterChallenge(mLadderRecordData->UID, 2, mLadderRecordData->RandomKey);
}

// ---- Award rows

void LadderTipsViewAwardBarInfo::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(AwardItemRoot, ImgAwardCup, itemBgImage, TextRank);
}

void LadderTipsViewAwardBarInfo::SetRank(const LadderAward& band) {
    // The last rank of the band decides: a band 1 to 1 shows the first cup, 4 to 10 shows "4-10",
    // and 20 to 20 shows "20".
    const std::string cup = CupOf(band.RankMax);
    ImgAwardCup->Object().SetActive(!cup.empty());
    TextRank->Object().SetActive(cup.empty());
    if (!cup.empty()) return ImgAwardCup->SetSprite(LadderSprite(cup));
    TextRank->SetText(band.RankMin == band.RankMax ? std::to_string(band.RankMin)
                                                   : std::to_string(band.RankMin) + "-" + std::to_string(band.RankMax));
}

void LadderTipsViewAwardBarInfo::InitAwardItem(const LadderAward& band, int index) {
    SetRank(band);
    // The background goes by the band's place in the sorted list, not by its rank: the first three
    // rows get the special ones.
    SetBgImage(itemBgImage, index + 1);

    const std::vector<DropResult> drops = band.MakeDropList();
    // Taken before cells are added, so the loop bound and the indexes below refer to the cells
    // that were there at the start.
    const std::vector<Ref<SceneObject>> cells = AwardItemRoot->Children();
    // Runs to the longer of the two lists to match cells to drops. Two drops over four cells fill
    // cells 0 and 1 and hide 2 and 3; five drops over four cells create a fifth.
    for (std::size_t i = 0; i < std::max(drops.size(), cells.size()); ++i) {
        if (i >= drops.size()) {
            cells[i]->SetActive(false);
            continue;
        }
        Ref<QZBagItem> cell = i < cells.size() ? cells[i]->Get<QZBagItem>() : Ref<QZBagItem>();
        if (!cell) cell = API().LoadMgr->Instantiate<QZBagItem>(AwardItemRoot);
        if (!cell) break;
        cell->Object().SetActive(true);
        cell->Object().SetLocalScale(kAwardCellScale);
        cell->IsCanClick = true;
        cell->SetDataDropResult(drops[i]);
    }
}

// ---- The dialog

void LadderTipsView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(LadderTipsViewRulePanel, LadderTipsViewAwardPanel, LadderTipsViewRankPanel, LadderTipsViewRecordPanel,
           LadderTipsViewBuyPanel);
    HANDLERS(Uix_OnClickCloseBtn);
}

// The panel's own show method turns its object on again, so at most the requested one is visible.
// The pointers are made by dereferencing the Refs, so the five panels have to be bound in the
// layout. Parameters of another type, or none, leave them hidden.
void LadderTipsView::OnParams(const ViewParams& vp) {
    for (QZVelk* panel : std::initializer_list<QZVelk*>{&*LadderTipsViewRulePanel, &*LadderTipsViewAwardPanel,
                                                        &*LadderTipsViewRankPanel, &*LadderTipsViewRecordPanel,
                                                        &*LadderTipsViewBuyPanel})
        panel->Object().SetActive(false);
    if (const auto* params = vp.GetData<LadderTipsViewParams>()) OpenPanel(*params);
}

// The names compared are those of the scene objects, not of the fields. Renaming a panel's object
// without the string that the ladder screen passes leaves the dialog open with no panel, since an
// unknown name falls through.
void LadderTipsView::OpenPanel(const LadderTipsViewParams& params) {
    const std::string& name = params.CurrentPanelName;
    if (name == LadderTipsViewRulePanel->Object().Name()) return LadderTipsViewRulePanel->ShowRulePanel();
    if (name == LadderTipsViewAwardPanel->Object().Name())
        return LadderTipsViewAwardPanel->InitAwardPanel(params.GroupRankNum, params.PersonRankNum);
    // The record and rank panels stay hidden during the request; their init method shows them once
    // it has ended.
    if (name == LadderTipsViewRecordPanel->Object().Name()) {
        API().StartRoutine(TryGetRecordList());
        return;
    }
    if (name == LadderTipsViewRankPanel->Object().Name()) {
        API().StartRoutine(TryGetRankList(params.GroupRankNum));
        return;
    }
    if (name == LadderTipsViewBuyPanel->Object().Name()) LadderTipsViewBuyPanel->ShowBuyPanel(params.buyTimes);
}

void LadderTipsView::Uix_OnClickCloseBtn() {
    API().ViewMgr->Close(ViewList::LadderTipsView, ViewParams::NotCloseOher());
}

// ---- Rules

void LadderTipsViewRulePanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextRule);
}

void LadderTipsViewRulePanelUI::ShowRulePanel() {
    Object().SetActive(true);
    TextRule->SetText(API().TranslateMgr->GetTabDesByPartSkey("天梯规则"));
}

// ---- Rank list and records

Routine LadderTipsView::TryGetRankList(int group) {
    const Ref<LadderTipsView> self = this;
    LadderManager::List<LadderRankData> got;
    // The callback writes to a local, which lives in the routine's frame across the wait, and not
    // to a member of a dialog that may be closed meanwhile.
    co_await API().LadderMgr->GetRankList(group, [&got](const auto& list) { got = list; });
    // The wait may have outlasted the dialog; members can be touched only after this test.
    if (!self) co_return;
    mLadderRankDataList = got;
    LadderTipsViewRankPanel->InitRankPanel(group, mLadderRankDataList);
}

void LadderTipsViewRankPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabRankBar, RankBarRoot, TextGroupName);
}

void LadderTipsViewRankPanelUI::InitRankPanel(int group, const LadderManager::List<LadderRankData>& list) {
    Object().SetActive(true);
    // For a group outside 1 … 5 the label keeps its text.
    if (const LadderGroupTexts texts = LadderGroupTexts::Of(group); !texts.Name.empty())
        Lan::Show(TextGroupName, texts.Name);
    // Null means no list has come, and the rows stay as they are; an empty list is a real answer
    // and clears them below.
    if (!list) return;
    const int count = static_cast<int>(list->size());
    // The loop does not run for an empty list, so this call with index 0 and count 0 does the
    // hiding of the rows left from an earlier one.
    if (count == 0) LadderCommonMethod::InitPrefab(PrefabRankBar, RankBarRoot, 0, 0);
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> row = LadderCommonMethod::InitPrefab(PrefabRankBar, RankBarRoot, i, count);
        auto* bar = row ? row->Peek<LadderTipsViewRankBarInfo>() : nullptr;
        // Without a row or its component the remaining entries would fail alike, so the filling
        // ends here.
        if (!bar) break;
        bar->InitRankInfo((*list)[static_cast<std::size_t>(i)]);
    }
}

Routine LadderTipsView::TryGetRecordList() {
    const Ref<LadderTipsView> self = this;
    LadderManager::List<LadderRecordData> got;
    co_await API().LadderMgr->GetRecordList([&got](const auto& list) { got = list; });
    if (!self) co_return;
    // Keeps the manager's shared list alive with the dialog; it is no snapshot, since later
    // replies refill it in place.
    mLadderRecordDateList = got;
    LadderTipsViewRecordPanel->InitRecordPanel(mLadderRecordDateList);
}

void LadderTipsViewRecordPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabRecordBar, RecordBarRoot);
}

void LadderTipsViewRecordPanelUI::InitRecordPanel(const LadderManager::List<LadderRecordData>& list) {
    Object().SetActive(true);
    // As in the rank panel, null leaves the rows alone, while an empty list hides them through the
    // call with count 0.
    if (!list) return;
    const int count = static_cast<int>(list->size());
    if (count == 0) LadderCommonMethod::InitPrefab(PrefabRecordBar, RecordBarRoot, 0, 0);
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> row = LadderCommonMethod::InitPrefab(PrefabRecordBar, RecordBarRoot, i, count);
        auto* bar = row ? row->Peek<LadderTipsViewRecordBarInfo>() : nullptr;
        if (!bar) break;
        bar->InitRecordBarInfo((*list)[static_cast<std::size_t>(i)]);
    }
}

// ---- Awards

void LadderTipsViewAwardPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextCurrentRank, TextCurrentRankValue, PrefabAwardBar, AwardRoot, PersonAwardRoot, ObjGetAwardBtnOne,
           ObjGetAwardBtnTwo, titleText, bottomPart, nextParent, returnBtn);
    HANDLERS(Uix_OnClickReturnBtn, Uix_OnClickNextBtn, Uix_OnClickGetAward);
}

// Keeps the player's own group and rank for the two navigation buttons, then draws that group. The
// collect buttons start hidden, because whether an award waits is known only after the request.
void LadderTipsViewAwardPanelUI::InitAwardPanel(int group, int rank) {
    curGroup = group;
    curGroupRank = rank;
    Object().SetActive(true);
    if (PersonAwardRoot) PersonAwardRoot->SetActive(false);
    SetCollectButtons(false);
    API().StartRoutine(SetGetAwardState(curGroup, curGroupRank, false));
}

void LadderTipsViewAwardPanelUI::Uix_OnClickReturnBtn() {
    API().StartRoutine(SetGetAwardState(curGroup, curGroupRank, false));
}
void LadderTipsViewAwardPanelUI::Uix_OnClickNextBtn() {
    // curGroup itself does not change: from group 2 this shows group 3, and the return button
    // finds 2 again. The look ahead therefore reaches one group and no further.
    API().StartRoutine(SetGetAwardState(curGroup + 1, curGroupRank, true));
}
void LadderTipsViewAwardPanelUI::Uix_OnClickGetAward() { API().StartRoutine(TryGetLadderRankAward()); }

void LadderTipsViewAwardPanelUI::SetCollectButtons(bool shown) {
    if (ObjGetAwardBtnOne) ObjGetAwardBtnOne->SetActive(shown);
    if (ObjGetAwardBtnTwo) ObjGetAwardBtnTwo->SetActive(shown);
}

// Draws the award page of a group, either the player's own or the next one. The title and
// navigation switch at once; the rank line, the bands and the collect buttons follow after the
// request for a waiting award.
Routine LadderTipsViewAwardPanelUI::SetGetAwardState(int group, int rank, bool isNext) {
    const Ref<LadderTipsViewAwardPanelUI> self = this;
    if (bottomPart) bottomPart->SetActive(!isNext);
    if (returnBtn) returnBtn->SetActive(isNext);
    // The last group, 5, has none after it, and the look ahead offers only the way back.
    if (nextParent) nextParent->SetActive(group < 5 && !isNext);
    const LadderGroupTexts texts = LadderGroupTexts::Of(group);
    Lan::Show(titleText, texts.AwardTitle);

    // These defaults are also the answer on failure, when the callback is not called: the current
    // rank is shown and no award counts as waiting.
    int finalRank = 0;
    std::vector<DropResult> waiting;
    co_await API().LadderMgr->OnIfHasRankAward([&](int answered, const std::vector<DropResult>& award) {
        finalRank = answered;
        waiting = award;
    });
    if (!self) co_return;
    Lan::Show(TextCurrentRank, finalRank != 0 ? "我的最终排名" : "我的当前排名");
    // A final rank replaces the current one given by the caller. With none and a current rank of
    // 1500 the text is "1000+".
    TextCurrentRankValue->SetText(LadderCommonMethod::RankText(finalRank != 0 ? finalRank : rank));

    // A group without a key skips the lookup, and a missing parameter becomes an empty list, so
    // both end at the test below.
    std::vector<LadderAward> bands = texts.AwardParameter.empty()
                                         ? std::vector<LadderAward>()
                                         : Tables()
                                               .GetParameter<std::vector<LadderAward>>(texts.AwardParameter)
                                               .value_or(std::vector<LadderAward>());
    if (bands.empty()) co_return;
    // The rows take their backgrounds from their index, so the band with the best ranks has to
    // come first whatever the order in the table.
    std::ranges::stable_sort(bands, {}, &LadderAward::RankMin);
    const int count = static_cast<int>(bands.size());
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> row = LadderCommonMethod::InitPrefab(PrefabAwardBar, AwardRoot, i, count);
        auto* bar = row ? row->Peek<LadderTipsViewAwardBarInfo>() : nullptr;
        if (!bar) co_return;
        bar->InitAwardItem(bands[static_cast<std::size_t>(i)], i);
    }
    // Depends on the waiting award and not on the group being viewed.
    SetCollectButtons(!waiting.empty());
}

Routine LadderTipsViewAwardPanelUI::TryGetLadderRankAward() {
    const Ref<LadderTipsViewAwardPanelUI> self = this;
    // The callback captures nothing of the panel, so the award view opens even when the dialog was
    // closed during the request.
    co_await API().LadderMgr->OnGetLadderRankAward([](const std::optional<AwardResultData>& award) {
        if (!award) return;
        API().ViewMgr->Open(ViewList::CommonGetAwardView, ViewParams::NotCloseOher(CommonAwardParams{.Awards = award}));
    });
    if (self) {
        SetCollectButtons(false);
        TextCurrentRank->SetAlignment(platform::TextAlign::Center);
    }
    // Outside the test on purpose of scope: the listener is the ladder screen's red point, which
    // has to go out whether or not this panel still exists.
    API().NotifyMgr->Notify(NotifyKeys::DisableGetAwardRedPointState);
}

// ---- Purchase

std::string LadderTipsView::BuyText(int buyTimes, int diamonds) {
    const int price = DEFLadder::BuyPrice(Tables().GetParameter<int>("天梯赛_购买天梯次数消耗"),
                                          Tables().GetParameter<int>("天梯赛_购买次数消耗递增幅度"), buyTimes);
    const std::string shown =
        (diamonds < price ? "<color=red>" : "<color=#00FF00>") + std::to_string(price) + "</color>";
    return Lan::Marked("确定花费$m$钻石购买$num$次挑战次数？购买次数不会保留至第二天。",
                       {{"$m$", shown}, {"$num$", DEFLadder::DailyChallengeCount}});
}

void LadderTipsViewBuyPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextTip);
    HANDLERS(Uix_OnClickConfirmBtn);
}

void LadderTipsViewBuyPanelUI::ShowBuyPanel(int buyTimes) {
    Object().SetActive(true);
    // Price and colour are fixed at opening; a change in diamonds while the panel is up does not
    // redraw them.
    TextTip->SetText(LadderTipsView::BuyText(buyTimes, API().MyUser->CurDiamond));
}

// The dialog goes first; the purchase finishes without it.
void LadderTipsViewBuyPanelUI::Uix_OnClickConfirmBtn() {
    API().ViewMgr->Close(ViewList::LadderTipsView, ViewParams::NotCloseOher());
    API().StartRoutine(TryBuyChallengeCount());
}

Routine LadderTipsViewBuyPanelUI::TryBuyChallengeCount() {
    co_await API().LadderMgr->BuyChallengeCount([](int count, int buyCount) {
        // The ladder screen reads the numbers back under these same names and ignores the notice
        // if one is absent, so a rename has to be made in both places.
        API().NotifyMgr->Notify(NotifyKeys::OnLadderViewChallengeCount, "count", count, "buyCount", buyCount);
    });
}

}  // namespace QZ::Game
