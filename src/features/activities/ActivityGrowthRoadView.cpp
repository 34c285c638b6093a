/*
 * Runs the growth road screen: a tab for each day, the selected day's tasks with their awards, and
 * a bar of progress stages. `OnParams` takes the player's record, works out the day states and the
 * first day to show, and fills the parts from the activity manager's configuration. A click on a
 * tab goes back to the view, which fills the task list again. A claim runs as a routine that waits
 * for `MyUser`, then updates its cell and the view's red points. Cells are reused: added when too
 * few, hidden when spare.
 */
#include "features/activities/ActivityGrowthRoadView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Layout.h"
#include "player/MyUserData.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/store/GameTableManager.h"
#include "ui/params/ActivityParams.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(ActivityGrowthRoadDayItem);
REGISTER_COMPONENT(ActivityGrowthRoadTaskAwardItem);
REGISTER_COMPONENT(ActivityGrowthRoadTaskItem);
REGISTER_COMPONENT(ActivityGrowthProgressItem);
REGISTER_COMPONENT(ActivityGrowthRoadView);

namespace {

// The empire's map stands in the main scene: from the world, that scene comes first.
Routine OpenEmpire() {
    if (GameSceneManager::IsScene(SceneDef::WorldScene))
        co_await API().SceneMgr->AsyncLoadScene(SceneDef::MainScene, {}, {}, GameEnterData::Normal());
    API().ViewMgr->Open(ViewList::CountryView, ViewParams::CloseOther());
}

// Two sets of states share the numbers 0 to 2. The first three are a day's: locked, open, done.
// The next two are an award's, where 0 means not yet earned. Day states also pick the entry of
// `kDayColors` and end the sprite names, so changing a value changes the pictures.
constexpr int kLocked = 0;
constexpr int kOpen = 1;
constexpr int kDone = 2;
constexpr int kClaimable = 1;
constexpr int kClaimed = 2;
constexpr float kUnselectedScale = 0.9f;

using Color = platform::Color;
constexpr Color kDayColors[] = {Color::FromBytes(130, 106, 41), Color::FromBytes(205, 177, 100),
                                Color::FromBytes(107, 104, 94)};
constexpr Color kLongTime = Color::FromBytes(83, 255, 241);
constexpr Color kShortTime = Color::FromBytes(216, 0, 0);
constexpr Color kDesOpen = Color::FromBytes(240, 203, 154);
constexpr Color kProgressWaiting = Color::FromBytes(183, 199, 202);
constexpr Color kProgressDone = Color::FromBytes(0, 254, 179);
constexpr Color kClaimedGrey = Color::FromBytes(116, 120, 120);

DropResult DropOf(const ItemGroupVO& entry) {
    return {.Kind = static_cast<DropKind>(entry.Kind), .ID = entry.ID, .Count = entry.Count};
}

const ItemGroupStaticInfo& GroupOf(const std::string& key) {
    return ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(key));
}

// A field that the scene leaves unbound is skipped, so callers needn't test each object.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A task of these kinds is done by playing on, not in another screen.
bool HasGoButton(GrowthRoadTaskType type) {
    using enum GrowthRoadTaskType;
    // None of these kinds has a case in `OnClickGo`, where a click would do nothing. A new kind of
    // task belongs either in this list or in that switch.
    return type != RoleLevel && type != RoleFightPower && type != PveMonster && type != PveEvent &&
           type != PveEventType;
}

}  // namespace

// ---- A day's tab

void ActivityGrowthRoadDayItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(parent, background, boxImg, dayText, lockTextObj, redPointObj, completeImageObj);
    HANDLERS(OnClickDayItem);
}

void ActivityGrowthRoadDayItem::SetData(int day, int curDay, int state, int selectIndex, ActivityGrowthRoadView* view) {
    // View and day are stored first, because `RefreshState` uses both for the box and the red
    // point, and `SetSelectIndex` compares with the day.
    mainView = view;
    curItemDay = day;
    curState = state;
    Lan::Show(dayText, fmt::format("第{}天", day));
    if (dayText) dayText->SetColor(kDayColors[std::clamp(state, 0, 2)]);
    // The lock text follows the count of days reached, not `state`, which is also 0 when there is
    // no record.
    SetActive(lockTextObj, curDay < day);
    RefreshState(state);
    SetSelectIndex(selectIndex);
}

