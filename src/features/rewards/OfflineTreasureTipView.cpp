/*
 * Lets the player pick treasures by units, start a timed hunt for points on the server and collect
 * the award once the end time has passed. The panel sorts the table rows into groups, each group
 * cell fills its treasure cells, and a tap on one sends its new count as a notification to the
 * screen. The screen keeps the choice twice: mSelectDic goes to the server, and the static
 * sTempDic is read back by the cells and the totals. A hunt runs while TreasureDataDic has a
 * value, which locks the choice and swaps the start button for the award button. Server calls run
 * as routines that refresh the panel when data came.
 */
#include "features/rewards/OfflineTreasureTipView.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "features/rewards/CommonAwardTipView.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/drops/DropStaticInfo.h"
#include "tables/codecs/GroupCodecs.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZItemData.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(OfflineMainPanel);
REGISTER_COMPONENT(OfflineListCell);
REGISTER_COMPONENT(OfflineTreasureCell);
REGISTER_COMPONENT(OfflineTreasureTipView);

namespace {

constexpr char kHuntColour[] = "<color=#45f01a>";
constexpr char kColourEnd[] = "</color>";
constexpr int kDefaultUnitMinutes = 60;

int Parameter(std::string_view name) { return Tables().GetParameter<int>(name); }

std::string Row(int id, TabColumn column) { return TableDef::GetTableString(TableDef::OfflineTreasure, id, column); }

// Minutes one unit of a treasure takes; a time below 1 in the table counts as an hour.
int UnitMinutes(int id) {
    const int minutes = TableDef::GetTableInt(TableDef::OfflineTreasure, id, TABOfflineTreasure::Time);
    return minutes < 1 ? kDefaultUnitMinutes : minutes;
}

// Hunt data can be there without a running hunt, as it also carries the points, so the treasure
// list is what decides.
bool HuntRuns() {
    const OfflineTreasureData* hunt = OfflineMainPanel::Hunt();
    return hunt && hunt->TreasureDataDic.has_value();
}

// "x3 Berries Ripe in the woods." on a line of its own; nothing for a treasure without a name.
std::string TreasureLine(int id, int units) {
    const std::string name = Row(id, TABOfflineTreasure::ShowName);
    if (name.empty()) return "";
    std::string line = "\nx" + std::to_string(units) + " " + Lan::Translated(name);
    if (const std::string des = Row(id, TABOfflineTreasure::Des); !des.empty()) line += " " + Lan::Translated(des);
    return line;
}

// Pads to at least two digits: 7 gives "07", and 123 stays "123".
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// Totals over units: 2 units of a treasure that takes 90 minutes and costs 5 points add 180
// minutes and 10 points. Empty entries are skipped.
TreasureSelectionSum TreasureSelectionSum::Of(const TreasureSelection& selection) {
    TreasureSelectionSum sum;
    for (const auto& [id, treasure] : selection) {
        if (!treasure) continue;
        sum.Minutes += treasure->TreasureNums * UnitMinutes(id);
        sum.Cost += treasure->TreasureNums *
                    TableDef::GetTableInt(TableDef::OfflineTreasure, id, TABOfflineTreasure::CostPoints);
    }
    return sum;
}

// ---- The panel

const OfflineTreasureData* OfflineMainPanel::Hunt() {
    const auto& hunt = API().MyUser->UserOfflineTreasureData;
    // Points into the user's own data and is null before any has come. Ask again after a server
    // call instead of keeping the pointer across the wait.
    return hunt ? &*hunt : nullptr;
}

// The percentage shown on the panel is the same one a treasure's needValue is compared with, so
// the text and the refusal agree.
int OfflineMainPanel::TreasureEfficiency() {
    return DropStaticInfo::GetRealOfflineProrate(static_cast<float>(API().MyUser->MFValue), API().MyUser->Power);
}

// Time of a choice in words, leaving out a part that is zero: 90 minutes give 1 hour and 30
// minutes, 120 give hours alone, 45 minutes alone. Zero or less gives an empty text, which blanks
// the line when nothing is chosen.
std::string OfflineMainPanel::SelectionTimeText(int minutes) {
    const int seconds = std::max(minutes * 60, 0);
    const int hours = seconds / 3600;
    const int rest = (seconds - 3600 * hours) / 60;
    if (hours <= 0 && rest <= 0) return "";
    const std::string_view shape = hours == 0 ? "$m$分钟" : rest == 0 ? "$h$小时" : "$h$小时$m$分钟";
    const std::string pattern = Lan::Marked(shape, {{"$h$", hours}, {"$m$", rest}});
    return Lan::Translated("寻宝时间：") + kHuntColour + pattern + kColourEnd;
}

// 3725 seconds give 01:02:05. Hours do not roll over into days, so 90000 seconds give 25:00:00,
// and a negative value shows as zero.
std::string OfflineMainPanel::CountdownText(int seconds) {
    const int left = std::max(seconds, 0);
    return Lan::Translated("寻宝时间：") + kHuntColour + TwoDigits(left / 3600) + ":" + TwoDigits(left % 3600 / 60) +
           ":" + TwoDigits(left % 60) + kColourEnd;
}

void OfflineMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TxtMFValue, TxtOfflineMFValue, TxtPoints, TxtTimes, TxtInfo, PrefabCell, RTFCellRoot, ObjStartBtn,
           ObjGetAwardBtn, ObjBuyBtn);
}

