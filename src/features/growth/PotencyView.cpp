/*
 * Shows the potency pages and their charts, and lets the player level up a chart or awaken a page.
 * The view registers for notices and has the panel build one list that joins the static tables
 * with what the player owns; a routine then binds that list to page boxes over several frames. A
 * tapped chart sends a notice, which the view passes to the panel to refresh texts, costs and
 * sizes. Level-ups and awakenings wait for a reply, write it into the same list and redraw only
 * what is still selected. The view compares snapshots of the player's data to decide whether to
 * clear the panel on opening.
 */
#include "features/growth/PotencyView.h"

#include <algorithm>
#include <cctype>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImageSpriteMonitor.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/records/MemoryStreamEx.h"
#include "platform/animation/Tween.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/growth/ConstellationStaticInfo.h"
#include "staticdata/growth/PotencyStaticInfo.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"
#include "ui/cells/QZCostItem.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(ChartItem);
REGISTER_COMPONENT(PotencyPageBox);
REGISTER_COMPONENT(PotencyScrollSetPage);
REGISTER_COMPONENT(PotencyViewMainPanel);
REGISTER_COMPONENT(PotencyView);

namespace {

constexpr float kBigScale = 1.2f;
constexpr float kScaleSeconds = 0.3f;
// SetPageBox binds this many page boxes, then waits for the end of the frame.
constexpr int kBoxesPerFrame = 3;
constexpr char kNoAttrRow[] = "未找到星魂属性表：";
// Opens a color tag that RaisedText has to close after the number.
constexpr char kUpArrow[] = " <color=#45f01a><sprite name=\"uparrow\">";

// The break goes in front of a line once there is text, so nothing trails the last one: "1" and
// "2" give "1\r\n2", and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

std::string LevelText(int level) { return Lan::Marked("$lv$级", "$lv$", level); }

// Two words of a language that spaces its words stay apart: "Spark Awakened Lv.1", but "火种觉醒1级".
std::string FollowedBy(std::string text, const std::string& after) {
    // The cast matters because isalnum is undefined for negative values, which the bytes of a
    // Chinese character become where char is signed.
    const auto isLetter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    if (!text.empty() && !after.empty() && isLetter(text.back()) && isLetter(after.front())) text += ' ';
    return text + after;
}

std::string ChartAttrSys(int chartId) {
    return TableDef::GetTableString(TableDef::PotencyChart, chartId, TABPotencyChart::AttrSys);
}

// The attribute set of a key; none for a missing row, and none with a log for a row without attributes.
struct AttrRow {
    // Set is null both for a missing row and for a row without attributes; Exists tells the two
    // apart.
    bool Exists = false;
    const ConstelltionAttrDB* Set = nullptr;
};

// The returned Set points into the static row and is not owned by the caller. The table is asked
// first, so a missing key returns quietly and only a row that exists without attributes is logged.
AttrRow Row(const std::string& key) {
    if (!Tables().HasTab(TableDef::ConstellationAttr, QZBase::StringEx::ToInt(key))) return {};
    const auto& set = ConstellationAttrStaticInfo::Get(key).ConstelltionAttrs;
    if (!set) GameLogError("{}{}", kNoAttrRow, key);
    return {.Exists = true, .Set = set ? &*set : nullptr};
}

std::string ValueText(const AttrData& entry) {
    return ALLAttrDef::AttrValueShow(entry.Percent, entry.AttrKind, entry.AttrValue);
}

// Each value with the arrow and what it adds to the current one at its place.
std::string RaisedText(const ConstelltionAttrDB& set, const std::vector<int>& current) {
    // Attributes are matched by position, not by kind. With current {100} and a set of 150 and 20,
    // the rises are 50 and 20: the second has no current value, so its whole value counts as the
    // rise. An empty current, as at level 0, does this for the entire set.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < set.AttrList.size(); ++i) {
        const AttrData& entry = set.AttrList[i];
        const int rise =
            i < current.size() && current[i] < entry.AttrValue ? entry.AttrValue - current[i] : entry.AttrValue;
        lines.push_back(ValueText(entry) + kUpArrow + ALLAttrDef::AttrValueShow(entry.Percent, entry.AttrKind, rise) +
                        "</color>");
    }
    return Joined(lines);
}

}  // namespace