void ActivityGrowthRoadDayItem::RefreshState(int state) {
    const int shown = std::clamp(state, 0, 2);
    const auto boxes =
        Tables().GetParameter<std::vector<int>>("活动_福利_成长之路_天数显示宝箱").value_or(std::vector<int>{});
    // The parameter lists a box for each day, counted from 1; a day outside the list gets box 1.
    // With the list {1, 1, 2}, day 3 in state 1 shows "activity:box_2_1".
    const int box = curItemDay >= 1 && curItemDay <= static_cast<int>(boxes.size()) ? boxes[curItemDay - 1] : 1;
    IconManager& icons = *API().IconMgr;
    if (background) background->SetSprite(icons.GetComAtlasImg(fmt::format("activity:bg_{}", shown)));
    if (boxImg) boxImg->SetSprite(icons.GetComAtlasImg(fmt::format("activity:box_{}_{}", box, shown)));
    SetActive(completeImageObj, shown == kDone);
    // Asked of the view, since the state can't tell: an open day may hold only tasks that are
    // still unfinished.
    SetActive(redPointObj, mainView && mainView->GetDayItemRedState(curItemDay));
}

// The selected tab stands at full size and the others at 0.9. Without a `parent` the tab's own
// object is scaled.
void ActivityGrowthRoadDayItem::SetSelectIndex(int selectIndex) {
    curSelectIndex = selectIndex;
    const Ref<SceneObject>& scaled = parent ? parent : Ref<SceneObject>(&Object());
    scaled->SetLocalScale(curSelectIndex == curItemDay ? 1.0f : kUnselectedScale);
}

void ActivityGrowthRoadDayItem::OnClickDayItem() {
    // A locked day only shows the message, so the selection can't move to it by a click.
    if (curState == kLocked) return API().SysMessage_Red(Lan::Translated(fmt::format("登录{}天后可解锁", curItemDay)));
    if (mainView) mainView->OnClickDayItem(curItemDay);
}

// ---- A task

void ActivityGrowthRoadTaskAwardItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(maskObj, awradItem);
}

void ActivityGrowthRoadTaskItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(desText, progressText, goBtnObj, getAwardBtnObj, getedTextObj, gridObj, awardRoot, awardTemplate);
    HANDLERS(OnClickGo, OnClickGetAwward);
}

void ActivityGrowthRoadTaskItem::SetData(const ActivityGrowthRoadConfigData& config,
                                         const std::optional<ActivityGrowthRoadTaskData>& data,
                                         ActivityGrowthRoadView* view) {
    mainView = view;
    // A task that the record does not list yet keeps what the cell showed.
    if (!data) return;
    curConfig = config;
    curData = data;
    couldClick = true;
    const std::string des = Lan::Marked(config.des, {{"[param1]", config.param1}, {"[param2]", config.param2}});
    if (desText) desText->SetText(des);
    // For these two kinds `param1` is not used as the number to reach: the task counts as one
    // step, shown as 0/1 or 1/1. For the others `param1` is the target, and the progress is cut to
    // it, so 7 of 5 reads "5/5".
    const bool once =
        config.type == GrowthRoadTaskType::RoleFightPower || config.type == GrowthRoadTaskType::PveMonster;
    const int target = once ? 1 : config.param1;
    if (progressText) progressText->SetText(fmt::format("{}/{}", std::min(data->progress, target), target));

    const ItemGroupStaticInfo& group = GroupOf(config.awardGroup);
    SetActive(gridObj, !group.ItemList.empty());
    for (std::size_t index = 0; index < group.ItemList.size(); ++index) {
        // Award cells are added only when the group has more items than any shown here before. A
        // cell that held 3 items and now gets 2 reuses the first two, and the loop further down
        // hides the third.
        if (index == awardItemArr.size())
            awardItemArr.push_back(
                API().LoadMgr->Instantiate<ActivityGrowthRoadTaskAwardItem>(awardRoot, awardTemplate));
        const auto& cell = awardItemArr[index];
        if (!cell || !cell->awradItem) continue;
        cell->Object().SetActive(true);
        cell->awradItem->SetDataDropResult(DropOf(group.ItemList[index]));
        cell->awradItem->Object().SetActive(true);
    }
    for (std::size_t index = group.ItemList.size(); index < awardItemArr.size(); ++index)
        if (awardItemArr[index]) awardItemArr[index]->Object().SetActive(false);
    // Both read `curData`, and the state also reads `curConfig`, so they come after the fields
    // above are set.
    ApplyMasks();
    ApplyState();
}

