/*
 * Shows a ladder of fighting-power rungs and lets the player claim rewards or buy a rung's second
 * line. PowerConfigs turns the parameter tables into rungs, and the view pairs each with the
 * player's task whose id equals the rung's level. Rungs fill their reward cells a moment later,
 * and a cell's click runs a request whose success marks the whole line claimed. The unlock box
 * reports a purchase through OnPowerActivityDataRefresh, on which the ladder copies the player's
 * data again and redraws. Rows and cells are pooled: hidden first, then reused, and created only
 * when the pool is too short.
 */
#include "features/activities/ActivityPowerView.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "features/activities/ActivityLevelView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Layout.h"
#include "player/ActivityManager.h"
#include "player/MyUserData.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(ActivityPowerTaskAwardItem);
REGISTER_COMPONENT(ActivityPowerItem);
REGISTER_COMPONENT(ActivityPowerView);
REGISTER_COMPONENT(ActivityPowerUnlockView);

namespace {

// A reward's state is one of these or 0, which stands for not yet reached and is compared as a
// bare number below.
constexpr int kLocked = -1;
constexpr int kClaimable = 1;
constexpr int kClaimed = 2;
constexpr int kFirstLine = 1;
constexpr int kSecondLine = 2;
constexpr float kListTop = 16;
// The box shows at most this many of the second line's rewards.
constexpr std::size_t kUnlockCells = 3;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

DropResult DropOf(const ItemGroupVO& entry) {
    return {.Kind = static_cast<DropKind>(entry.Kind), .ID = entry.ID, .Count = entry.Count};
}

// Returns a reference into the static table, so nothing is copied for each fill.
const std::vector<ItemGroupVO>& EntriesOf(const std::string& group) {
    return ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(group)).ItemList;
}

}  // namespace

// Each list holds pairs, and the three are matched by position: the level is read from the basic
// list alone. A missing advanced entry gives an empty group and a missing price gives 0.
std::vector<ActivityPowerConfigData> PowerConfigs() {
    using Strings = std::vector<std::string>;
    const auto basic = Tables().GetParameter<Strings>("活动_福利_战力突破_基础奖励").value_or(Strings{});
    const auto advanced = Tables().GetParameter<Strings>("活动_福利_战力突破_进阶奖励").value_or(Strings{});
    const auto prices =
        Tables().GetParameter<std::vector<int>>("活动_福利_战力突破_进阶消耗钻石").value_or(std::vector<int>{});
    std::vector<ActivityPowerConfigData> configs;
    // Testing index + 1 keeps an empty list out without unsigned underflow and drops a last level
    // that has no partner: five entries give rungs at 0 and 2, and the fifth is ignored.
    for (std::size_t index = 0; index + 1 < basic.size(); index += 2) {
        configs.push_back({.level = platform::ParseInt(basic[index]).value_or(0),
                           .awardGroup1 = basic[index + 1],
                           .awardGroup2 = index + 1 < advanced.size() ? advanced[index + 1] : std::string(),
                           .costDiamond = index + 1 < prices.size() ? prices[index + 1] : 0});
    }
    return configs;
}

// ---- A reward of a rung

void ActivityPowerTaskAwardItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(maskObj, lockObj, getedObj, clickGetAwardObj, clickUnlockAwardObj, redSpotObj, awradItem);
    HANDLERS(Uix_OnClickGetAward, Uix_OnClickUnlockAward);
}

// Everything a later click needs is copied into the cell here, since the click handlers take no
// arguments. state belongs to this cell's own line, while state1 is the first line's state and is
// handed on to the unlock box.
void ActivityPowerTaskAwardItem::SetData(const DropResult& drop, int state, int state1,
                                         const ActivityPowerConfigData& config, bool isLeft, ActivityPowerItem* row) {
    curConfig = config;
    curItemLevel = config.level;
    curState1 = state1;
    curIsLeft = isLeft;
    _mainView = row;
    couldClick = true;
    // SetState reads curIsLeft, so it has to come after the assignments above.
    SetState(state);
    if (!awradItem) return;
    awradItem->SetDataDropResult(drop);
    awradItem->Object().SetActive(true);
}