// Falls back to 12 when the parameter is below 1; a cap of 0 would make a chart at level 0 count
// as full.
int PotencyChartCap() {
    const int cap = Tables().GetParameter<int>("潜能_命盘_最大等级");
    return cap < 1 ? 12 : cap;
}

// Takes two lookups: the page's row holds the name of a parameter, and that parameter holds the
// stages. A missing parameter gives an empty list, which callers take to mean that the page has no
// awakening.
std::vector<IntStringVO> PotencyAwakeStages(int pageId) {
    const std::string name = TableDef::GetTableString(TableDef::Potency, pageId, TABPotency::AwakeSys);
    return Tables().GetParameter<std::vector<IntStringVO>>(name).value_or(std::vector<IntStringVO>());
}

// Goes by list order alone and ignores the page's level. With stages A, B and C, nothing awakened
// gives A, A gives B, and C gives none; a name that is not in the list also gives none.
std::optional<IntStringVO> NextAwakeStage(const std::vector<IntStringVO>& stages, const std::string& awakened) {
    if (awakened.empty()) return stages.empty() ? std::nullopt : std::optional(stages.front());
    const auto at = std::ranges::find(stages, awakened, &IntStringVO::StrValue);
    if (at == stages.end() || at + 1 == stages.end()) return std::nullopt;
    return *(at + 1);
}

// Picks the last stage in the list whose required level is met, so the stages are expected in
// ascending order. With A at 3, B at 6 and C at 9, level 7 gives B even if A was never taken; it
// gives none when B is already awakened, and level 2 gives none at all.
std::optional<std::string> AwakenTarget(const std::vector<IntStringVO>& stages, int level,
                                        const std::string& awakened) {
    const IntStringVO* target = nullptr;
    for (const IntStringVO& stage : stages) {
        if (stage.Value <= level) target = &stage;
    }
    if (!target || target->StrValue == awakened) return std::nullopt;
    return target->StrValue;
}

// Walks the static table rather than the player's data, so pages and charts the player has not
// started are listed too. With null data no page counts as owned and the charts all stand at level
// 0.
std::vector<PotencyPageShowData> GetPotencyShowData(const UserPotencyData* data) {
    std::vector<PotencyPageShowData> pages;
    Tables().ForAllTable(TableDef::Potency, [&](int id, const TabRow&) {
        const PotencyStaticInfo& row = PotencyStaticInfo::Get(id);
        PotencyPageShowData page{.ID = id,
                                 .SortValue = row.SerialNum,
                                 .LinePath = TableDef::GetTableString(TableDef::Potency, id, TABPotency::Bg),
                                 .AwakeName = TableDef::GetTableString(TableDef::Potency, id, TABPotency::AwarkName)};
        const std::optional<PotencyPage> owned = data ? data->GetPotencyPage(id) : std::nullopt;
        if (owned) {
            page.AwakeSys = owned->AwarkenSys;
            page.Level = owned->Level;
        }
        // The static row decides which charts exist and where they sit; the player's data adds
        // only the level.
        for (const ChartSysAndPos& chart : row.PotencyChartList) {
            const int chartId = QZBase::StringEx::ToInt(chart.Sys);
            const auto item = owned ? owned->GetChartItemByID(chartId) : std::nullopt;
            page.ChartList.push_back(
                {.ID = chartId,
                 .Level = item ? item->Level : 0,
                 .ShowName = TableDef::GetTableString(TableDef::PotencyChart, chartId, TABPotencyChart::ShowName),
                 .PageIkey = id,
                 .PosX = chart.PosX,
                 .PosY = chart.PosY});
        }
        pages.push_back(std::move(page));
    });
    // A stable sort keeps pages with the same serial number in the order the table gave them.
    std::ranges::stable_sort(pages, {}, &PotencyPageShowData::SortValue);
    return pages;
}

// ---- A chart

void ChartItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextName, ImgIcon);
    HANDLERS(Uix_OnClickItem);
}

