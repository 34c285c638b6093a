/*
 * Drives the three tabs of the rune screen and the lists, prices and cards they are built from.
 * Opening stores the parameters, registers three notifications and selects the first tab; each tab
 * change hands the companion found through the parameters to that tab's panel. A click on a rune
 * cell travels as a notification to the view, which passes the id to the active panel, and the OK
 * button later reads it from there. The OK routines only send requests through MyUserData. The
 * open tab is drawn again when the bag update notification arrives, and hiding undoes the
 * registrations.
 */
#include "features/companions/HelperRuneView.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/companions/RuneStaticInfo.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TabCell.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"
#include "ui/cells/QZBagItem.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {

REGISTER_COMPONENT(HelperRuneViewRuneCell);
REGISTER_COMPONENT(HelperRuneViewRuneList);
REGISTER_COMPONENT(HelperRuneViewItemCell);
REGISTER_COMPONENT(HelperRuneViewItemListUI);
REGISTER_COMPONENT(HelperRuneViewActivePanel);
REGISTER_COMPONENT(HelperRuneViewResetPanel);
REGISTER_COMPONENT(HelperRuneViewPickPanel);
REGISTER_COMPONENT(HelperRuneView);

namespace {

// Rows with any other number of cells are skipped, so a column added to the table empties the rune
// list until this count is raised with it.
constexpr std::size_t kRuneCells = 12;
constexpr Color kShort = Color::FromBytes(255, 0, 0);
constexpr Color kEnoughMaterial = Color::FromBytes(243, 241, 215);
constexpr Color kEnoughPrice = Color::FromBytes(222, 162, 49);
constexpr Vec2 kActiveCardAt{-350, 320};
constexpr Vec2 kCardAt{-95, 360};
constexpr float kCardScale = 1.2f;

// A rune record may exist with id 0, which counts as no rune. A true result also means that helper
// and helper->Rune can both be dereferenced.
bool CarriesRune(const std::shared_ptr<HelperItem>& helper) { return helper && helper->Rune && helper->Rune->RuneID; }

std::string RuneName(int runeId) {
    return Lan::Translated(Tables().GetTableString(TableDef::Rune, runeId, TABRune::ShowName));
}

std::string ColouredRuneName(int runeId) {
    return DEFQuality::MakeQualityColorStrEx(RuneStaticInfo::Get(runeId).Quality, RuneName(runeId));
}

// A missing or invalid stack counts as 0 owned, so callers can compare the result with a price
// without testing for null.
int Owned(int itemId) {
    const auto stack = API().MyUser->ItemBag.GetItemByItemID(itemId);
    return stack && stack->IsValid() ? stack->Count : 0;
}

}  // namespace

std::vector<RuneVO> RunesOfPart(int part) {
    std::vector<RuneVO> list;
    Tables().ForAllTable(
        TableDef::Rune,
        [&list, part](int id, const TabRow& row) {
            if (id == 0 || row.size() != kRuneCells) return;
            if (CellToInt(CellAt(row, TABRune::UsePart)) != part) return;
            const int sort = CellToInt(CellAt(row, TABRune::SortValue));
            if (sort < 0) return;
            list.push_back({.RuneID = id,
                            .Sort = sort,
                            .Quality = CellToInt(CellAt(row, TABRune::Quality)),
                            .ShowName = Lan::Translated(CellToString(CellAt(row, TABRune::ShowName)))});
        },
        true);
    // The sort is stable, so runes with the same SortValue keep the order in which the table was
    // walked. The first entry matters because it becomes the preselected rune.
    std::ranges::stable_sort(list, &RuneVO::SortList);
    return list;
}

std::string RuneMaterialCount(int needed, int owned, Color& color) {
    // Owning exactly the needed amount is enough: 5 needed and 5 owned gives 5/5 in the plain
    // colour, while 4 owned gives 5/4 in red.
    color = owned < needed ? kShort : kEnoughMaterial;
    return fmt::format("{}/{}", needed, owned);
}