// Sets every marker on each call, so a reused cell keeps nothing from its former state. State 1
// shows the claim button and red spot without the mask; 0 shows the mask alone; 2 adds the claimed
// mark to the mask.
void ActivityPowerTaskAwardItem::SetState(int state) {
    SetActive(maskObj, state == kLocked || state == 0 || state == kClaimed);
    SetActive(clickGetAwardObj, state == kClaimable);
    SetActive(redSpotObj, state == kClaimable);
    SetActive(getedObj, state == kClaimed);
    // Only the second line can be bought, so a first-line cell in state -1 gets the mask but
    // neither lock nor unlock button.
    SetActive(lockObj, !curIsLeft && state == kLocked);
    SetActive(clickUnlockAwardObj, !curIsLeft && state == kLocked);
}

void ActivityPowerTaskAwardItem::Uix_OnClickGetAward() {
    if (!couldClick) return;
    API().StartRoutine(Claim());
}

Routine ActivityPowerTaskAwardItem::Claim() {
    // The routine is started through API() and not on this cell, so the cell may be gone when the
    // answer comes; self is tested after the wait before any member is touched.
    const Ref<ActivityPowerTaskAwardItem> self = this;
    // Blocks a second click while the request is under way. It is lifted after a failed claim too,
    // so the player can try again.
    couldClick = false;
    const int getType = curIsLeft ? kFirstLine : kSecondLine;
    bool claimed = false;
    co_await API().MyUser->OnGetPowerActivityAward(
        curItemLevel, getType,
        [&claimed](const std::optional<ActivityPowerTaskData>& task) { claimed = task.has_value(); });
    // claimed lives in the routine's frame, which the callback may write to while the wait lasts.
    if (!self) co_return;
    couldClick = true;
    // The claim covers a whole line, so the row updates all of that line's cells and not just the
    // clicked one.
    if (claimed && _mainView) _mainView->GetAwardRefresh(getType);
}

void ActivityPowerTaskAwardItem::Uix_OnClickUnlockAward() {
    API().ViewMgr->Open(ViewList::ActivityPowerUnlockView,
                        ViewParams::NotCloseOher(ActivityPowerUnlockViewParams{curConfig, curState1}));
}

// ---- A rung

void ActivityPowerItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(levelText, lineImageBgRect, lineImageTopRect, lineImageBottomObj, levelBgImage, leftGridObj, rightGridObj,
           awardTemplate);
}

void ActivityPowerItem::SetData(const ActivityPowerConfigData& config, const std::optional<ActivityPowerTaskData>& data,
                                int index, bool showBottomBg) {
    couldClick = true;
    if (!data) return;
    curConfig = config;
    curData = data;
    curIndex = index;
    // Whole division cuts the level to units of ten thousand: 150000 shows as 15万 and 155000 does
    // as well. The rung counts as reached when progress equals the level.
    ActivityLadderRung{levelText, lineImageBgRect, lineImageTopRect, lineImageBottomObj, levelBgImage}.Show(
        std::to_string(config.level / 10000) + Lan::Translated("万"), data->progress >= config.level, index,
        showBottomBg);
    // A refresh within the delay restarts it, so only one fill is pending and it reads the newest
    // curConfig and curData.
    mFill.Stop();
    mFill = StartRoutine(FillLines());
}

// A fresh ladder shows its rungs before their rewards.
Routine ActivityPowerItem::FillLines() {
    co_await Seconds{0.1f};
    FillLine(true);
    FillLine(false);
}