// Can be run again at any time, and is, after server answers. The groups are built once from the
// table, while texts, buttons and cells are refreshed on each call.
void OfflineMainPanel::SetMainPanel() {
    SetBuyBtnState();
    SetBaseInfoShow();
    RefrashTimeShow();
    if (mAllGroups.empty()) InitOffTreasureData();
    OnRefrashShow();
    // Opens the first group for the player. Reused cells keep their IsShowContent, so groups that
    // were opened by hand stay open over a refresh.
    if (mFirstOffListCell && !mFirstOffListCell->IsShowContent) {
        mFirstOffListCell->IsShowContent = true;
        mFirstOffListCell->OnRefreshContentShow();
    }
}

void OfflineMainPanel::SetBuyBtnState() const {
    if (ObjBuyBtn) ObjBuyBtn->SetActive(Parameter("02功能开关_离线寻宝购买点数开关") == 1);
}

std::string OfflineMainPanel::TreasureLines(const std::vector<SingleTreasureData>& treasures) const {
    std::string lines;
    for (const SingleTreasureData& treasure : treasures) lines += TreasureLine(treasure.ID, treasure.TreasureNums);
    return lines;
}

void OfflineMainPanel::SetBaseInfoShow() {
    const OfflineTreasureData* hunt = Hunt();
    if (TxtMFValue)
        TxtMFValue->SetText(Lan::Marked("寻宝值：$val$", "$val$", std::to_string(API().MyUser->MFValue) + "%"));
    if (TxtOfflineMFValue)
        TxtOfflineMFValue->SetText(Lan::Marked("寻宝效率：$val$", "$val$", std::to_string(TreasureEfficiency()) + "%"));
    // Without hunt data the player is shown zero points.
    RefrashOffTreasurePoints(hunt ? hunt->CurTreasurePoints : 0);
    const int gold = Parameter("躺赢寻宝_每分钟掉落金币");
    const int exp = Parameter("躺赢寻宝_每分钟掉落经验");
    // Kept without treasure lines, because RefrashOffTreasureInfo starts from this text for each
    // change of the choice and would otherwise pile up old lines. A configured rate below 1 falls
    // back to the default.
    mTempInfoStr = Lan::Marked("收益：$g$金币/分钟、$e$经验/分钟",
                               {{"$g$", gold < 1 ? kDefaultGold : gold}, {"$e$", exp < 1 ? kDefaultExp : exp}});
    std::string info = mTempInfoStr;
    if (hunt && hunt->TreasureDataDic)
        info += TreasureLines(OfflineTreasureData::ConvertDataToT(hunt->TreasureDataDic));
    if (TxtInfo) TxtInfo->SetText(info);
}