void ActivityGrowthRoadTaskItem::ApplyMasks() {
    for (const auto& cell : awardItemArr)
        if (cell) SetActive(cell->maskObj, curData && curData->awardState == kClaimed);
}

// At most one of the three objects shows: the claim button for state 1, the claimed text for state
// 2, and for state 0 the go button, if the kind has one.
void ActivityGrowthRoadTaskItem::ApplyState() {
    if (!curData || !curConfig) return;
    const int state = curData->awardState;
    SetActive(getAwardBtnObj, state == kClaimable);
    SetActive(getedTextObj, state == kClaimed);
    SetActive(goBtnObj, state == 0 && HasGoButton(curConfig->type));
    if (desText) desText->SetColor(state == 0 || state == kClaimable ? kDesOpen : kClaimedGrey);
    if (progressText)
        progressText->SetColor(state == 0 ? kProgressWaiting : state == kClaimable ? kProgressDone : kClaimedGrey);
}

void ActivityGrowthRoadTaskItem::OnClickGo() {
    if (!curConfig) return;
    GameLog("点击前往 id: {}", curConfig->id);
    ViewManager& views = *API().ViewMgr;
    MyUserData& user = *API().MyUser;
    using enum GrowthRoadTaskType;
    // Most cases open the screen where the task is done and close the others. The cases with a
    // level limit check it before anything opens, so a refusal leaves this screen as it is.
    switch (curConfig->type) {
        case HelperLevel:
        case HelperWenShenTimes:
        case PetLevel:
        case PetTiLingTimes:
            return views.Open(ViewList::HelperBagView, ViewParams::CloseOther());
        case HelperGetTimes:
            return views.Open(ViewList::GetHelperCardView, ViewParams::CloseOther());
        case EquipJingLianLevel:
        case EquipTiPingTimes:
        case EquipXiLianTimes:
            return views.Open(ViewList::RoleInfoView, ViewParams::CloseOther());
        case PVPTimes: {
            const int level = MyUserData::GetFunctionLimitLevel("各功能开放等级_冒险入口1");
            if (user.Level < level) return API().SysMessage_Red(Lan::Marked("%N级解锁", "%N", level));
            // The main view is opened before the entrance click is announced, so that a listener
            // which comes with that view can hear it.
            views.Open(ViewList::MainView, ViewParams::CloseOther());
            API().NotifyMgr->Notify(NotifyKeys::OnMainViewEntranceClick, "Type", MainViewEntranceType::打开界面,
                                    "SysName", std::string(ViewList::LadderView), "StartChapter", 1, "EndChapter", 99,
                                    "EventKind", GameEventKind::PVP3V3, "ShowNameID", std::string("@冒险界面入口_1"));
            return;
        }
        case WorldBossTimes: {
            const int level = Tables().GetParameter<int>("各功能开放等级_帝国");
            if (user.Level < level) return API().SysMessage_Red(Lan::Marked("%N级解锁帝国", "%N", level));
            // The second condition after the level: 49999 is refused and 50000 passes, which is
            // the 5万 of the message.
            if (user.Power <= 49999) return API().SysMessage_Red(Lan::Str("5万战斗力解锁"));
            // Started on the application object because loading the scene takes time and this cell
            // may be gone before it ends.
            API().StartRoutine(OpenEmpire());
            return;
        }
        case TowerLevel:
            views.Open(ViewList::MainView, ViewParams::CloseOther());
            API().NotifyMgr->Notify(NotifyKeys::OnMainViewEntranceClick, "Type", MainViewEntranceType::单独界面事件类型,
                                    "SysName", std::string("特殊玩法关卡_235欲望之塔"), "StartChapter", 0, "EndChapter",
                                    0, "EventKind", GameEventKind::爬塔, "ShowNameID", std::string("@冒险界面入口_3"));
            return;
        default:
            return;
    }
}

void ActivityGrowthRoadTaskItem::OnClickGetAwward() {
    if (!curConfig) return;
    GameLog("点击领取 {}  的奖励", curConfig->SK);
    // False while a claim is on its way, so a second click doesn't send the request again.
    if (!couldClick) return;
    API().StartRoutine(Claim());
}