// Fills one line from its item group. An empty group hides the whole grid, so its old cells need
// no hiding of their own.
void ActivityPowerItem::FillLine(bool left) {
    if (!curConfig || !curData) return;
    const auto& entries = EntriesOf(left ? curConfig->awardGroup1 : curConfig->awardGroup2);
    const Ref<SceneObject>& grid = left ? leftGridObj : rightGridObj;
    auto& cells = left ? leftAwardItemArr : rightAwardItemArr;
    SetActive(grid, !entries.empty());
    if (entries.empty()) return;
    for (const auto& cell : cells)
        if (cell) cell->Object().SetActive(false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // An entry with ID 0 ends the list; whatever follows it is not shown.
        if (entries[i].ID == 0) break;
        // i never passes the pool's size, because a slot is added even when no cell could be made.
        // That keeps cell i matched to entry i.
        if (i == cells.size())
            cells.push_back(API().LoadMgr->Instantiate<ActivityPowerTaskAwardItem>(grid, awardTemplate));
        const auto& cell = cells[i];
        if (!cell) continue;
        cell->Object().SetActive(true);
        cell->SetData(DropOf(entries[i]), left ? curData->awardState1 : curData->awardState2, curData->awardState1,
                      *curConfig, left, this);
    }
}

// Hidden cells are leftovers of a longer list and are skipped; they get their state when a fill
// shows them again.
void ActivityPowerItem::GetAwardRefresh(int getType) {
    for (const auto& cell : getType == kFirstLine ? leftAwardItemArr : rightAwardItemArr)
        if (cell && cell->Object().IsActive()) cell->SetState(kClaimed);
}

// ---- The ladder

void ActivityPowerView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(itemParent, rowTemplate);
    HANDLERS(Uix_OnCloseThisView);
}

void ActivityPowerView::OnParams(const ViewParams&) {
    // Paired with the UnReg in OnHideParams, so the view hears the event only between opening and
    // hiding.
    API().NotifyMgr->Reg(NotifyKeys::OnPowerActivityDataRefresh,
                         {this, &ActivityPowerView::OnPowerActivityDataRefresh});
    configDataList = PowerConfigs();
    activityData = API().MyUser->PowerActivityData;
    // The first fill waits for the end of the frame and then scrolls. Later refreshes run at once
    // and leave the player's scroll position alone.
    StartRoutine(OpenAtClaimable());
}

void ActivityPowerView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnPowerActivityDataRefresh,
                           {this, &ActivityPowerView::OnPowerActivityDataRefresh});
}

void ActivityPowerView::OnDestroy() {
    activityData.reset();
    mAllCell.clear();
    BaseView::OnDestroy();
}

Routine ActivityPowerView::OpenAtClaimable() {
    co_await EndOfFrame{};
    RefreshList(true);
}

void ActivityPowerView::OnPowerActivityDataRefresh() {
    activityData = API().MyUser->PowerActivityData;
    RefreshList(false);
}

void ActivityPowerView::RefreshList(bool refreshPos) {
    for (const auto& row : mAllCell)
        if (row) row->Object().SetActive(false);
    // A rung finds its task by level and not by position; without data or a match the result is
    // empty.
    const auto rowOf = [this](int level) -> std::optional<ActivityPowerTaskData> {
        if (!activityData) return std::nullopt;
        for (const auto& task : activityData->taskStateList)
            if (task.id == level) return task;
        return std::nullopt;
    };
    for (std::size_t k = 0; k < configDataList.size(); ++k) {
        if (k == mAllCell.size())
            mAllCell.push_back(API().LoadMgr->Instantiate<ActivityPowerItem>(itemParent, rowTemplate));
        const auto& row = mAllCell[k];
        if (!row) continue;
        row->Object().SetActive(true);
        // The lower part of a rung's line lights up when the next rung's first line is claimable
        // or claimed, states 1 and 2. The last rung has no next one and stays unlit.
        const auto next = k + 1 < configDataList.size() ? rowOf(configDataList[k + 1].level) : std::nullopt;
        row->SetData(configDataList[k], rowOf(configDataList[k].level), static_cast<int>(k),
                     next && next->awardState1 > 0);
    }
    // Rows were just added, shown or hidden, so the layout is brought up to date before the
    // position is set on the same object.
    if (itemParent) platform::Layout::RebuildNow(*itemParent);
    if (!refreshPos || !itemParent) return;
    int first = 0;
    if (activityData) {
        const auto& tasks = activityData->taskStateList;
        // The position in taskStateList is used as the row number, so that list has to follow the
        // order of the rungs. With nothing claimable, first stays 0 and the list opens at its top.
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            if (tasks[i].awardState1 == kClaimable || tasks[i].awardState2 == kClaimable) {
                first = static_cast<int>(i);
                break;
            }
        }
    }
    // With the fourth task the first claimable one, first is 3 and the offset is 128 * 3 + 16 =
    // 400.
    itemParent->SetAnchoredPosition({0, kRowPitch * static_cast<float>(first) + kListTop});
}