// Picks between the states of the screen. Without a hunt the start button shows; with one the
// award button does, and the countdown runs as long as the end time lies ahead.
void OfflineMainPanel::RefrashTimeShow() {
    // Reset first, so that a countdown from an earlier call does not go on when this one finds no
    // time left to show.
    mIsShowTime = false;
    mDescSec = 0;
    const OfflineTreasureData* hunt = Hunt();
    if (!hunt || !hunt->TreasureDataDic) {
        if (TxtTimes) TxtTimes->SetText("");
        if (ObjStartBtn) ObjStartBtn->SetActive(true);
        if (ObjGetAwardBtn) ObjGetAwardBtn->SetActive(false);
        return;
    }
    if (const auto end = QZBase::DateTime::Parse(hunt->EndTime); !end) {
        GameLogError("离线寻宝结束时间错误！！！");
    } else if (const QZBase::DateTime now = API().GetSvrTime(); now < *end) {
        // Part seconds are cut off: 59.9 seconds left start the countdown at 59.
        mDescSec = static_cast<int>(std::floor(QZBase::TotalSeconds(*end - now)));
        mIsShowTime = true;
        // The server's clock sets the starting value; from here on the local clock does the
        // ticking.
        mTime = Time::Now();
        ShowTime();
    }
    if (ObjStartBtn) ObjStartBtn->SetActive(false);
    // The award button is up during the countdown as well; Uix_OnGetOfflineAward turns down a
    // press that comes too early.
    if (ObjGetAwardBtn) ObjGetAwardBtn->SetActive(true);
}

void OfflineMainPanel::ShowTime() const {
    if (TxtTimes) TxtTimes->SetText(CountdownText(mDescSec));
}

void OfflineMainPanel::OnUpdate() {
    // Below, mTime moves on by exactly 1 instead of jumping to the present, so the part of a
    // second left over counts towards the next tick. After a stall of 3.5 seconds, the next three
    // frames each take one second off and 0.5 remains.
    if (!mIsShowTime || Time::Now() - mTime < 1) return;
    // A late frame catches up one second a frame.
    mTime += 1;
    --mDescSec;
    ShowTime();
    // The last tick clears the text in the same frame; the buttons need no change, since the award
    // button is showing already.
    if (mDescSec < 1) {
        mIsShowTime = false;
        if (TxtTimes) TxtTimes->SetText("");
    }
}

// Builds the groups from the table in one pass: a row joins the group of its name or opens a new
// one. A new group takes its sort value from the first row that names it, and later rows do not
// change it.
void OfflineMainPanel::InitOffTreasureData() {
    mAllGroups.clear();
    Tables().ForAllTable(TableDef::OfflineTreasure, [this](int id, const TabRow&) {
        const AlchemyGroupKindVO kind =
            GSDBAlchemyGroupKind::AnalyzeStr(CellText(Row(id, TABOfflineTreasure::GroupKind)));
        // A row without a group name has no place in the list and is left out.
        if (kind.Group.empty()) return;
        auto group = std::ranges::find(mAllGroups, kind.Group, &OffTreasureGroupData::GroupName);
        if (group == mAllGroups.end())
            group = mAllGroups.insert(mAllGroups.end(), {.GroupName = kind.Group, .SortValue = kind.GroupSort});
        group->OffTreasureList.push_back(
            {.Ikey = id,
             .SortValue = kind.Sort,
             .ShowName = Row(id, TABOfflineTreasure::ShowName),
             .Icon = Row(id, TABOfflineTreasure::Icon),
             .ShowLevel = kind.Level,
             .needValue = TableDef::GetTableInt(TableDef::OfflineTreasure, id, TABOfflineTreasure::NeedValue)});
    });
    // Stable sorting keeps the table's order among equal sort values, so cells reused by position
    // meet the same treasures again.
    for (auto& group : mAllGroups) std::ranges::stable_sort(group.OffTreasureList, OffTreasureData::Sort);
    std::ranges::stable_sort(mAllGroups, OffTreasureGroupData::Sort);
}

// Matches cells to groups by position: present children are reused, missing ones cloned and
// surplus ones hidden.
void OfflineMainPanel::OnRefrashShow() {
    std::vector<Ref<OfflineListCell>> reuse;
    GetComponentsInChildrenDirect(RTFCellRoot, reuse);
    mCellList.clear();
    mFirstOffListCell = nullptr;
    for (std::size_t index = 0; index < mAllGroups.size(); ++index) {
        Ref<OfflineListCell> cell = index < reuse.size() ? reuse[index] : nullptr;
        if (!cell && PrefabCell && RTFCellRoot) cell = Clone(*PrefabCell, RTFCellRoot);
        if (!cell) break;
        // Must be set before SetData, which ends by calling it. Those early layouts run on a
        // partly filled mCellList; the call after the loop gives the final height.
        cell->ActionOnLayout = {this, &OfflineMainPanel::OnLayout};
        cell->SetData(&mAllGroups[index]);
        // A reused cell may have been hidden earlier, and OnLayout passes over inactive cells.
        cell->Object().SetActive(true);
        mCellList.push_back(cell);
        if (index == 0) mFirstOffListCell = cell;
    }
    for (std::size_t index = mAllGroups.size(); index < reuse.size(); ++index) reuse[index]->Object().SetActive(false);
    OnLayout();
}