// Runs on the application object; the screen may have gone when the reply comes.
Routine ActivityGrowthRoadTaskItem::Claim() {
    // A guarded reference to the cell itself. After the wait it must be tested before any member
    // is touched, because the cell may have been destroyed meanwhile.
    const Ref<ActivityGrowthRoadTaskItem> self = this;
    couldClick = false;
    // Copied into the routine, since the cell may be given another task during the wait and
    // `curConfig` would change under the call.
    const std::string task = curConfig->SK;
    co_await API().MyUser->OnGetGrowthTaskAward(task, {});
    if (!self) co_return;
    couldClick = true;
    // The request has patched the player's record on success; the cell reads its row from there.
    if (const auto& growth = API().MyUser->growthActivityData) {
        // The row is looked up by the id the cell holds now, not by the task that was sent. After
        // a failed request the row is unchanged, and so is what the cell shows.
        for (const auto& row : growth->taskStateList)
            if (curData && row.id == curData->id) curData = row;
    }
    ApplyState();
    ApplyMasks();
    if (mainView) {
        // The day may have just lost its last award to claim, or become done, so its tab is
        // refreshed along with the point on the claim-all button.
        mainView->RefreshDayItemRedState(curConfig->day);
        mainView->SetReceiveAllRedState();
    }
}

// ---- A progress stage

void ActivityGrowthProgressItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(countText, textBg, awardRoot, getedImgObj, maskImgObj, getAwardBtnObj);
    HANDLERS(OnClickGetAward);
}

void ActivityGrowthProgressItem::SetData(const std::string& awardGroup, int state, int threshold, int progress,
                                         int progressIndex, ActivityGrowthRoadView* view) {
    mainView = view;
    // `progress` is the number of this stage, counted from 1, and is what a claim sends.
    // `threshold` is the count of tasks that the stage asks for.
    curProgress = progress;
    if (countText) countText->SetText(std::to_string(threshold));
    const ItemGroupStaticInfo& group = GroupOf(awardGroup);
    // The award icon is made once and refilled at later openings. It shows only the first item of
    // the group and is hidden when the group is empty.
    if (!awradItem && awardRoot) {
        awradItem = API().LoadMgr->Instantiate<QZAwardItem>(awardRoot);
        if (awradItem) awradItem->Object().SetLocalScale(0.75f);
    }
    if (awradItem) {
        if (!group.ItemList.empty()) awradItem->SetDataDropResult(DropOf(group.ItemList.front()));
        awradItem->Object().SetActive(!group.ItemList.empty());
    }
    // A stage past the last one reached shows as not earned, whatever its recorded state. With
    // `progressIndex` 2, stage 3 gets state 0, while stages 1 and 2 show their own.
    ShowState(progress > progressIndex ? 0 : state);
    couldClick = true;
}

void ActivityGrowthProgressItem::ShowState(int state) {
    // Only a claimable stage is left unmasked; the claimed image tells a claimed stage from one
    // not yet earned.
    SetActive(maskImgObj, state == 0 || state == kClaimed);
    SetActive(getedImgObj, state == kClaimed);
    SetActive(getAwardBtnObj, state == kClaimable);
    if (textBg)
        textBg->SetSprite(
            API().IconMgr->GetComAtlasImg(state == kClaimable ? "activity:square_1" : "activity:square_0"));
}

void ActivityGrowthProgressItem::OnClickGetAward() {
    GameLog("点击领取奖励 progress: {}", curProgress);
    if (!couldClick) return;
    API().StartRoutine(Claim());
}

Routine ActivityGrowthProgressItem::Claim() {
    const Ref<ActivityGrowthProgressItem> self = this;
    couldClick = false;
    // Lives in the routine's frame, which lasts through the wait, so the callback can write to it
    // even if the cell is destroyed.
    bool claimed = false;
    co_await API().MyUser->OnGetGrowthProgressAward(
        curProgress, [&claimed](const std::optional<std::string>& state) { claimed = state.has_value(); });
    if (!self) co_return;
    couldClick = true;
    // A callback without a state leaves the stage claimable, and the click is open again for
    // another try.
    if (claimed) ShowState(kClaimed);
    if (mainView) mainView->SetReceiveAllRedState();
}

// ---- The screen