// Data is stored before the redraw because RefrashItem reads the name and level from it. The chart
// keeps its own copy, so a later change in the panel's list has to be copied in through
// RefrashChartItem.
void ChartItem::SetChartItem(const PotencyChartShowData& data) {
    Data = data;
    ChartID = data.ID;
    RefrashItem();
    SetAncPos({data.PosX, data.PosY});
}

void ChartItem::RefrashItem() {
    const std::string name = Lan::Translated(Data.ShowName);
    TextName->SetText(Data.Level > 0 ? LevelText(Data.Level) + " " + name : name);
    // With a cap of 12, level 0 takes potency_3, level 12 takes potency_2 and levels 1 to 11 take
    // potency_1.
    const std::string sprite =
        Data.Level == 0 ? "potency_3" : (Data.Level == PotencyChartCap() ? "potency_2" : "potency_1");
    ImgIcon->SetSprite(API().IconMgr->GetAtlasImg("potencyui", sprite));
}

// IsBig changes at once while the scaling runs on for its 0.3 seconds, so a second tap during the
// animation already finds the chart chosen.
void ChartItem::SetBig(bool big) {
    IsBig = big;
    platform::Tween::Scale(Object(), platform::Vec3(big ? kBigScale : 1.0f), kScaleSeconds);
}

// A chart that is already big ignores the tap, which avoids a needless refresh of the panel. The
// tapped chart grows by itself; the one chosen before shrinks when the notice reaches the panel
// and RefrashChartItemSelectState runs over the page.
void ChartItem::Uix_OnClickItem() {
    if (IsBig) return;
    SetBig(true);
    API().NotifyMgr->Notify(NotifyKeys::OnRefrashCurSelChart, "CData", Data);
}

// ---- A page

void PotencyPageBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgLine, RTFItemBox, ChartTemplate);
}

// PageID is what BoxOf searches by, so it must match the page now bound, also when the box is
// reused. The line picture is made almost transparent first, so that a reused box does not show
// the previous page's picture while the new one loads.
void PotencyPageBox::SetPotencyPageBox(const PotencyPageShowData& data) {
    PageID = data.ID;
    ImgLine->SetColor({1, 1, 1, 1.0f / 255});
    API().StartRoutine(SetLineBg("imgs/halfbody/" + data.LinePath));
    SetChartItem(data.ChartList);
}

// The path is taken by value because the routine outlives the call: a reference could dangle after
// the wait.
Routine PotencyPageBox::SetLineBg(std::string path) {
    const Ref<PotencyPageBox> self = this;
    if (path.empty()) co_return;
    if (path == mLastPath) co_return ImgLine->SetColor({1, 1, 1, 1});
    // Noted before the wait, so that a later request can outdate this one. If A is loading and B
    // is asked for, A arrives to find B here and is dropped.
    mLastPath = path;
    std::shared_ptr<Sprite> got;
    co_await LoadManager::AsyncLoadHalfBody(path, [&got](std::shared_ptr<Sprite> sprite) { got = std::move(sprite); });
    // The box may have been destroyed during the load, so self has to be tested before any member
    // is read.
    if (!self || path != mLastPath) co_return;
    if (!got) co_return ImgLine->SetColor({1, 1, 1, 1.0f / 255});
    ImageEx::SetHalfBodySprite(ImgLine, got);
    ImgLine->SetColor({1, 1, 1, 1});
    ImgLine->SetNativeSize();
}

// Reuses the charts already under the box and clones only the shortfall. With 8 cells and 6
// charts, the last two are hidden, not destroyed, and serve again for a longer page. mItems holds
// just the bound ones, so selecting and refreshing never touch a hidden cell.
void PotencyPageBox::SetChartItem(const std::vector<PotencyChartShowData>& list) {
    std::vector<Ref<SceneObject>> old = RTFItemBox->Children();
    // Children without a ChartItem are left out, since the loop below takes the component of each
    // remaining child without a test.
    std::erase_if(old, [](const auto& child) { return !child->template Get<ChartItem>(); });
    mItems.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Ref<ChartItem> item = i < old.size() ? old[i]->Get<ChartItem>() : Clone(*ChartTemplate, RTFItemBox);
        item->SetChartItem(list[i]);
        item->Object().SetActive(true);
        mItems.push_back(item);
    }
    for (std::size_t i = list.size(); i < old.size(); ++i) old[i]->SetActive(false);
}