// Sums the heights of the active cells with a gap between neighbours: three cells of 100 give 300
// plus two gaps. The group cells call this whenever they change height.
void OfflineMainPanel::OnLayout() const {
    if (!RTFCellRoot) return;
    float height = 0;
    for (std::size_t index = 0; index < mCellList.size(); ++index) {
        const auto& cell = mCellList[index];
        if (!cell || !cell->Object().IsActive()) continue;
        height += cell->Object().Size().y;
        if (index + 1 < mCellList.size()) height += kGroupGap;
    }
    RTFCellRoot->SetHeight(height);
}

// Redraws the info, time and points for the present choice, before anything is sent to the server.
void OfflineMainPanel::RefrashOffTreasureInfo(const TreasureSelection& dic) const {
    std::string info = mTempInfoStr;
    for (const auto& [id, treasure] : dic) {
        if (treasure) info += TreasureLine(id, treasure->TreasureNums);
    }
    if (TxtInfo) TxtInfo->SetText(info);
    const TreasureSelectionSum sum = TreasureSelectionSum::Of(dic);
    if (TxtTimes) TxtTimes->SetText(SelectionTimeText(sum.Minutes));
    const OfflineTreasureData* hunt = Hunt();
    // A preview of what would be left. It is not held at zero: 10 points and a choice costing 12
    // show -2, and the start button's handler is what refuses it.
    RefrashOffTreasurePoints((hunt ? hunt->CurTreasurePoints : 0) - sum.Cost);
}

void OfflineMainPanel::RefrashOffTreasurePoints(int points) const {
    if (TxtPoints) TxtPoints->SetText(Lan::Marked("寻宝点数：$val$", "$val$", std::to_string(points)));
}

// Returns the buttons to the state before a hunt without rebuilding the rest of the panel.
void OfflineMainPanel::RefrashBtnShow() const {
    if (ObjStartBtn) ObjStartBtn->SetActive(true);
    if (ObjGetAwardBtn) ObjGetAwardBtn->SetActive(false);
}

// ---- A group

void OfflineListCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextGroupName, RTFArrow, PrefabItem, RTFItemRoot);
    HANDLERS(Uix_OnClickHead);
}

void OfflineListCell::SetData(const OffTreasureGroupData* group) {
    if (!group) {
        mGroupData.reset();
        return Object().SetActive(false);
    }
    // The cell keeps its own copy, so later changes to the panel's list do not reach it until
    // SetData runs again.
    mGroupData = *group;
    Lan::SetLanguageText(TextGroupName, group->GroupName);
    RefreshItemCells();
}

void OfflineListCell::Uix_OnClickHead() {
    IsShowContent = !IsShowContent;
    OnRefreshContentShow();
}

void OfflineListCell::OnRefreshContentShow() {
    if (RTFItemRoot) RTFItemRoot->SetActive(IsShowContent);
    if (RTFArrow) RTFArrow->SetLocalRotation(IsShowContent ? Vec3(0) : Vec3(0, 0, 90));
    // Besides filling or hiding the treasure cells, this resizes the group and has the panel lay
    // out again.
    RefreshItemCells();
}

void OfflineListCell::SetDefaultShow() {
    if (IsShowContent) return;
    IsShowContent = true;
    OnRefreshContentShow();
}

void OfflineListCell::RefreshItemCells() {
    std::vector<Ref<OfflineTreasureCell>> reuse;
    GetComponentsInChildrenDirect(RTFItemRoot, reuse);
    mOffTreasureCells.clear();
    std::size_t shown = 0;
    // A closed group skips the loop, so shown stays 0, every reused cell is hidden below and the
    // height shrinks to the head alone.
    if (IsShowContent && mGroupData) {
        for (const OffTreasureData& treasure : mGroupData->OffTreasureList) {
            Ref<OfflineTreasureCell> cell = shown < reuse.size() ? reuse[shown] : nullptr;
            if (!cell && PrefabItem && RTFItemRoot) cell = Clone(*PrefabItem, RTFItemRoot);
            if (!cell) break;
            cell->SetData(&treasure);
            cell->Object().SetActive(true);
            mOffTreasureCells.push_back(cell);
            ++shown;
        }
    }
    for (std::size_t index = shown; index < reuse.size(); ++index) reuse[index]->Object().SetActive(false);
    // Whole-number division rounded up: if a row held 4, then 5 cells would give (5 + 3) / 4 = 2
    // rows, and no cells give 0.
    const auto rows = static_cast<float>((shown + kPerRow - 1) / kPerRow);
    Object().SetHeight(kRowHeight * rows + kHeadHeight);
    // The panel adds up group heights, so it has to be told after this one has changed.
    ActionOnLayout();
}