void ActivityGrowthRoadView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(titleText, timeText, sliderImage, taskItemParent, dayItemParent, getAllRedPointObj, progressItemParent,
           dayItemTemplate, taskItemTemplate);
    HANDLERS(Uix_OnClickReturnBtn, Uix_OnClickGetAllBtn);
}

// The order matters: `allDay` sizes `datStateArr`, `GetEnterShowDay` fills it and picks the day,
// and the tabs and the task list then read both.
void ActivityGrowthRoadView::OnParams(const ViewParams& vp) {
    couldClick = true;
    // Without an enter type, or with type 0, the one from the last opening stays and decides where
    // the return button leads.
    if (const auto* enter = vp.GetData<ActivityEnterType>(); enter && enter->type != 0) curEnterType = enter->type;
    ActivityManager& activities = *API().ActivityMgr;
    allDay = 1;
    for (const auto& [ik, config] : activities.ConfigDic()) allDay = std::max(allDay, config.day);
    datStateArr.assign(allDay, 0);
    activityData = API().MyUser->growthActivityData;
    // The stage cells are part of the scene and are collected once, unlike tabs and tasks, which
    // are made from templates.
    if (progressItemParent && progressItemArr.empty())
        progressItemArr = progressItemParent->GetAllInChildren<ActivityGrowthProgressItem>();
    curDayItemIndex = GetEnterShowDay();
    SetTimeInfo();
    // The former countdown is stopped first, so opening the screen again doesn't leave two of them
    // running.
    mCountdown.Stop();
    mCountdown = StartRoutine(Countdown());
    SetProgressInfo();
    SetDayList();
    RefreshTaskList();
    SetReceiveAllRedState();
}

void ActivityGrowthRoadView::OnHideParams(const ViewParams&) { mCountdown.Stop(); }

// The time left, once a second while the screen shows.
Routine ActivityGrowthRoadView::Countdown() {
    // Never ends by itself; hiding the screen stops it. It waits before its first update because
    // `OnParams` has already set the time.
    for (;;) {
        co_await Seconds{1};
        SetTimeInfo();
    }
}

void ActivityGrowthRoadView::OnDestroy() {
    dayItemList.clear();
    mAllCell.clear();
    progressItemArr.clear();
    BaseView::OnDestroy();
}

// No value when the record is missing or doesn't list the task; `SetData` of the task cell then
// leaves its display alone.
std::optional<ActivityGrowthRoadTaskData> ActivityGrowthRoadView::RowOf(int ik) const {
    if (!activityData) return std::nullopt;
    for (const auto& row : activityData->taskStateList)
        if (row.id == ik) return row;
    return std::nullopt;
}

// A day past the current one is locked, as is any day without a record. One listed task not yet
// claimed keeps the day open. Otherwise it is done, which includes a day for which the record
// lists no task. Rows without a configuration are skipped.
int ActivityGrowthRoadView::GetDayState(int day) const {
    if (!activityData || day > activityData->curDay) return kLocked;
    const auto& configs = API().ActivityMgr->ConfigDic();
    for (const auto& row : activityData->taskStateList) {
        const auto config = configs.find(row.id);
        if (config != configs.end() && config->second.day == day && row.awardState != kClaimed) return kOpen;
    }
    return kDone;
}

// Unlike `GetDayState`, this looks only for an award that can be claimed now; an unfinished task
// gives no red point.
bool ActivityGrowthRoadView::GetDayItemRedState(int day) const {
    if (!activityData || day > activityData->curDay) return false;
    const auto& configs = API().ActivityMgr->ConfigDic();
    return std::ranges::any_of(activityData->taskStateList, [&](const ActivityGrowthRoadTaskData& row) {
        const auto config = configs.find(row.id);
        return config != configs.end() && config->second.day == day && row.awardState == kClaimable;
    });
}

// Also fills `datStateArr`, which `SetDayList` reads, so it must run before that. With 7 days and
// day 5 reached, it picks the first of days 1 to 5 with an award to claim, and day 5 when there is
// none.
int ActivityGrowthRoadView::GetEnterShowDay() {
    if (!activityData) return 1;
    for (int index = 0; index < allDay; ++index) datStateArr[index] = GetDayState(index + 1);
    const int last = std::min(allDay, activityData->curDay);
    // Stops before `begin() + last` could point ahead of the array. The result is then below 1, so
    // no tab is selected and no task is listed.
    if (last < 1) return last;
    if (std::all_of(datStateArr.begin(), datStateArr.begin() + last, [](int state) { return state == kDone; }))
        return last;
    for (int day = 1; day <= last; ++day)
        if (GetDayItemRedState(day)) return day;
    return last;
}