// ---- The box that buys a second line

void ActivityPowerUnlockView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(costText, awardItemParent);
    HANDLERS(Uix_OnClickConfirmUnlockBtn, Uix_OnCloseThisView);
}

void ActivityPowerUnlockView::OnParams(const ViewParams& vp) {
    couldClick = true;
    const auto* params = vp.GetData<ActivityPowerUnlockViewParams>();
    // Without params the price and rewards are not touched.
    if (!params) return;
    configData = params->config;
    state1 = params->state1;
    if (costText)
        costText->SetText(Lan::Translated("是否花费<color=#00ffd2>") + std::to_string(configData->costDiamond) +
                          Lan::Translated("钻石</color>解锁当前奖励"));
    for (const auto& cell : awardItemArr)
        if (cell) cell->Object().SetActive(false);
    const auto& entries = EntriesOf(configData->awardGroup2);
    // Stops at three cells even if the group is longer: a group of five shows its first three
    // entries.
    for (std::size_t i = 0; i < entries.size() && i < kUnlockCells; ++i) {
        if (entries[i].ID == 0) break;
        if (i == awardItemArr.size()) awardItemArr.push_back(API().LoadMgr->Instantiate<QZAwardItem>(awardItemParent));
        if (!awardItemArr[i]) continue;
        awardItemArr[i]->SetDataDropResult(DropOf(entries[i]));
        awardItemArr[i]->Object().SetActive(true);
    }
    if (awardItemParent) platform::Layout::RebuildNow(*awardItemParent);
}

void ActivityPowerUnlockView::OnDestroy() {
    configData.reset();
    awardItemArr.clear();
    BaseView::OnDestroy();
}

void ActivityPowerUnlockView::Uix_OnClickConfirmUnlockBtn() {
    GameLog("点击解锁进阶奖励");
    // Empty until the box has been opened with params, and then there is no level to buy.
    if (!configData) return;
    // State 0 of the first line means the threshold is not reached, so the purchase is refused
    // here without a request.
    if (state1 == 0) return API().SysMessage_Red(Lan::Str("未达到需求战斗力"));
    if (!couldClick) return;
    API().StartRoutine(Unlock());
}

// Follows the same pattern as the cell's Claim: hold a reference, block clicks, wait, then check
// that the box still exists.
Routine ActivityPowerUnlockView::Unlock() {
    const Ref<ActivityPowerUnlockView> self = this;
    couldClick = false;
    bool unlocked = false;
    co_await API().MyUser->OnUnlockPowerActivityAward(
        configData->level,
        [&unlocked](const std::optional<ActivityPowerTaskData>& task) { unlocked = task.has_value(); });
    if (!self) co_return;
    couldClick = true;
    if (!unlocked) co_return;
    // The ladder stays open beneath the box, and this makes it redraw with the second line's new
    // state.
    API().NotifyMgr->Notify(NotifyKeys::OnPowerActivityDataRefresh);
    API().ViewMgr->Close(ViewList::ActivityPowerUnlockView);
}

}  // namespace QZ::Game