// ---- A treasure

void OfflineTreasureCell::Declare(Fields& fields) {
    AlchemyPressShowTips::Declare(fields);
    FIELDS(ImgIcon, TextSelectNum, ShowName);
    HANDLERS(Uix_OnClickSelectThis);
}

// Shows the units being hunted while a hunt runs, otherwise the units chosen so far. Null data
// hides the cell.
void OfflineTreasureCell::SetData(const OffTreasureData* data) {
    if (!data) {
        mData.reset();
        return Object().SetActive(false);
    }
    mData = *data;
    if (ImgIcon) ImgIcon->SetSprite(API().IconMgr->GetComAtlasImg(data->Icon));
    Lan::SetLanguageText(ShowName, data->ShowName);
    // Cells are reused, so the count of an earlier showing must not carry over into the next tap.
    mSelectCount = 0;
    const auto units = [](int count) { return count == 0 ? std::string() : "x" + std::to_string(count); };
    if (HuntRuns()) {
        int hunted = 0;
        for (const SingleTreasureData& treasure :
             OfflineTreasureData::ConvertDataToT(OfflineMainPanel::Hunt()->TreasureDataDic)) {
            if (treasure.ID == data->Ikey) hunted = treasure.TreasureNums;
        }
        // A treasure that is not part of the hunt leaves hunted at 0, which units turns into an
        // empty text.
        if (TextSelectNum) TextSelectNum->SetText(units(hunted));
        return;
    }
    // The choice is read back from the screen's shared map, which is how a count survives closing
    // and reopening its group.
    const TreasureSelection& chosen = OfflineTreasureTipView::TempDic();
    if (const auto found = chosen.find(data->Ikey); found != chosen.end() && found->second) {
        mSelectCount = found->second->TreasureNums;
        if (TextSelectNum) TextSelectNum->SetText(units(mSelectCount));
    } else if (TextSelectNum) {
        TextSelectNum->SetText("");
    }
}

// Tells the player why a treasure cannot be picked: first too low an efficiency, then too many
// kinds.
bool OfflineTreasureCell::JudgeIsCanSelectCell() const {
    if (!mData) return false;
    if (OfflineMainPanel::TreasureEfficiency() < mData->needValue) {
        API().SysMessage_Green(Lan::Marked("需要寻宝效率达到#STR#%", "#STR#", mData->needValue));
        return false;
    }
    const int configured = Parameter("躺赢寻宝_选择寻宝内容上限");
    const int limit = configured < 1 ? kDefaultKinds : configured;
    const TreasureSelection& chosen = OfflineTreasureTipView::TempDic();
    // The limit is on kinds, not units. With a limit of 3 and three kinds chosen, a fourth is
    // refused, but a tap on one of the three still passes, so its count can rise or go back to
    // zero.
    if (std::ssize(chosen) < limit || chosen.contains(mData->Ikey)) return true;
    API().SysMessage_Green("寻宝种类已达上限");
    return false;
}

void OfflineTreasureCell::Uix_OnClickSelectThis() {
    if (!mData || HuntRuns() || !JudgeIsCanSelectCell()) return;
    // Each tap adds a unit, and reaching kMostUnits starts over from none: if it were 10, the
    // ninth tap would show x9 and the tenth clear the choice.
    if (++mSelectCount < kMostUnits) {
        if (TextSelectNum) TextSelectNum->SetText("x" + std::to_string(mSelectCount));
    } else {
        mSelectCount = 0;
        if (TextSelectNum) TextSelectNum->SetText("");
    }
    // The cell sends the same object with each tap. sTempDic holds it by pointer and so sees these
    // writes at once, while mSelectDic changes when the notification is handled.
    mSingleData->ID = mData->Ikey;
    mSingleData->TreasureNums = mSelectCount;
    API().NotifyMgr->Notify(NotifyKeys::OnOfflineTreasureTipViewSelectItem, mSingleData);
}

