/*
 * Builds the suit pages of the formation and keeps their texts, cards and page buttons up to date.
 * BuildSuitBox reads the suit table once, sorts the pages and gives each suit a cell and a button;
 * later calls refresh what is there. The current page changes in two ways: SetSuitIndex scrolls to
 * a chosen page, while OnDragPageOver takes over the page that the scroll reports. Both run
 * RefreshBtnSelState, so the buttons follow the index. Membership is read from the user's records
 * at each refresh and not kept here.
 */
#include "features/companions/HelperEquipSuit.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/sound/AudioManager.h"
#include "features/companions/HelperEquipPartUI.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/animation/Tween.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "player/PlayerSuitWearer.h"
#include "staticdata/items/SuitStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TabCell.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/widgets/QZScrollPage.h"

namespace QZ::Game {

REGISTER_COMPONENT(HelperEquipSuitCell);
REGISTER_COMPONENT(HelperEquipSuitPageBtn);
REGISTER_COMPONENT(HelperEquipSuitPageBtnBox);

namespace {

constexpr char kSlideSound[] = "事件音效_07滑动_滑动切换音效";
constexpr float kButtonSpacing = 90;

}  // namespace

// ---- A suit page

void HelperEquipSuitCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabHelperItem, TextSuitName, TextSuitCenterPart, TextSuitLeftPart, TextSuitRightPart, TextSuitAttr,
           TFCellRoot);
}

// Fills row by row: name k goes to column k % 3, and the first six names bring a line break. Seven
// names a to g give a, d, g on the left, b, e in the centre and c, f on the right, with no break
// after g.
HelperEquipSuitCell::Columns HelperEquipSuitCell::SpreadNames(const std::vector<std::string>& names) {
    Columns columns;
    for (std::size_t k = 0; k < names.size(); ++k) {
        std::string& column = k % 3 == 0 ? columns.Left : k % 3 == 1 ? columns.Center : columns.Right;
        column += names[k];
        if (k <= 5) column += "\r\n";
    }
    return columns;
}

// The text is stored before the checks, so RefreshShow can repeat the call. An empty text, or a
// number without a row or data in the suit table, hides the page; the next call that finds a suit
// shows it again.
void HelperEquipSuitCell::SetSuit(const std::string& suitsys) {
    SuitSys = suitsys;
    const int key = QZBase::StringEx::ToInt(suitsys);
    if (suitsys.empty() || !Tables().HasTab(TableDef::SUIT, key)) return Clear();
    const SuitStaticInfo& suit = SuitStaticInfo::Get(key);
    if (!suit.HasData()) return Clear();
    const MyUserData& user = *API().MyUser;
    const PlayerSuitWearer wearer(user);
    TextSuitName->SetText(Lan::Marked("【$name$】($cur$/$tol$)", {{"$name$", Lan::Translated(suit.ShowName)},
                                                                  {"$cur$", suit.GetActiveSuitCount(wearer)},
                                                                  {"$tol$", suit.TolCount}}));
    const Columns columns = SpreadNames(suit.GetPartNameList(wearer));
    TextSuitLeftPart->SetText(columns.Left);
    TextSuitCenterPart->SetText(columns.Center);
    TextSuitRightPart->SetText(columns.Right);
    const int extra = user.EquipList.GetSuitSubCount().Helper;
    std::string lines;
    for (const std::string& line : suit.GetAllPartAttrList(wearer, extra, false)) {
        if (!lines.empty()) lines += "\r\n";
        lines += line;
    }
    TextSuitAttr->SetText(lines);
    SetSuitHelperItemShow(suit);
    Object().SetActive(true);
}

// Member ids come from the Parts cell, split at the bar. Empty parts and ids without a companion
// row are dropped, so 12||34 gives two members if both have rows.
void HelperEquipSuitCell::SetSuitHelperItemShow(const SuitStaticInfo& suit) const {
    std::vector<int> members;
    for (const std::string& part : Split(Tables().GetTableString(TableDef::SUIT, suit.IKey, TABSuit::Parts), "|")) {
        const int id = QZBase::StringEx::ToInt(part);
        if (!part.empty() && Tables().HasTab(TableDef::HELPER, id)) members.push_back(id);
    }
    if (members.empty()) return TFCellRoot->SetActive(false);
    TFCellRoot->SetActive(true);
    std::vector<Ref<HelperEquipCellUI>> cards;
    // Cards of an earlier call are used again before new ones are cloned, so repeated refreshes do
    // not pile up cards.
    for (const Ref<SceneObject>& child : TFCellRoot->Children()) {
        if (const auto card = child->Get<HelperEquipCellUI>()) cards.push_back(card);
    }
    while (cards.size() < members.size()) {
        const Ref<HelperEquipCellUI> card = Clone(*PrefabHelperItem, TFCellRoot);
        card->Object().SetName("Cell");
        card->Object().SetActive(true);
        cards.push_back(card);
    }
    const MyUserData& user = *API().MyUser;
    for (std::size_t i = 0; i < members.size(); ++i) {
        cards[i]->SetHelperItem(members[i], -1);
        cards[i]->SetSpecialState(user.IsHelperInEquip(members[i]) ? HelperEquipCellUI::SpecialShowKind::Normal
                                                                   : HelperEquipCellUI::SpecialShowKind::Black);
    }
}