// Sets the size of every chart on the page, which is how the earlier choice returns to normal.
void PotencyPageBox::RefrashChartItemSelectState(int chartId) const {
    for (const auto& item : mItems) item->SetBig(item->ChartID == chartId);
}

// Copies only the level, so the chart keeps its place and its selected size.
void PotencyPageBox::RefrashChartItem(const PotencyChartShowData& chart) const {
    for (const auto& item : mItems) {
        if (item->ChartID != chart.ID) continue;
        item->Data.Level = chart.Level;
        item->RefrashItem();
    }
}

void PotencyScrollSetPage::OnDragPageOver(const Ref<SceneObject>& cell) {
    QZScrollSetPage::OnDragPageOver(cell);
    // When IsChangePage says no, the action is skipped and the player's chosen chart stays chosen;
    // the action would replace it with the page's default.
    if (IsChangePage()) DragOverAction(CurSelBtnID());
}

// ---- The panel

void PotencyViewMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RTFPageParent, PageTemplate, TextChartShowName, TextAttrName, TextCurAttr, TextNextAttr, TextMaxAttr,
           RTFCostParent, CostTemplate, TextCost, TextAwakeName, TextCurAwakeAttr, TextNextAwakeAttr, TextTip,
           ScrollSetPage);
    HANDLERS(Uix_OnClickLevelUpBtn, Uix_OnClickAwakeBtn, Uix_OnClickLeftArrow, Uix_OnClickRightArrow);
}

// The pointer leads into mPotencyList and must not be kept across a wait, because the list can be
// replaced meanwhile. Null means there is no list or the index is out of range.
PotencyPageShowData* PotencyViewMainPanel::CurPage() {
    if (!mPotencyList || mCurPage < 0 || mCurPage >= static_cast<int>(mPotencyList->size())) return nullptr;
    return &(*mPotencyList)[mCurPage];
}

// Gives null while SetPageBox has not yet reached the page, so callers must test the result.
Ref<PotencyPageBox> PotencyViewMainPanel::BoxOf(int pageId) const {
    for (const auto& box : mPageBoxList) {
        if (box->PageID == pageId) return box;
    }
    return nullptr;
}

void PotencyViewMainPanel::SetMainPanelShow() {
    const auto& data = API().MyUser->PotencyData;
    // A list that is still held is reused with the levels written into it by earlier replies; a
    // new one is built only when there is none.
    if (!mPotencyList) mPotencyList = GetPotencyShowData(data ? &*data : nullptr);
    mChartMaxLevel = PotencyChartCap();
    API().StartRoutine(SetPageBox());
}

// Binds the pages in batches, then opens the first page below the cap. The scroll control is set
// up only after the last batch, as it needs the complete list of boxes.
Routine PotencyViewMainPanel::SetPageBox() {
    const Ref<PotencyViewMainPanel> self = this;
    mPageBoxList.clear();
    std::vector<Ref<SceneObject>> old = RTFPageParent->Children();
    std::erase_if(old, [](const auto& child) { return !child->template Get<PotencyPageBox>(); });
    mChartMaxLevel = PotencyChartCap();
    if (!mPotencyList) co_return;
    // A copy, because the member may be changed or reset while the routine waits between batches.
    const std::vector<PotencyPageShowData> pages = *mPotencyList;
    std::vector<Ref<SceneObject>> rects;
    int index = -1;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Ref<PotencyPageBox> box =
            i < old.size() ? old[i]->Get<PotencyPageBox>() : Clone(*PageTemplate, RTFPageParent);
        box->SetPotencyPageBox(pages[i]);
        box->Object().SetActive(true);
        mPageBoxList.push_back(box);
        rects.push_back(&box->Object());
        if (index < 0 && pages[i].Level < mChartMaxLevel) index = static_cast<int>(i);
        // With 7 pages it waits after the third and the sixth. The panel may be gone after a wait,
        // hence the test of self.
        if ((i + 1) % kBoxesPerFrame == 0) {
            co_await EndOfFrame{};
            if (!self) co_return;
        }
    }
    for (std::size_t i = pages.size(); i < old.size(); ++i) old[i]->SetActive(false);
    if (pages.empty()) co_return;
    // With every page at the cap, the last one is opened.
    if (index < 0) index = static_cast<int>(pages.size()) - 1;
    // Shifts the row left by whole page widths: index 2 with a width of 800 puts it at -1600.
    if (index != 0) RTFPageParent->SetAnchoredPosition({-(index * PageTemplate->Object().SizeDelta().x), 0});
    ScrollSetPage->PageBox->SetBtnActive(index, static_cast<int>(pages.size()) - 1);
    ScrollSetPage->InitPage(rects);
    ScrollSetPage->SetCurSelBtnId(index);
    ScrollSetPage->DragOverAction = {this, &PotencyViewMainPanel::DragOverRefrashCurData};
    // No drag has taken place yet, so the first selection is made by calling the handler directly.
    DragOverRefrashCurData(index);
}