void OfflineTreasureCell::OnPointerClick(const PointerEvent&) {
    // A press that opened the tip is not also a tap.
    if (!TakeLongPress()) Uix_OnClickSelectThis();
}

void OfflineTreasureCell::OpenBagItemTipView(const PointerEvent* eventData) const {
    if (!eventData) return;
    // The tip follows the press in height alone; its x stays 0.
    const BagItemTipViewParams tip{.ItemPosition = Vec3(0, eventData->Position.y, 0),
                                   .OfflineTreasureID = MakeShowID()};
    API().ViewMgr->Open(ViewList::BagItemTipView, ViewParams::NotCloseOher(tip));
}

// ---- The screen

void OfflineTreasureTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel);
    HANDLERS(Uix_OnStartOfflineTreasure, Uix_OnGetOfflineAward, Uix_OnClickAddOfflinePoints, Uix_OnClickRuleTipBtn,
             Uix_OnCloseThisView);
}

void OfflineTreasureTipView::OnParams(const ViewParams&) {
    API().NotifyMgr->Reg(NotifyKeys::OnOfflineTreasureTipViewSelectItem,
                         {this, &OfflineTreasureTipView::OnOfflineTreasureTipViewSelectItem});
    API().NotifyMgr->Reg(NotifyKeys::OnOfflineTreasurePointsChange,
                         {this, &OfflineTreasureTipView::OnOfflineTreasurePointsChange});
    mSelectDic.Clear();
    // This map is static and outlives the screen, so it is emptied along with mSelectDic before
    // the cells read it; otherwise the choice of the last visit would show again.
    sTempDic.clear();
    const OfflineTreasureData* hunt = OfflineMainPanel::Hunt();
    if (!hunt) {
        // With no data yet the panel stays unfilled until the answer comes; the routine then sets
        // it up.
        API().StartRoutine(TryGetOffTreasureData());
        return;
    }
    const auto granted = QZBase::DateTime::Parse(hunt->LastGivePointTime);
    if (!granted) return;
    // On a day after the last grant the points are asked for anew. The panel is filled with the
    // present values meanwhile and once more when the answer arrives.
    if (!TableDef::IsSameDay(*granted, API().GetSvrTime())) API().StartRoutine(TryRefashOTreasurePoints());
    if (MainPanel) MainPanel->SetMainPanel();
}

// Takes back both registrations made in OnParams, with the same key and handler pairs.
void OfflineTreasureTipView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnOfflineTreasureTipViewSelectItem,
                           {this, &OfflineTreasureTipView::OnOfflineTreasureTipViewSelectItem});
    API().NotifyMgr->UnReg(NotifyKeys::OnOfflineTreasurePointsChange,
                           {this, &OfflineTreasureTipView::OnOfflineTreasurePointsChange});
}

void OfflineTreasureTipView::OnOfflineTreasureTipViewSelectItem(const NotifyParams& params) {
    const auto chosen = params.GetData<std::shared_ptr<SingleTreasureData>>();
    if (!chosen || !*chosen) return;
    const std::shared_ptr<SingleTreasureData>& treasure = *chosen;
    // Both maps must change together, as the request is made from mSelectDic but time and cost are
    // checked on sTempDic. A count of zero removes the treasure there, which frees its place under
    // the limit of kinds.
    if (treasure->TreasureNums != 0) {
        mSelectDic.Set(treasure->ID, *treasure);
        sTempDic[treasure->ID] = treasure;
    } else {
        mSelectDic.Set(treasure->ID, {});
        sTempDic.erase(treasure->ID);
    }
    if (MainPanel) MainPanel->RefrashOffTreasureInfo(sTempDic);
}

void OfflineTreasureTipView::OnOfflineTreasurePointsChange() {
    const OfflineTreasureData* hunt = OfflineMainPanel::Hunt();
    if (MainPanel)
        MainPanel->RefrashOffTreasurePoints((hunt ? hunt->CurTreasurePoints : 0) -
                                            TreasureSelectionSum::Of(sTempDic).Cost);
}