// ---- A page button

void HelperEquipSuitPageBtn::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextBtn, ObjActive, ObjSel, RTFParent, ImgSuitIcon);
    HANDLERS(Uix_OnClickChgPage);
}

// Shows either the icon or the name: a suit id of 0 or an empty Icon cell leaves the text.
void HelperEquipSuitPageBtn::SetSuitIcon(const std::string& name, int suitId) const {
    const std::string icon = suitId == 0 ? "" : Tables().GetTableString(TableDef::SUIT, suitId, TABSuit::Icon);
    const bool text = icon.empty();
    if (!text) ImgSuitIcon->SetSprite(API().IconMgr->GetComAtlasImg(icon));
    ImgSuitIcon->Object().SetActive(!text);
    TextBtn->Object().SetActive(text);
    if (text) TextBtn->SetText(name);
}

// The count handed over is the last page index, not the number of pages; Uix_OnClickChgPage passes
// it on as such.
void HelperEquipSuitPageBtn::StBtnName(int btnid, const std::string& name, int suitId, int count) {
    BtnID = btnid;
    SetSuitIcon(name, suitId);
    allCount = count;
}

// The first test gives the least offset for a button, (id - 6) steps, the second the greatest, (id
// - 2) steps; between them the row stays. With last = 14, button 8 accepts 204 to 612: from x = 0
// the row goes to -204, from -714 to -612, and at -300 it rests.
std::optional<float> HelperEquipSuitPageBtn::SlideTarget(int id, int last, float x) {
    const float at = std::abs(x);
    if (id >= 7 && id < last) {
        const float s = static_cast<float>(id - 6) * kSlideStep;
        if (s - at > 0.1f) return -s;
    }
    // A button from 2 up that lies beyond last - 6 does not pull the row back: with last = 10,
    // button 5 leaves it where it is.
    if (id >= 2 && id <= last - 6) {
        const float s = static_cast<float>(id - 2) * kSlideStep;
        if (at - s > 0.1f) return -s;
        return std::nullopt;
    }
    if (id >= 7 && id < last) return std::nullopt;
    if (id <= 1 && at > 0.1f) return 0.f;
    return std::nullopt;
}

void HelperEquipSuitPageBtn::SetBtnSlideShow(int btnid, int lastIndex) const {
    if (!RTFParent || !RTFParent->IsActiveInTree()) return;
    const Vec2 at = RTFParent->AnchoredPosition();
    if (const auto target = SlideTarget(btnid, lastIndex, at.x))
        platform::Tween::MoveAnchored(*RTFParent, {*target, at.y}, kSlideSeconds);
}

void HelperEquipSuitPageBtn::Uix_OnClickChgPage() {
    API().NotifyMgr->Notify(NotifyKeys::OnHelperEquipPartChgBtnPage, BtnID);
    SetBtnSlideShow(BtnID, allCount);
}

void HelperEquipSuitPageBtnBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RTFBtnRoot, EquipBtn);
}

// ---- The formation's suit pages