void ActivityGrowthRoadView::SetTimeInfo() {
    const auto end = activityData ? QZBase::DateTime::Parse(activityData->endTime) : std::nullopt;
    SetActive(timeText ? Ref<SceneObject>(&timeText->Object()) : Ref<SceneObject>{}, end.has_value());
    if (!end || !timeText) return;
    const auto span = *end - API().GetSvrTime();
    // Rounded down: 2 days and 5 hours count as 2 days, in the short-time colour, which applies
    // below 3. After the end the number is negative, so the text falls through to the hours.
    const auto days = std::chrono::floor<std::chrono::days>(span).count();
    timeText->SetColor(days >= 3 ? kLongTime : kShortTime);
    if (days >= 1) return timeText->SetText(std::to_string(days) + Lan::Translated("天后结束"));
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(span).count() % 24;
    // Past the end the hours are negative, and the limit makes them 0: five hours late still reads
    // 0 hours.
    timeText->SetText(std::to_string(std::max<long long>(hours, 0)) + Lan::Translated("小时后结束"));
}

// The stages reached are counted afresh at each opening.
void ActivityGrowthRoadView::SetProgressInfo() {
    ActivityManager& activities = *API().ActivityMgr;
    completeCount = activities.GetGrowthRoadCompleteCount();
    if (!activityData) completeCount = 0;
    progressIndex = 0;
    // Pairs of the task count a stage asks for and the key of its award group.
    const auto stages = ThresholdPairs(activities.AwardItems());
    // The states come as one text with "_" between the stages: "2_1_0" is claimed, claimable, not
    // earned. A stage missing from it, or one that isn't a number, counts as 0.
    const std::vector<std::string> states =
        activityData ? platform::Split(activityData->progressAwardState, "_") : std::vector<std::string>{};
    for (std::size_t stage = 0; stage < stages.size(); ++stage) {
        // Keeps the number of the last stage whose count is met, which relies on the stages being
        // in rising order. With 5, 10 and 20 and 12 tasks complete, the result is 2.
        if (completeCount >= stages[stage].first) progressIndex = static_cast<int>(stage) + 1;
    }
    // Stages without a cell in the scene, and cells without a stage, are left out.
    for (std::size_t stage = 0; stage < stages.size() && stage < progressItemArr.size(); ++stage) {
        const int state = stage < states.size() ? platform::ParseInt(states[stage]).value_or(0) : 0;
        if (progressItemArr[stage])
            progressItemArr[stage]->SetData(stages[stage].second, state, stages[stage].first,
                                            static_cast<int>(stage) + 1, progressIndex, this);
    }
    // The bar is filled against the last stage, so 12 of 20 gives 0.6. The test keeps out an empty
    // list and a division by zero.
    if (sliderImage && !stages.empty() && stages.back().first > 0)
        sliderImage->SetFillAmount(static_cast<float>(completeCount) / static_cast<float>(stages.back().first));
}

// One tab for each day, made once and kept however often the screen opens.
void ActivityGrowthRoadView::SetDayList() {
    const int curDay = activityData ? activityData->curDay : 0;
    for (int day = 1; day <= allDay; ++day) {
        // Tabs are added in the order of the days, so the tab of a day is always at index `day -
        // 1`.
        if (day > static_cast<int>(dayItemList.size()))
            dayItemList.push_back(
                API().LoadMgr->Instantiate<ActivityGrowthRoadDayItem>(dayItemParent, dayItemTemplate));
        const auto& cell = dayItemList[day - 1];
        if (!cell) continue;
        cell->Object().SetActive(true);
        cell->SetData(day, curDay, datStateArr[day - 1], curDayItemIndex, this);
    }
    // Hides tabs left from an earlier opening whose configuration had more days.
    for (std::size_t index = allDay; index < dayItemList.size(); ++index)
        if (dayItemList[index]) dayItemList[index]->Object().SetActive(false);
    if (dayItemParent) platform::Layout::RebuildNow(*dayItemParent);
}