// An index out of range leaves the current page as it was. The default chart is the first one
// below the cap: with a cap of 12 and levels 12, 12, 5 and 0 it is the third. A page already at
// the cap selects its first chart.
void PotencyViewMainPanel::DragOverRefrashCurData(int index) {
    if (mPotencyList && index >= 0 && index < static_cast<int>(mPotencyList->size())) mCurPage = index;
    if (PotencyPageShowData* page = CurPage(); page && !page->ChartList.empty()) {
        const PotencyChartShowData* chart = &page->ChartList.front();
        if (page->Level < mChartMaxLevel) {
            const auto below =
                std::ranges::find_if(page->ChartList, [&](const auto& each) { return each.Level < mChartMaxLevel; });
            if (below != page->ChartList.end()) chart = &*below;
        }
        OnlyRefrashCurChartData(*chart);
    }
    RefrashAwakeShow();
}

// Keeps a copy, not a pointer into the list, so the selection survives a change of the list. In
// return, a level-up has to write the new level into both.
void PotencyViewMainPanel::OnlyRefrashCurChartData(const PotencyChartShowData& data) {
    mCurChartData = data;
    if (const PotencyPageShowData* page = CurPage()) {
        if (const auto box = BoxOf(page->ID)) box->RefrashChartItemSelectState(data.ID);
    }
    RefrashSelectChartShow();
}

// Reads the attribute rows by key, stem plus level. For stem 7 at level 3 with a cap of 12 these
// are 7_3, 7_4 and 7_12. If a row is missing, it returns there and the texts not yet set stay as
// they were.
void PotencyViewMainPanel::RefrashSelectChartShow() {
    if (!mCurChartData) return;
    RefrashMaterial();
    const std::string stem = ChartAttrSys(mCurChartData->ID);
    const int level = mCurChartData->Level;
    const std::string name = Lan::Translated(mCurChartData->ShowName);
    std::vector<int> current;
    if (level >= 1) {
        const AttrRow now = Row(stem + "_" + std::to_string(level));
        if (!now.Exists || !now.Set) return;
        std::vector<std::string> values;
        for (const AttrData& entry : now.Set->AttrList) {
            values.push_back(ValueText(entry));
            current.push_back(entry.AttrValue);
        }
        TextAttrName->SetText(now.Set->GetAttrKindShow());
        TextCurAttr->SetText(Joined(values));
        TextChartShowName->SetText(LevelText(level) + " " + name);
        // At the cap there is no next row to read, so all three columns show the current values.
        if (level >= mChartMaxLevel) {
            TextNextAttr->SetText(TextCurAttr->GetText());
            TextMaxAttr->SetText(TextCurAttr->GetText());
            return;
        }
    }
    const AttrRow next = Row(stem + "_" + std::to_string(level + 1));
    if (!next.Exists || !next.Set) return;
    // Level 0 has no row of its own. The row of level 1 supplies the attribute names and their
    // number, with one "0" shown for each.
    if (level == 0) {
        std::vector<std::string> zeros(next.Set->AttrList.size(), "0");
        TextCurAttr->SetText(Joined(zeros));
        TextAttrName->SetText(next.Set->GetAttrKindShow());
        TextChartShowName->SetText(name);
    }
    TextNextAttr->SetText(RaisedText(*next.Set, current));
    // The rise to the cap is also measured from the current level, not from the next one: 100 now,
    // 150 next and 700 at the cap show rises of 50 and 600.
    const AttrRow top = Row(stem + "_" + std::to_string(mChartMaxLevel));
    if (!top.Exists || !top.Set) return;
    TextMaxAttr->SetText(RaisedText(*top.Set, current));
}