void HelperEquipPartUI::BuildSuitBox() {
    // A filled page list marks the box as built, so further calls renew states without reading the
    // table again.
    if (!mSuitPageList.empty()) {
        RefreshBtnSelState();
        RefreshSuitState();
        return;
    }
    // Sort value -1 puts the slots page before suits sorted from 0 up. It has to get index 0,
    // since the code below and OnDragPageOver count suits from 1.
    mSuitPageList.push_back({.Index = 0, .SuitID = 0, .PageBtn = BtnEquip, .SortValue = -1});
    Tables().ForAllTable(TableDef::SUIT, [&](int key, const TabRow& row) {
        if (CellToInt(Game::CellAt(row, TABSuit::ShowKind)) != static_cast<int>(SuitShowKind::HelperSuit)) return;
        const int sort = CellToInt(Game::CellAt(row, TABSuit::SortVal));
        if (sort < 0) LogError("套装排序值不支持负数");
        mSuitPageList.push_back({.SuitID = key,
                                 .SKey = CellToString(Game::CellAt(row, TABSuit::SKey)),
                                 .SuitShowName = CellToString(Game::CellAt(row, TABSuit::ShowName)),
                                 .SortValue = sort});
    });
    // Stable, so suits of equal sort value keep the table's order. Indices are given out
    // afterwards because cells, buttons and positions follow them.
    std::ranges::stable_sort(mSuitPageList, &SuitPageData::SuitByIndex);
    mSuitPageCount = static_cast<int>(mSuitPageList.size());
    for (int i = 0; i < mSuitPageCount; ++i) mSuitPageList[i].Index = i;
    std::vector<Ref<HelperEquipSuitCell>> cells;
    for (const Ref<SceneObject>& child : RTFSuitBoxRoot->Children()) {
        if (const auto cell = child->Get<HelperEquipSuitCell>(); cell && cell != PrefabSuitBox) cells.push_back(cell);
    }
    std::vector<Ref<HelperEquipSuitPageBtn>> buttons;
    for (const Ref<SceneObject>& child : BtnBox->RTFBtnRoot->Children()) {
        if (const auto button = child->Get<HelperEquipSuitPageBtn>(); button && button != PrefabSuitBtn)
            buttons.push_back(button);
    }
    for (SuitPageData& page : mSuitPageList) {
        if (page.Index == 0) continue;
        // Cells start with page 1, buttons with page 0. For three suits, pages 1 to 3 take cells 0
        // to 2 and buttons 1 to 3.
        const int j = page.Index;
        Ref<HelperEquipSuitCell> cell = j - 1 < static_cast<int>(cells.size()) ? cells[j - 1] : nullptr;
        if (!cell) {
            cell = Clone(*PrefabSuitBox, RTFSuitBoxRoot);
            cell->Object().SetName("SuitCell");
            // Switched on before SetSuit, which may hide the cell again.
            cell->Object().SetActive(true);
        }
        page.SuitCell = cell;
        cell->SetSuit(page.SKey);
        Ref<HelperEquipSuitPageBtn> button = j < static_cast<int>(buttons.size()) ? buttons[j] : nullptr;
        if (!button) {
            button = Clone(*PrefabSuitBtn, BtnBox->RTFBtnRoot);
            button->Object().SetName("PageBtn");
            button->Object().SetActive(true);
        }
        page.PageBtn = button;
        button->Object().SetAnchoredPosition({static_cast<float>(page.Index) * kButtonSpacing, 0});
        button->StBtnName(page.Index, std::to_string(page.Index), page.SuitID, mSuitPageCount - 1);
    }
    // Leftovers are destroyed: with four pages, cells from index 3 and buttons from index 4.
    for (std::size_t i = std::max(mSuitPageCount - 1, 0); i < cells.size(); ++i) cells[i]->Object().DestroyNow();
    for (std::size_t i = mSuitPageCount; i < buttons.size(); ++i) buttons[i]->Object().DestroyNow();
    RefreshBtnSelState();
    RefreshSuitState();
}

// The index is set first, since the scroll and the buttons both read it.
void HelperEquipPartUI::SetSuitIndex(int index) {
    if (index == mSuitPageIndex) return;
    mSuitPageIndex = index;
    ScrollToCurSuitPage();
    RefreshBtnSelState();
}

void HelperEquipPartUI::ScrollToCurSuitPage() const {
    // The slots' page is the first of the scroll; `Helper2InfoRoot` holds the scroll.
    if (mSuitPageIndex == 0) return Scroll->ScrollToContent(helper2Grid->Parent());
    for (const SuitPageData& page : mSuitPageList) {
        if (page.Index == mSuitPageIndex && page.SuitCell) return Scroll->ScrollToContent(&page.SuitCell->Object());
    }
}

// A target that is no suit cell counts as the slots page, index 0. Unlike SetSuitIndex this starts
// no scroll of the pages; the row of buttons slides instead.
void HelperEquipPartUI::OnDragPageOver(const Ref<SceneObject>& target) {
    API().AudioMgr->PlayEffect(kSlideSound);
    int index = 0;
    for (std::size_t i = 1; i < mSuitPageList.size(); ++i) {
        const SuitPageData& page = mSuitPageList[i];
        if (!page.SuitCell || &page.SuitCell->Object() != target.Get()) continue;
        index = page.Index;
        if (index >= 1 && page.PageBtn) page.PageBtn->SetBtnSlideShow(index, mSuitPageCount - 1);
        break;
    }
    mSuitPageIndex = index;
    RefreshBtnSelState();
    // Set directly as well, because before BuildSuitBox the page list is empty and
    // RefreshBtnSelState reaches no button.
    BtnEquip->SetAsActive(index == 0);
    if (index == 0) BtnEquip->SetBtnSlideShow(0, mSuitPageCount - 1);
}

void HelperEquipPartUI::RefreshBtnSelState() const {
    for (const SuitPageData& page : mSuitPageList) {
        if (page.PageBtn) page.PageBtn->SetAsActive(page.Index == mSuitPageIndex);
    }
}

// The counts are gathered once and then asked for each page. The slots page, suit id 0, is not
// marked full and has no cell to redraw; for the others RefreshShow runs SetSuit anew.
void HelperEquipPartUI::RefreshSuitState() const {
    const MyUserData& user = *API().MyUser;
    UserAttrSuitCalcCache cache;
    cache.InitCount(&user.HelperEquip, &user.EquipList);
    cache.SetHelperSuitSubCount(user.EquipList.GetSuitSubCount().Helper);
    for (const SuitPageData& page : mSuitPageList) {
        if (page.PageBtn) page.PageBtn->SetAsSuitFull(page.SuitID != 0 && cache.IsSuitFull(page.SuitID));
        if (page.SuitCell) page.SuitCell->RefreshShow();
    }
}

// Renews without building: while the page list is empty it changes nothing.
void HelperEquipPartUI::RefreshSuitBox() const {
    RefreshBtnSelState();
    RefreshSuitState();
}

}  // namespace QZ::Game