Ref<QZHelperBagItem> ShowHelperCard(Ref<QZHelperBagItem>& card, SceneObject& parent, Vec2 at,
                                    const std::shared_ptr<HelperItem>& helper) {
    // The card belongs to the calling panel, which passes its own reference. Position and scale
    // are set once, at creation, and later calls only refill the card. If it cannot be created the
    // reference stays null and the next call tries again.
    if (!card) {
        card = API().LoadMgr->Instantiate<QZHelperBagItem>(Ref<SceneObject>(&parent));
        if (!card) return nullptr;
        card->Object().SetAnchoredPosition(at);
        card->Object().SetLocalScale(kCardScale);
        card->Object().SetActive(true);
    }
    card->SetData(helper);
    // Reset on each call, so a click handler bound to the card in the meantime does not survive a
    // refill.
    card->BindClick = {};
    return card;
}

// ---- The list of runes

void HelperRuneViewRuneCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextRune, ObjSel);
    HANDLERS(Uix_OnClickSwitchRune);
}

// Refilling a cell also clears its selection mark, so whoever refills cells has to have the mark
// set again through OnSetSelectedRune.
void HelperRuneViewRuneCell::SetRuneData(int runeid, const std::string& name, int quality) {
    mRuneID = runeid;
    TextRune->SetText(name);
    TextRune->SetColor(DEFQuality::GetQualityColor(quality));
    SetAsSel(false);
}

// The cell does not know its panel. The id goes out as a notification, and the view's handler
// gives it to the active panel.
void HelperRuneViewRuneCell::Uix_OnClickSwitchRune() {
    API().NotifyMgr->Notify(NotifyKeys::OnHelperRuneViewSelActiveRune, mRuneID);
}

void HelperRuneViewRuneList::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabCell, RTFListRoot);
}

// The cells are read from the scene each time instead of from a stored list, so clones made by an
// earlier refresh are found again. Children without the cell component are passed over.
std::vector<Ref<HelperRuneViewRuneCell>> HelperRuneViewRuneList::Cells() const {
    std::vector<Ref<HelperRuneViewRuneCell>> cells;
    for (const auto& child : RTFListRoot->Children())
        if (const auto cell = child->Get<HelperRuneViewRuneCell>()) cells.push_back(cell);
    return cells;
}

void HelperRuneViewRuneList::ClearShow() const {
    for (const auto& cell : Cells()) cell->SetShow(false);
}

// Part 0 hides the cells and forgets the part, so the next part is built even if it is the same as
// before. Asking for the current part returns early and keeps the cells as they are. The member is
// set before the routine starts, because RefreshList reads it only after waiting a frame.
void HelperRuneViewRuneList::SetHelperPart(int part) {
    if (part == 0) {
        ClearShow();
        mHelperPart = 0;
        return;
    }
    if (part == mHelperPart) return;
    mHelperPart = part;
    API().StartRoutine(RefreshList());
}

Routine HelperRuneViewRuneList::RefreshList() {
    // The routine outlives the call that started it, and the list may be destroyed during a wait.
    // self is therefore tested after each wait, before a member is touched.
    const Ref<HelperRuneViewRuneList> self = this;
    co_await NextFrame{};
    if (!self) co_return;
    mRuneList = RunesOfPart(mHelperPart);
    // Hides the cells of the previous list first. Those needed again are shown one by one below,
    // and the surplus simply stays hidden.
    ClearShow();
    std::vector<Ref<HelperRuneViewRuneCell>> cells = Cells();
    int first = 0;
    for (std::size_t i = 0; i < mRuneList.size(); ++i) {
        // Existing cells are used before new ones are cloned. With 5 cells and 7 runes, indices 0
        // to 4 are refilled and 5 and 6 are cloned. With 3 runes no clone is made and the last two
        // cells remain hidden.
        Ref<HelperRuneViewRuneCell> cell = i < cells.size() ? cells[i] : nullptr;
        if (!cell) {
            cell = Clone(*PrefabCell, RTFListRoot);
            cell->Object().SetName("RuneCell");
            cells.push_back(cell);
        }
        const RuneVO& rune = mRuneList[i];
        cell->SetRuneData(rune.RuneID, rune.ShowName, rune.Quality);
        cell->SetShow(true);
        if (i == 0) first = rune.RuneID;
        // One cell a frame.
        co_await NextFrame{};
        if (!self) co_return;
    }
    // Sent only after the cells are filled, since SetRuneData clears the marks and an earlier
    // selection would be lost. An empty list sends nothing.
    if (!mRuneList.empty()) API().NotifyMgr->Notify(NotifyKeys::OnHelperRuneViewSelActiveRune, first);
}