// Also runs when the bag changes, so it must cope with no chart being selected. The cost group is
// keyed by the level to be reached: a chart at level 3 reads the group ending in _4.
void PotencyViewMainPanel::RefrashMaterial() {
    if (!mCurChartData) return;
    std::string text = Lan::Translated("提升消耗：");
    const std::string cost = TableDef::GetTableString(TableDef::PotencyChart, mCurChartData->ID, TABPotencyChart::Cost);
    const auto& entries = ItemGroupStaticInfo::Get(cost + "_" + std::to_string(mCurChartData->Level + 1)).ItemList;
    std::vector<Ref<SceneObject>> cells = RTFCostParent->Children();
    std::erase_if(cells, [](const auto& child) { return !child->template Get<QZCostItem>(); });
    // Full level is recognised here by the lack of a cost group for the next level, not by the
    // cap.
    if (entries.empty()) {
        RTFCostParent->SetActive(false);
        TextCost->SetText(text + Lan::Translated("已满级"));
        return;
    }
    TextCost->SetText(text);
    RTFCostParent->SetActive(true);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ItemGroupVO& entry = entries[i];
        // Another kind is only logged; its cell is still bound and shown.
        if (entry.Kind != 1) GameLogError("潜能消耗不是物品：{}", entry.ID);
        const Ref<QZCostItem> cell =
            i < cells.size() ? cells[i]->Get<QZCostItem>() : Clone(*CostTemplate, RTFCostParent);
        cell->SetDataDropResult({static_cast<DropKind>(entry.Kind), entry.ID, entry.Count});
        cell->IsCanClick = true;
        cell->Object().SetActive(true);
    }
    for (std::size_t i = entries.size(); i < cells.size(); ++i) cells[i]->SetActive(false);
}

// Treats three cases: a page without stages or not yet awakened, an awakened page with a stage to
// follow, and one at its last stage. The first clears the next-stage text and the tip before
// looking further, so nothing of the previous page remains.
void PotencyViewMainPanel::RefrashAwakeShow() {
    const PotencyPageShowData* page = CurPage();
    if (!page) return;
    const std::string current = Lan::Translated("觉醒属性：");
    const std::string next = Lan::Translated("下一等级：");
    const auto show = [](const ConstelltionAttrDB& set) { return set.GetAttrShow(Lan::Translated("，")); };
    std::string awakeName = Lan::Translated(page->AwakeName);
    const std::vector<IntStringVO> stages = PotencyAwakeStages(page->ID);
    const auto tipFor = [](int level) { return Lan::Marked("所有等级达到%lv%级时可进行觉醒", "%lv%", level); };
    if (stages.empty() || page->AwakeSys.empty()) {
        TextAwakeName->SetText(awakeName);
        TextCurAwakeAttr->SetText(current + Lan::Translated("未觉醒"));
        TextNextAwakeAttr->SetText("");
        TextTip->SetText("");
        if (stages.empty()) return;
        const AttrRow first = Row(stages.front().StrValue);
        if (!first.Set) return;
        TextNextAwakeAttr->SetText(next + show(*first.Set));
        TextTip->SetText(tipFor(stages.front().Value));
        return;
    }
    // The shown level is the part after the last underscore: a key ending in _2 shows level 2, and
    // a part that is not a number shows 0.
    const std::vector<std::string> parts = Split(page->AwakeSys, "_");
    TextAwakeName->SetText(
        FollowedBy(awakeName, LevelText(parts.empty() ? 0 : platform::ParseInt(parts.back()).value_or(0))));
    if (const AttrRow now = Row(page->AwakeSys); now.Set) TextCurAwakeAttr->SetText(current + show(*now.Set));
    // The next stage is the one after the current in the list, whatever the page's level.
    if (const auto following = NextAwakeStage(stages, page->AwakeSys)) {
        const AttrRow row = Row(following->StrValue);
        TextNextAwakeAttr->SetText(row.Set ? next + show(*row.Set) : "");
        TextTip->SetText(tipFor(following->Value));
    } else {
        TextNextAwakeAttr->SetText("");
        TextTip->SetText(Lan::Translated("已满级"));
    }
}

