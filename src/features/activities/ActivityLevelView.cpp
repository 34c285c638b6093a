/*
 * Fills a ladder of level thresholds and claims the rewards on its rungs. On opening, the
 * thresholds come from a table parameter and the player's state from MyUser; RefreshList joins the
 * two by level and hands the result to pooled rows, which fill pooled reward cells. A click on a
 * claimable cell sends the request for the rung's level, and a successful reply goes back up to
 * the row, which marks its shown cells claimed without a refill. While the screen is shown, a
 * refresh notification copies the player's state again and refills the ladder.
 */
#include "features/activities/ActivityLevelView.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Layout.h"
#include "player/ActivityManager.h"
#include "player/MyUserData.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(ActivityLevelTaskAwardItem);
REGISTER_COMPONENT(ActivityLevelUpItem);
REGISTER_COMPONENT(ActivityLevelView);

namespace {

constexpr int kClaimable = 1;
constexpr int kClaimed = 2;
constexpr int kFirstLine = 1;

using Color = platform::Color;
constexpr Color kTextNotReached = Color::FromBytes(214, 171, 80);
constexpr Color kTextReached = Color::FromBytes(255, 243, 247);
constexpr Color kOutlineNotReached = Color::FromBytes(78, 46, 1);
constexpr Color kOutlineReached = Color::FromBytes(255, 150, 0);

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// The fields may be null and are skipped one by one, so a rung that lacks a line or a badge still
// shows the rest. Text, outline, background and upper line all follow the same reached flag.
void ActivityLadderRung::Show(const std::string& badge, bool reached, int index, bool showBottomBg) const {
    if (levelText) {
        levelText->SetText(badge);
        levelText->SetColor(reached ? kTextReached : kTextNotReached);
        levelText->SetOutlineColor(reached ? kOutlineReached : kOutlineNotReached);
    }
    if (levelBgImage)
        levelBgImage->SetSprite(API().IconMgr->GetComAtlasImg(reached ? "activity:level_bg_1" : "activity:level_bg_0"));
    // Both parts of the line are 8 units shorter on the first rung: 135 against 143 for the
    // background and 53.89 against 61.89 for the upper part. Change them together to keep the
    // parts aligned.
    const bool first = index == 0;
    if (lineImageBgRect) lineImageBgRect->SetSize({13, first ? 135.0f : 143.0f});
    if (lineImageTopRect) {
        lineImageTopRect->SetSize({13, first ? 53.89f : 61.89f});
        lineImageTopRect->SetActive(reached);
    }
    SetActive(lineImageBottomObj, showBottomBg);
}

// ---- A reward of a rung

void ActivityLevelTaskAwardItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(maskObj, getedObj, clickGetAwardObj, redSpotObj, awradItem);
    HANDLERS(Uix_OnClickGetAward);
}

void ActivityLevelTaskAwardItem::SetData(const DropResult& drop, int state, int level, ActivityLevelUpItem* row) {
    _mainView = row;
    curItemLevel = level;
    couldClick = true;
    // The state is applied before the check on awradItem, so mask, button and red spot are right
    // even when the cell has no item to fill.
    SetState(state);
    if (!awradItem) return;
    awradItem->SetDataDropResult(drop);
    awradItem->Object().SetActive(true);
}

// State 0 shows the mask alone, 1 the claim button with the red spot, and 2 the mask with the
// claimed mark. Other values hide all four.
void ActivityLevelTaskAwardItem::SetState(int state) {
    SetActive(maskObj, state == 0 || state == kClaimed);
    SetActive(clickGetAwardObj, state == kClaimable);
    SetActive(redSpotObj, state == kClaimable);
    SetActive(getedObj, state == kClaimed);
}

void ActivityLevelTaskAwardItem::Uix_OnClickGetAward() {
    if (!couldClick) return;
    GameLog("点击领取奖励");
    API().StartRoutine(Claim());
}

// Runs on the application object; the screen may have gone when the reply comes.
Routine ActivityLevelTaskAwardItem::Claim() {
    // The reference is tested again after the wait, because the cell may be destroyed before the
    // reply; without the test the lines below would touch a dead object.
    const Ref<ActivityLevelTaskAwardItem> self = this;
    // Lowered before the wait so that a second click returns early in Uix_OnClickGetAward and
    // sends no second request.
    couldClick = false;
    bool claimed = false;
    // The callback writes into a local of this coroutine, which stays alive while it is suspended.
    // A reply without a task leaves claimed false, so the cell stays claimable and can be clicked
    // again.
    co_await API().MyUser->OnGetLevelActivityAward(
        curItemLevel, kFirstLine,
        [&claimed](const std::optional<ActivityLevelUpgradeTaskData>& task) { claimed = task.has_value(); });
    if (!self) co_return;
    couldClick = true;
    // The request names a level and a line, not a single item, so the whole row is marked and not
    // just the clicked cell.
    if (claimed && _mainView) _mainView->GetAwardRefresh(kFirstLine);
}

// ---- A rung

void ActivityLevelUpItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(levelText, lineImageBgRect, lineImageTopRect, lineImageBottomObj, levelBgImage, leftGridObj, awardTemplate);
}