// An index outside the list, or any index into an empty one, gives 0, which OnSelectActiveRuneID
// treats as no rune.
int HelperRuneViewRuneList::GetRuneByIndex(int index) const {
    return index >= 0 && index < static_cast<int>(mRuneList.size()) ? mRuneList[index].RuneID : 0;
}

// Each cell is set, not just the chosen one, so the old mark goes as the new one appears. Passing
// 0 marks none of the filled cells, because RunesOfPart leaves out id 0.
void HelperRuneViewRuneList::OnSetSelectedRune(int runeid) const {
    for (const auto& cell : Cells()) cell->SetAsSel(cell->RuneID() == runeid);
}

// ---- Materials

void HelperRuneViewItemCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextCount);
}

// Makes the inner item cell once and does nothing on later calls. SetItem and SetItemNoBagCount do
// not create it and skip the icon when it is absent, so this has to run before them. The inner
// cell's own count is switched off because TextCount shows the amount.
void HelperRuneViewItemCell::CheckCreateItem() {
    if (mItemCell) return;
    mItemCell = API().LoadMgr->Instantiate<QZBagItem>(Ref<SceneObject>(&Object()));
    if (!mItemCell) return;
    mItemCell->Object().SetAnchoredPosition({0, 20});
    mItemCell->ShowItemCount = false;
}

void HelperRuneViewItemCell::SetItem(int kind, int itemid, int count) {
    // Only kind 1 can be drawn. Any other kind is logged, and the method returns before the text
    // or the icon changes.
    if (kind != 1) return LogError("不支持的物品类型:神符之语材料");
    Color color;
    TextCount->SetText(RuneMaterialCount(count, Owned(itemid), color));
    TextCount->SetColor(color);
    if (!mItemCell) return;
    mItemCell->IsCanClick = true;
    mItemCell->SetDataDropResult({DropKind::Item, itemid, count});
}

// Shows the bare amount in the colour of a covered material, whatever the bag holds. The removal
// tab gets this form by passing false for showbagcount.
void HelperRuneViewItemCell::SetItemNoBagCount(int kind, int itemid, int count) {
    if (kind != 1) return LogError("不支持的物品类型:神符之语材料");
    TextCount->SetText(std::to_string(count));
    TextCount->SetColor(kEnoughMaterial);
    if (!mItemCell) return;
    mItemCell->IsCanClick = true;
    mItemCell->SetDataDropResult({DropKind::Item, itemid, count});
}

void HelperRuneViewItemListUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabCell);
}

// Cells are pooled: one is cloned when its index is first needed and refilled from then on. Going
// from a rune with 4 materials to one with 2 refills cells 0 and 1 and hides 2 and 3. Rune 0 gives
// an empty list, which hides them all.
void HelperRuneViewItemListUI::SetItemsByRuneID(int runeid, bool showbagcount) {
    const std::vector<ItemGroupVO> entries =
        runeid != 0 ? RuneStaticInfo::Get(runeid).CostList : std::vector<ItemGroupVO>();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i >= mCells.size()) {
            const auto cell = Clone(*PrefabCell, Ref<SceneObject>(&Object()));
            cell->CheckCreateItem();
            mCells.push_back(cell);
        }
        const auto& cell = mCells[i];
        if (showbagcount)
            cell->SetItem(entries[i].Kind, entries[i].ID, entries[i].Count);
        else
            cell->SetItemNoBagCount(entries[i].Kind, entries[i].ID, entries[i].Count);
        cell->SetShow(true);
    }
    for (std::size_t i = entries.size(); i < mCells.size(); ++i) mCells[i]->SetShow(false);
}

// ---- Prices

void RunePriceShow::Hide() const {
    costItemCell->SetShow(false);
    ImgCostBK->Object().SetActive(false);
    ImgCost->Object().SetActive(false);
}