void PotencyViewMainPanel::Uix_OnClickLevelUpBtn() {
    const float now = platform::Time::Now();
    // A negative time means no tap so far. The time is stored only after this test, so ignored
    // taps do not prolong the wait.
    if (mLastLevelUpClick >= 0 && now - mLastLevelUpClick < kInternalTime) return;
    mLastLevelUpClick = now;
    if (!mCurChartData) return;
    if (mCurChartData->Level < mChartMaxLevel) {
        API().StartRoutine(TryPotencyLevelUp());
    } else {
        API().SysMessage_Green(Lan::Translated("已达最大等级"));
    }
}

// The reply can arrive after the player has moved to another page or chart. The list is therefore
// updated by the ids noted beforehand, while the texts are redrawn only if the same chart is still
// selected. Without data in the reply, nothing changes.
Routine PotencyViewMainPanel::TryPotencyLevelUp() {
    const Ref<PotencyViewMainPanel> self = this;
    const PotencyPageShowData* page = CurPage();
    if (!page || !mCurChartData) co_return;
    const int pageId = page->ID;
    const int chartId = mCurChartData->ID;
    std::optional<UserPotencyData> got;
    co_await API().MyUser->OnPotencyChartItemUplevel(
        pageId, chartId, [&got](const std::optional<UserPotencyData>& data) { got = data; });
    if (!self || !got || !mPotencyList) co_return;
    const auto owned = got->GetPotencyPage(pageId);
    const auto chart = owned ? owned->GetChartItemByID(chartId) : std::nullopt;
    if (!chart) co_return;
    for (PotencyPageShowData& shown : *mPotencyList) {
        if (shown.ID != pageId) continue;
        // The page's own level is taken from the reply as well, since the awakening check depends
        // on it.
        shown.Level = owned->Level;
        for (PotencyChartShowData& each : shown.ChartList) {
            if (each.ID != chartId) continue;
            each.Level = chart->Level;
            if (const auto box = BoxOf(pageId)) box->RefrashChartItem(each);
        }
    }
    // Asked for again, because the pointer from before the wait may no longer be valid.
    const PotencyPageShowData* current = CurPage();
    if (current && current->ID == pageId && mCurChartData && mCurChartData->ID == chartId) {
        mCurChartData->Level = chart->Level;
        RefrashSelectChartShow();
        RefrashAwakeShow();
    }
}

void PotencyViewMainPanel::Uix_OnClickAwakeBtn() {
    const float now = platform::Time::Now();
    if (mLastAwakeClick >= 0 && now - mLastAwakeClick < kInternalTime) return;
    mLastAwakeClick = now;
    const PotencyPageShowData* page = CurPage();
    if (!page) return;
    const std::vector<IntStringVO> stages = PotencyAwakeStages(page->ID);
    if (stages.empty()) return;
    // Must come before the level check: at the last stage AwakenTarget also gives none, and the
    // player would be told that the level is too low.
    if (stages.back().StrValue == page->AwakeSys) return API().SysMessage_Green(Lan::Translated("觉醒已达最大等级"));
    if (!AwakenTarget(stages, page->Level, page->AwakeSys))
        return API().SysMessage_Green(Lan::Translated("未到觉醒等级"));
    API().StartRoutine(TryPotencyAwaken());
}