void ActivityLevelUpItem::SetData(const ActivityLevelUpgradeConfigData& config,
                                  const std::optional<ActivityLevelUpgradeTaskData>& data, int index,
                                  bool showBottomBg) {
    couldClick = true;
    if (!data) return;
    curConfig = config;
    curData = data;
    curIndex = index;
    // The temporary is filled by position, and three of its members share one type, so a swapped
    // pair would compile and move the wrong line. A threshold counts as reached on equality:
    // progress 30 lights level 30, progress 29 does not.
    ActivityLadderRung{levelText, lineImageBgRect, lineImageTopRect, lineImageBottomObj, levelBgImage}.Show(
        std::to_string(config.level), data->progress >= config.level, index, showBottomBg);
    const auto& entries = ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(config.awardGroup1)).ItemList;
    SetActive(leftGridObj, !entries.empty());
    if (entries.empty()) return;
    // Cells are reused between fillings. Hiding them all first keeps the surplus hidden when the
    // new group is shorter than the last one.
    for (const auto& cell : leftAwardItemArr)
        if (cell) cell->Object().SetActive(false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // An entry with ID 0 ends the list, so entries behind it are not shown: IDs 5, 7, 0, 9
        // give two cells.
        if (entries[i].ID == 0) break;
        // The result is stored even when it is null, which keeps position i of the pool matched to
        // entry i; the null check comes after.
        if (i == leftAwardItemArr.size())
            leftAwardItemArr.push_back(
                API().LoadMgr->Instantiate<ActivityLevelTaskAwardItem>(leftGridObj, awardTemplate));
        // Taken after the push, since growing the vector may move its elements and leave an
        // earlier reference dangling.
        const auto& cell = leftAwardItemArr[i];
        if (!cell) continue;
        cell->Object().SetActive(true);
        cell->SetData({.Kind = static_cast<DropKind>(entries[i].Kind), .ID = entries[i].ID, .Count = entries[i].Count},
                      data->awardState1, config.level, this);
    }
}

void ActivityLevelUpItem::GetAwardRefresh(int) {
    // Hidden cells are left over from a longer group and are skipped; SetData gives them a state
    // before they show again.
    for (const auto& cell : leftAwardItemArr)
        if (cell && cell->Object().IsActive()) cell->SetState(kClaimed);
}

// ---- The ladder

void ActivityLevelView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(itemParent, rowTemplate);
    HANDLERS(Uix_OnCloseThisView);
}

void ActivityLevelView::OnParams(const ViewParams&) {
    API().NotifyMgr->Reg(NotifyKeys::OnLevelUpRechargeRefresh, {this, &ActivityLevelView::OnLevelUpRechargeRefresh});
    // The list is built by appending, so without this a second opening would double the rungs.
    configDataList.clear();
    const auto list = Tables()
                          .GetParameter<std::vector<std::string>>("活动_丰碑_等级冲刺_基础奖励")
                          .value_or(std::vector<std::string>{});
    for (const auto& [level, group] : ThresholdPairs(list)) configDataList.push_back({level, group});
    activityData = API().MyUser->LevelUpgradeActivityData;
    RefreshList();
}

void ActivityLevelView::OnHideParams(const ViewParams&) {
    // Names the same key, object and method as the registration in OnParams; keep the two in step.
    API().NotifyMgr->UnReg(NotifyKeys::OnLevelUpRechargeRefresh, {this, &ActivityLevelView::OnLevelUpRechargeRefresh});
}

void ActivityLevelView::OnDestroy() {
    activityData.reset();
    mAllCell.clear();
    BaseView::OnDestroy();
}

void ActivityLevelView::OnLevelUpRechargeRefresh() {
    // activityData is a copy, so it has to be taken again before the refill or the rungs would
    // show the old state.
    activityData = API().MyUser->LevelUpgradeActivityData;
    RefreshList();
}

void ActivityLevelView::RefreshList() {
    for (const auto& row : mAllCell)
        if (row) row->Object().SetActive(false);
    // A task's id is the level of its rung, which is how server rows and table thresholds are
    // matched. No data or no match gives an empty result.
    const auto rowOf = [this](int level) -> std::optional<ActivityLevelUpgradeTaskData> {
        if (!activityData) return std::nullopt;
        for (const auto& task : activityData->taskStateList)
            if (task.id == level) return task;
        return std::nullopt;
    };
    for (std::size_t k = 0; k < configDataList.size(); ++k) {
        if (k == mAllCell.size())
            mAllCell.push_back(API().LoadMgr->Instantiate<ActivityLevelUpItem>(itemParent, rowTemplate));
        const auto& row = mAllCell[k];
        if (!row) continue;
        row->Object().SetActive(true);
        // The lower line of a rung depends on the one after it. With states 1, 1, 0 the first rung
        // shows it and the second does not; the last has no successor and so does not either.
        const auto next = k + 1 < configDataList.size() ? rowOf(configDataList[k + 1].level) : std::nullopt;
        row->SetData(configDataList[k], rowOf(configDataList[k].level), static_cast<int>(k),
                     next && next->awardState1 > 0);
    }
    // Done once after the loop, when the rows are filled and their final number is known.
    if (itemParent) platform::Layout::RebuildNow(*itemParent);
}

}  // namespace QZ::Game