// Draws a price in one of two forms and hides the widgets of the other, since the panel uses the
// same widgets for whichever companion it shows. By item, the owned amount is the bag count of the
// id parsed from the string; by currency, it is the player's diamonds or gold. An empty item
// string or another currency has no icon and counts as 0 owned.
void RunePriceShow::Show(bool byItem, CurrencyType currency, const std::string& item, int count,
                         const Ref<Text>& text) const {
    int owned = 0;
    if (byItem) {
        ImgCostBK->Object().SetActive(false);
        ImgCost->Object().SetActive(false);
        costItemCell->SetShow(!item.empty());
        if (!item.empty()) {
            const int id = QZBase::StringEx::ToInt(item);
            costItemCell->ShowItemCount = false;
            costItemCell->IsCanClick = true;
            costItemCell->SetDataDropResult({DropKind::Item, id, count});
            owned = Owned(id);
        }
    } else {
        costItemCell->SetShow(false);
        ImgCostBK->Object().SetActive(true);
        const MyUserData& user = *API().MyUser;
        if (currency == CurrencyType::Diamonds || currency == CurrencyType::Gold) {
            ImgCost->SetSprite(API().IconMgr->GetComAtlasImg(currency == CurrencyType::Diamonds ? "itemicon:ts0003"
                                                                                                : "itemicon:ts0002"));
            ImgCost->Object().SetActive(true);
            owned = currency == CurrencyType::Diamonds ? user.CurDiamond : user.CurGold;
        } else {
            ImgCost->Object().SetActive(false);
        }
    }
    text->SetText(fmt::format("{}/{}", count, owned));
    // A price of 100 with 80 owned reads 100/80 in red. From 100 owned upward it takes the price
    // colour.
    text->SetColor(owned < count ? kShort : kEnoughPrice);
}

// ---- The active tab

void HelperRuneViewActivePanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(CostListBox, RuneListBox, TextRuneName, TextAttr, TextCurRuneName, TextCurRuneAttr);
    HANDLERS(Uix_OnActiveRune);
}

// The temporary record has nothing but the id filled in, so the text describes the rune itself and
// not the values some companion has rolled.
std::string HelperRuneViewActivePanel::MakeRuneAttrShow(int runeid) {
    return HelperRuneInfo{.RuneID = runeid}.MakeRuneAttrRangeShow();
}

void HelperRuneViewActivePanel::SetShowAsNull() {
    // Part 0 also makes the list forget its last part, so the next companion gets a rebuilt list
    // even when the part is the same.
    RuneListBox->SetHelperPart(0);
    for (const auto& text : {TextRuneName, TextAttr, TextCurRuneName, TextCurRuneAttr}) text->SetText("");
}

void HelperRuneViewActivePanel::SetHelperItem(const std::shared_ptr<HelperItem>& helper) {
    mHItem = helper;
    mCurSelectedRuneID = 0;
    if (!helper) return SetShowAsNull();
    RuneListBox->SetHelperPart(Tables().GetTableInt(TableDef::HELPER, helper->HelperID, TABHelper::Parts));
    OnSelectActiveRuneID(0);
    // When the part is unchanged, SetHelperPart builds nothing and sends no notification, so the
    // first rune has to be selected here. For a new part the selection follows from the
    // notification at the end of RefreshList.
    SelectRuneByIndex(0);
    ShowHelperCard(CurShowHelperItem, Object(), kActiveCardAt, helper);
    // A record with rune id 0 keeps the label and leaves the name after it empty. No record at all
    // blanks both lines.
    if (helper->Rune) {
        TextCurRuneName->SetText(Lan::Marked("当前铭文：$name$", "$name$",
                                             helper->Rune->RuneID ? ColouredRuneName(helper->Rune->RuneID) : ""));
        TextCurRuneAttr->SetText(helper->Rune->MakeRuneAttrShow());
        RuneListBox->OnSetSelectedRune(helper->Rune->RuneID);
    } else {
        TextCurRuneName->SetText("");
        TextCurRuneAttr->SetText("");
    }
}