// Sends only the page id; the stage reached is read from the reply rather than from AwakenTarget.
// The list entry is updated even if the player has moved on, so the page is right when it is shown
// again.
Routine PotencyViewMainPanel::TryPotencyAwaken() {
    const Ref<PotencyViewMainPanel> self = this;
    const PotencyPageShowData* page = CurPage();
    if (!page || !mCurChartData) co_return;
    const int pageId = page->ID;
    std::optional<UserPotencyData> got;
    co_await API().MyUser->OnPotencyAwaken(pageId, [&got](const std::optional<UserPotencyData>& data) { got = data; });
    if (!self || !got || !mPotencyList) co_return;
    const auto owned = got->GetPotencyPage(pageId);
    if (!owned) co_return;
    const auto shown = std::ranges::find(*mPotencyList, pageId, &PotencyPageShowData::ID);
    if (shown != mPotencyList->end()) shown->AwakeSys = owned->AwarkenSys;
    if (const PotencyPageShowData* current = CurPage(); current && current->ID == pageId) RefrashAwakeShow();
}

void PotencyViewMainPanel::Uix_OnClickLeftArrow() { ScrollSetPage->ScrollToLeftContent(); }

void PotencyViewMainPanel::Uix_OnClickRightArrow() { ScrollSetPage->ScrollToRightContent(); }

// ---- The screen

void PotencyView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel);
    HANDLERS(Uix_Return, Uix_Rule);
}

void PotencyView::OnParams(const ViewParams&) {
    API().NotifyMgr->Reg(NotifyKeys::OnRefrashCurSelChart, {this, &PotencyView::OnRefrashCurSelChart});
    API().NotifyMgr->Reg(NotifyKeys::OnUserInfoUpdate, {this, &PotencyView::OnUserInfoUpdate});
    API().NotifyMgr->Reg(NotifyKeys::OnUserBagUpdate, {this, &PotencyView::OnUserBagUpdate});
    const auto& data = API().MyUser->PotencyData;
    const std::optional<platform::Bytes> now =
        data ? std::optional(QZBase::MemoryStreamEx::ConvertObjToBytes(*data)) : std::nullopt;
    // Compares the contents as bytes with the snapshot from the last hiding. Clearing has to come
    // before SetMainPanelShow, which keeps a list it already finds.
    if (now != mLastPotencyData) MainPanel->Clear();
    MainPanel->SetMainPanelShow();
    mIsOpenView = true;
}

// Takes off the same three registrations that OnParams makes. The snapshot is taken here, so
// changes made to the data while the screen was up do not count as new at the next opening.
void PotencyView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnRefrashCurSelChart, {this, &PotencyView::OnRefrashCurSelChart});
    API().NotifyMgr->UnReg(NotifyKeys::OnUserInfoUpdate, {this, &PotencyView::OnUserInfoUpdate});
    API().NotifyMgr->UnReg(NotifyKeys::OnUserBagUpdate, {this, &PotencyView::OnUserBagUpdate});
    // Hiding without an opening before it, or hiding twice, leaves the earlier snapshot alone.
    if (!std::exchange(mIsOpenView, false)) return;
    const auto& data = API().MyUser->PotencyData;
    mLastPotencyData = data ? std::optional(QZBase::MemoryStreamEx::ConvertObjToBytes(*data)) : std::nullopt;
}

void PotencyView::OnRefrashCurSelChart(const NotifyParams& params) {
    // A notice without chart data is ignored.
    if (const auto data = params.GetParams<PotencyChartShowData>("CData")) MainPanel->OnlyRefrashCurChartData(*data);
}

void PotencyView::OnUserInfoUpdate(const NotifyParams&) { MainPanel->Clear(); }

void PotencyView::OnUserBagUpdate(const NotifyParams& params) {
    // Only a change of bag 1 redraws the costs; a notice without the parameter does nothing.
    if (params.GetParams<int>("IBag") == 1) MainPanel->RefrashMaterial();
}

void PotencyView::Uix_Return() {
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("notchg")));
}

void PotencyView::Uix_Rule() { RuleTipsView::ShowRules("潜能说明", "潜能说明"); }

}  // namespace QZ::Game