void ActivityGrowthRoadView::RefreshTaskList() {
    // Everything is hidden first, and the loop then shows as many cells as the day has tasks. What
    // is left over stays hidden.
    for (const auto& cell : mAllCell)
        if (cell) cell->Object().SetActive(false);
    ActivityManager& activities = *API().ActivityMgr;
    std::size_t shown = 0;
    for (const int ik : activities.ConfigOrder()) {
        // `at` throws for an unknown key, so each id in the order must have its configuration.
        const ActivityGrowthRoadConfigData& config = activities.ConfigDic().at(ik);
        if (config.day != curDayItemIndex) continue;
        if (shown == mAllCell.size())
            mAllCell.push_back(
                API().LoadMgr->Instantiate<ActivityGrowthRoadTaskItem>(taskItemParent, taskItemTemplate));
        // The position moves on even when the cell turns out to be null; otherwise the next task
        // would meet the same empty place.
        const auto& cell = mAllCell[shown++];
        if (!cell) continue;
        cell->Object().SetActive(true);
        cell->SetData(config, RowOf(ik), this);
    }
    if (taskItemParent) platform::Layout::RebuildNow(*taskItemParent);
}

void ActivityGrowthRoadView::OnClickDayItem(int day) {
    if (day == curDayItemIndex) return;
    for (const auto& cell : dayItemList) {
        // Only the old and the new tab change size. The loop needs the old day, so
        // `curDayItemIndex` is set after it.
        if (cell && (cell->Day() == curDayItemIndex || cell->Day() == day)) cell->SetSelectIndex(day);
    }
    curDayItemIndex = day;
    RefreshTaskList();
}

void ActivityGrowthRoadView::RefreshDayItemRedState(int day) {
    // Takes the player's record again, because a claim has changed it there and the day's state is
    // worked out from this one.
    activityData = API().MyUser->growthActivityData;
    for (const auto& cell : dayItemList)
        if (cell && cell->Day() == day) cell->RefreshState(GetDayState(day));
}

// Works from `activityData` as it stands, so the caller must have set the fresh record first, as
// `ClaimAll` does.
void ActivityGrowthRoadView::RefreshAllDayItemRedState() {
    for (const auto& cell : dayItemList)
        if (cell && cell->Object().IsActive()) cell->RefreshState(GetDayState(cell->Day()));
}

void ActivityGrowthRoadView::SetReceiveAllRedState() {
    couldGetAll = API().ActivityMgr->GetGrowthRoadRedState();
    SetActive(getAllRedPointObj, couldGetAll);
}

void ActivityGrowthRoadView::Uix_OnClickGetAllBtn() {
    // Answered from the value that `SetReceiveAllRedState` last stored, which is why each claim
    // calls it when it ends.
    if (!couldGetAll) return API().SysMessage_Red(Lan::Str("当前没有可领取的奖励"));
    GameLog("点击一键领取按钮");
    if (!couldClick) return;
    API().StartRoutine(ClaimAll());
}

Routine ActivityGrowthRoadView::ClaimAll() {
    const Ref<ActivityGrowthRoadView> self = this;
    couldClick = false;
    GameLog("发送一键领取消息:  progressIndex: {}", progressIndex);
    // Kept in the routine's frame for the callback, and copied to the view only once `self` is
    // known to be alive.
    std::optional<ActivityGrowthRoadData> fresh;
    co_await API().MyUser->OnGetGrowthAllAward(
        progressIndex, [&fresh](const std::optional<ActivityGrowthRoadData>& got) { fresh = got; });
    if (!self) co_return;
    couldClick = true;
    // Without fresh data nothing is redrawn, but clicks are open again.
    if (!fresh) co_return;
    // Must come first, since the task rows, the day states and the stage states below are all read
    // from it. `SetProgressInfo` also renews `progressIndex`, which the next claim of all sends.
    activityData = fresh;
    RefreshTaskList();
    RefreshAllDayItemRedState();
    SetReceiveAllRedState();
    SetProgressInfo();
}

void ActivityGrowthRoadView::Uix_OnClickReturnBtn() {
    // Type 1 goes back to the main view, every other type to the shop.
    API().ViewMgr->Open(curEnterType == 1 ? ViewList::MainView : ViewList::ShopView, ViewParams::CloseOther());
}

}  // namespace QZ::Game