// Keeps the stored id, both texts, the mark in the list and the material cells in step. An id of 0
// blanks the texts, clears the mark and hides the materials. The OK button gets the id through
// CurSelRuneID.
void HelperRuneViewActivePanel::OnSelectActiveRuneID(int runeid) {
    mCurSelectedRuneID = runeid;
    TextRuneName->SetText(runeid ? ColouredRuneName(runeid) : "");
    TextAttr->SetText(runeid ? MakeRuneAttrShow(runeid) : "");
    RuneListBox->OnSetSelectedRune(runeid);
    CostListBox->SetItemsByRuneID(runeid, true);
}

// ---- The re-roll tab

void HelperRuneViewResetPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(TextRuneName, TextAttrRandom, TextAttrCur, TextCostAmount, ImgCost, ImgCostBK, costItemCell);
}

void HelperRuneViewResetPanel::SetShowAsNull() const {
    RunePriceShow{costItemCell, ImgCost, ImgCostBK}.Hide();
    TextRuneName->SetText(Lan::Translated("尚未激活铭文"));
    for (const auto& text : {TextAttrRandom, TextAttrCur, TextCostAmount}) text->SetText("");
}

void HelperRuneViewResetPanel::SetHelperItem(const std::shared_ptr<HelperItem>& helper) {
    mHItem = helper;
    if (!helper) return SetShowAsNull();
    // The card is drawn before the rune is checked, so a companion without a rune still appears
    // beside the text saying that none is active.
    ShowHelperCard(CurShowHelperItem, Object(), kCardAt, helper);
    if (!CarriesRune(helper)) return SetShowAsNull();
    const int runeId = helper->Rune->RuneID;
    TextRuneName->SetText(Lan::Marked("铭文：$Name$ 属性范围", "$Name$", ColouredRuneName(runeId)));
    const RuneStaticInfo& rune = RuneStaticInfo::Get(runeId);
    RunePriceShow{costItemCell, ImgCost, ImgCostBK}.Show(rune.ResetIsItemCostRequired, rune.ResetCurrency,
                                                         rune.ResetCostItemName, rune.ResetCurrencyCount,
                                                         TextCostAmount);
    // The current line shows the values this companion has, and the random line the range a
    // re-roll draws from, both built from the same rune record.
    TextAttrCur->SetText(helper->Rune->MakeRuneAttrShow());
    TextAttrRandom->SetText(helper->Rune->MakeRuneAttrRangeShow());
}

// ---- The removal tab

void HelperRuneViewPickPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(CostListBox, TextCost, ImgCost, ImgCostBK, costItemCell);
    HANDLERS(Uix_OnPickUpRune);
}

void HelperRuneViewPickPanel::SetShowAsNull() const {
    RunePriceShow{costItemCell, ImgCost, ImgCostBK}.Hide();
    TextCost->SetText("");
}

void HelperRuneViewPickPanel::SetHelperItem(const std::shared_ptr<HelperItem>& helper) {
    mHItem = helper;
    if (!helper) return SetShowAsNull();
    // Filled before the rune check on purpose: id 0 hides the cells, so a companion without a rune
    // does not keep the materials of the one shown before. SetShowAsNull clears only the price.
    CostListBox->SetItemsByRuneID(helper->Rune ? helper->Rune->RuneID : 0, false);
    ShowHelperCard(CurShowHelperItem, Object(), kCardAt, helper);
    if (!CarriesRune(helper)) return SetShowAsNull();
    const RuneStaticInfo& rune = RuneStaticInfo::Get(helper->Rune->RuneID);
    RunePriceShow{costItemCell, ImgCost, ImgCostBK}.Show(rune.PickIsItemCostRequired, rune.PickCurrency,
                                                         rune.PickCostItemName, rune.PickCurrencyCount, TextCost);
}

// ---- The screen

void HelperRuneView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(ActivePanel, ResetPanel, PickPanel, TextOKBtn, TabBox, RTFWenShenEff, costParentObj);
    HANDLERS(Uix_OnClickOKBtn, Uix_OnReturnToHelperBag);
}