// Checks from the cheapest reason to the last, each with its own message, and calls the server
// when all have passed. A running hunt ends it silently.
void OfflineTreasureTipView::Uix_OnStartOfflineTreasure() {
    const OfflineTreasureData* hunt = OfflineMainPanel::Hunt();
    if (HuntRuns()) return;
    if (mSelectDic.Count() == 0) return API().SysMessage_Green("请选择寻宝内容");
    const int hours = Parameter("躺赢寻宝_最大寻宝时长");
    // The setting is in hours and the sum in minutes: 8 hours give a cap of 480. A choice of
    // exactly 480 minutes passes and 481 is refused.
    const int cap = hours < 1 ? kDefaultCapMinutes : 60 * hours;
    const TreasureSelectionSum sum = TreasureSelectionSum::Of(sTempDic);
    if (sum.Minutes > cap) return API().SysMessage_Green(Lan::Marked("时间上限$t$小时", "$t$", cap / 60));
    // Without hunt data the balance counts as 0, so a choice that costs anything is refused.
    if (sum.Cost > (hunt ? hunt->CurTreasurePoints : 0)) return API().SysMessage_Green("寻宝点数不足");
    API().StartRoutine(TryStartOfflineTreasure());
}

void OfflineTreasureTipView::Uix_OnGetOfflineAward() {
    const OfflineTreasureData* hunt = OfflineMainPanel::Hunt();
    const auto end = hunt ? QZBase::DateTime::Parse(hunt->EndTime) : std::nullopt;
    if (!end) return;
    // Measured on the server's clock, not the device's; the exact end time already passes.
    if (API().GetSvrTime() < *end) return API().SysMessage_Green("未到领取时间");
    API().StartRoutine(TryGetOfflineTreasureAward());
}

void OfflineTreasureTipView::Uix_OnClickAddOfflinePoints() {
    API().ViewMgr->Open(ViewList::AddOfflinePointsView, ViewParams::NotCloseOher());
}

void OfflineTreasureTipView::Uix_OnClickRuleTipBtn() { RuleTipsView::ShowRules("寻宝说明", "寻宝说明"); }

Routine OfflineTreasureTipView::TryGetOffTreasureData() {
    const Ref<OfflineTreasureTipView> self = this;
    bool came = false;
    co_await API().MyUser->OnTryGetOffTreasureData(
        [&came](const std::optional<OfflineTreasureData>& hunt) { came = hunt.has_value(); });
    // The callback noted merely that data came, since SetMainPanel reads it through Hunt(). The
    // screen may have gone during the wait, hence the check on self.
    if (self && came && MainPanel) MainPanel->SetMainPanel();
}

Routine OfflineTreasureTipView::TryRefashOTreasurePoints() {
    const Ref<OfflineTreasureTipView> self = this;
    bool came = false;
    co_await API().MyUser->OnCheckRefrashOTreasurePoints(
        [&came](const std::optional<OfflineTreasureData>& hunt) { came = hunt.has_value(); });
    if (self && came && MainPanel) MainPanel->SetMainPanel();
}

Routine OfflineTreasureTipView::TryStartOfflineTreasure() {
    const Ref<OfflineTreasureTipView> self = this;
    bool came = false;
    co_await API().MyUser->OnStartOfflineTreasure(
        mSelectDic, [&came](const std::optional<OfflineTreasureData>& hunt) { came = hunt.has_value(); });
    // The time row and the buttons are enough here: the chosen counts already stand in the cells,
    // and HuntRuns blocks further taps.
    if (self && came && MainPanel) MainPanel->RefrashTimeShow();
}

Routine OfflineTreasureTipView::TryGetOfflineTreasureAward() {
    const Ref<OfflineTreasureTipView> self = this;
    std::optional<AwardResultData> award;
    bool came = false;
    co_await API().MyUser->OnGetOfflineTreasureAward(
        [&](const std::optional<OfflineTreasureData>& hunt, const std::optional<AwardResultData>& got) {
            // Both parts are needed: without the award there is nothing to show, and the screen
            // then stays open as it was.
            came = hunt.has_value() && got.has_value();
            award = got;
        });
    if (!came) co_return;
    if (self && MainPanel) MainPanel->RefrashBtnShow();
    // Not tied to self: the award has been given by now, so its tip opens even if this screen went
    // away during the wait.
    API().ViewMgr->Open(ViewList::CommonAwardTipView, ViewParams::NotCloseOher(CommonAwardTipParams{
                                                          .TitleStr = Lan::Translated("放置寻宝"), .Awards = award}));
    API().ViewMgr->Close(ViewList::OfflineTreasureTipView, ViewParams::NotCloseOher());
}

}  // namespace QZ::Game