// Without parameters nothing is registered and no tab is selected.
void HelperRuneView::OnParams(const ViewParams& vp) {
    const auto* params = vp.GetData<HelperRuneViewParams>();
    if (!params) return;
    // Kept as a copy, since the tabs and the OK routines need the parameters after this call has
    // returned.
    mViewParams = *params;
    API().NotifyMgr->Reg(NotifyKeys::OnHelperRuneViewSelActiveRune,
                         {this, &HelperRuneView::OnHelperRuneViewSelActiveRune});
    API().NotifyMgr->Reg(NotifyKeys::OnHelperBagUpdate, {this, &HelperRuneView::OnHelperBagUpdate});
    API().NotifyMgr->Reg(NotifyKeys::OnHelperRuneViewUIEffect, {this, &HelperRuneView::OnHelperRuneViewUIEffect});
    // The tab box keeps the callback, so it captures a Ref and tests it before use instead of
    // relying on a bare this.
    const Ref<HelperRuneView> self = this;
    TabBox->OnTabChg = [self](const std::string& key) {
        if (self) self->OnTabChange(key);
    };
    // Comes last, because drawing the first tab goes through OnTabChg and reads mViewParams, and
    // both have to be set by then.
    TabBox->OnSelectByKey(Tab_1, true);
}

// Each UnReg names the same object and method as its Reg in OnParams. A notification added there
// needs its counterpart here, or the manager would go on holding a handler of a hidden view.
void HelperRuneView::OnHideParams(const ViewParams&) {
    DestroyEff();
    API().NotifyMgr->UnReg(NotifyKeys::OnHelperRuneViewSelActiveRune,
                           {this, &HelperRuneView::OnHelperRuneViewSelActiveRune});
    API().NotifyMgr->UnReg(NotifyKeys::OnHelperBagUpdate, {this, &HelperRuneView::OnHelperBagUpdate});
    API().NotifyMgr->UnReg(NotifyKeys::OnHelperRuneViewUIEffect, {this, &HelperRuneView::OnHelperRuneViewUIEffect});
    // These names have to match the effects chosen in OnHelperRuneViewUIEffect. An effect added
    // there should be listed here too, so that it is released with the screen.
    API().UIEffMgr->DestroyEffectAndPrefab({"wenshen", "wscz", "wsqc"});
}

void HelperRuneView::OnTabChange(const std::string& key) {
    if (key == Tab_1) return OnShowActivePanel();
    if (key == Tab_2) return OnShowResetPanel();
    if (key == Tab_3) return OnShowPickPanel();
}

void HelperRuneView::OnShowActivePanel() {
    // costParentObj is on for the two tabs that draw a RunePriceShow and off here, where the cost
    // is a list of materials.
    costParentObj->SetActive(false);
    ActivePanel->SetShow(true);
    if (mViewParams) ActivePanel->SetHelperItem(mViewParams->GetHItem());
    Lan::Show(TextOKBtn, "激 活");
}

void HelperRuneView::OnShowResetPanel() {
    costParentObj->SetActive(true);
    ResetPanel->SetShow(true);
    if (mViewParams) ResetPanel->SetHelperItem(mViewParams->GetHItem());
    Lan::Show(TextOKBtn, "重 置");
}

void HelperRuneView::OnShowPickPanel() {
    costParentObj->SetActive(true);
    PickPanel->SetShow(true);
    if (mViewParams) PickPanel->SetHelperItem(mViewParams->GetHItem());
    Lan::Show(TextOKBtn, "去 除");
}

// Only bag types 1 and 2 pass through; any other value, such as 3, becomes 0. The result tells
// only whether a companion was found, and the outputs are written in either case: without
// parameters the type is 0, the position -1 and the companion null.
bool HelperRuneView::GetParamData(int& bagtype, int& bagpos, std::shared_ptr<HelperItem>& helper) const {
    const int type = mViewParams ? static_cast<int>(mViewParams->CurType) : 0;
    bagtype = type == 1 || type == 2 ? type : 0;
    bagpos = mViewParams ? mViewParams->PosInBag : -1;
    helper = mViewParams ? mViewParams->GetHItem() : nullptr;
    return helper != nullptr;
}

// The tab keys differ from one another, so at most one routine starts per click, and an unknown
// key starts none.
void HelperRuneView::Uix_OnClickOKBtn() {
    const std::string key = TabBox->CurSelKey();
    if (key == Tab_1) API().StartRoutine(OnTryActiveRune());
    if (key == Tab_2) API().StartRoutine(OnTryResetRune());
    if (key == Tab_3) API().StartRoutine(OnTryPickRune());
}

Routine HelperRuneView::OnTryActiveRune() {
    int type = 0, pos = 0;
    // The routine holds its own shared_ptr, so the companion stays alive while the request is
    // awaited, even if the bag replaces its entry meanwhile.
    std::shared_ptr<HelperItem> helper;
    if (!GetParamData(type, pos, helper)) co_return;
    const int runeId = ActivePanel->CurSelRuneID();
    // The rune may be at most as high in quality as the companion. A rune of quality 4 on a
    // companion of quality 3 stops here with a message, while equal qualities go on to the
    // request.
    if (static_cast<int>(RuneStaticInfo::Get(runeId).Quality) > helper->Quality) {
        API().SysMessage_Red(Lan::Str("佣兵品质太低"));
        co_return;
    }
    co_await API().MyUser->OnActiveHelperRune(type, pos, helper->HelperID, runeId);
}

Routine HelperRuneView::OnTryResetRune() {
    int type = 0, pos = 0;
    std::shared_ptr<HelperItem> helper;
    if (!GetParamData(type, pos, helper)) co_return;
    // This check also protects the read of helper->Rune in the request below, as a companion may
    // have no rune record.
    if (!CarriesRune(helper)) {
        API().SysMessage_Red(Lan::Str("尚未激活铭文"));
        co_return;
    }
    co_await API().MyUser->OnRandomHelperRune(type, pos, helper->HelperID, helper->Rune->RuneID);
}

Routine HelperRuneView::OnTryPickRune() {
    int type = 0, pos = 0;
    std::shared_ptr<HelperItem> helper;
    if (!GetParamData(type, pos, helper)) co_return;
    // As for the re-roll, the request names the rune being carried, so without one there is
    // nothing to send.
    if (!CarriesRune(helper)) {
        API().SysMessage_Red(Lan::Str("尚未激活铭文"));
        co_return;
    }
    co_await API().MyUser->OnPickHelperRune(type, pos, helper->HelperID, helper->Rune->RuneID);
}

void HelperRuneView::OnHelperRuneViewSelActiveRune(const NotifyParams& params) {
    if (const auto rune = params.GetData<int>()) ActivePanel->OnSelectActiveRuneID(*rune);
}

// Selecting the current tab again runs its show method, which asks the parameters for the
// companion anew instead of using the pointer a panel kept.
void HelperRuneView::OnHelperBagUpdate(const NotifyParams&) { TabBox->OnSelectByKey(TabBox->CurSelKey(), true); }

// Turns the kind named in the notification into an effect to play. A missing or unknown kind
// leaves the name empty and nothing is loaded. After a re-roll the panel is filled again first, so
// the new values are on screen as the effect plays.
void HelperRuneView::OnHelperRuneViewUIEffect(const NotifyParams& params) {
    const std::string kind = params.GetParams<std::string>("kind").value_or("");
    std::string effect;
    if (kind == "active") effect = "wenshen";
    if (kind == "reset") {
        OnShowResetPanel();
        effect = "wscz";
    }
    if (kind == "pick") effect = "wsqc";
    if (effect.empty()) return;
    if (const auto shown = API().UIEffMgr->LoadEffect(effect, RTFWenShenEff, true, 1000))
        shown->Object().SetLocalPosition({-12, -273, 0});
}

void HelperRuneView::Uix_OnReturnToHelperBag() {
    // Copied to a local because opening the bag with CloseOther may close this view, and the
    // member could then be gone before the detail screen is opened on top of the bag.
    const std::optional<HelperRuneViewParams> params = mViewParams;
    API().ViewMgr->Open(ViewList::HelperBagView, ViewParams::CloseOther());
    if (params) API().ViewMgr->Open(ViewList::HelperItemTipsView, ViewParams::NotCloseOher(params->ToDetail()));
}

}  // namespace QZ::Game
