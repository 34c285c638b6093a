/*
 * Runs the recruitment screen: a draw page with two buttons and a detail page of featured
 * companions. On opening, the view notes where the player came from and has the draw page read
 * prices and key stacks for the button faces. A press starts a routine that checks today's
 * remaining draws and then leaves the draw to MyUserData. The detail page is filled at each press
 * of its button from a table parameter or a built-in list. The way back is kept in the player's
 * record, not in the view, and is cleared once used.
 */
#include "features/companions/GetHelperCardView.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "features/companions/DrawCardOverViewPanels.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/params/CompanionParams.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

REGISTER_COMPONENT(GetHelperCardViewPanelUI);
REGISTER_COMPONENT(GetHelperCardViewHelperItemUI);
REGISTER_COMPONENT(GetHelperCardViewTipPanelUI);
REGISTER_COMPONENT(GetHelperCardView);

namespace {

// The value of lastOpenHelpCardViewType that leads back to the shop; 0 leads back to the companion
// bag.
constexpr int kShopEntry = 1;

// Turns the item's system name into its number and counts that stack. A missing stack and an
// invalid one both count as 0.
int StackOf(std::string_view item) {
    const auto stack = API().MyUser->ItemBag.GetItemByItemID(QZBase::StringEx::ToInt(item));
    return stack && stack->IsValid() ? stack->Count : 0;
}

void ShowFace(const Ref<Text>& text, const Ref<SceneObject>& own, const Ref<SceneObject>& diamonds, bool owned,
              int price) {
    // An owned key shows a price of 1 and its own picture; otherwise the diamond price and
    // picture. The two pictures are switched as opposites, so they never show together.
    if (text) text->SetText(owned ? "1" : std::to_string(price));
    if (own) own->SetActive(owned);
    if (diamonds) diamonds->SetActive(!owned);
}

// Too few draws left today is told without asking the server.
bool DrawsLeft(int count) {
    // The whole batch must fit: with 9 draws left a single draw passes, but a ten-draw is refused
    // with the red message.
    if (API().MyUser->TodayCardLeftTimes >= count) return true;
    API().SysMessage_Red(Lan::Translated("今日剩余解救次数不足"));
    return false;
}

}  // namespace

// ---- The draw page

void GetHelperCardViewPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextResidueCount, TextOneBtn, TextTenBtn, ObjKey, ObjKeys, ObjDiamond, ObjDiamonds);
    OPTIONAL_FIELDS(TextDes);
    HANDLERS(Uix_OnClickSaveOne, Uix_OnClickSaveTen);
}

void GetHelperCardViewPanelUI::SetMainPanel() {
    const auto pool = Tables().GetParameter<STabParamShopPrizeDraw::Value>(kPool);
    // Without the pool's row the page keeps its former texts and faces.
    if (!pool) return;
    mSaveOneCostDiamond = Tables().GetParameter<int>("援助单抽抽卡消耗钻石");
    mSaveTenCostDiamond = Tables().GetParameter<int>("援助十抽抽卡消耗钻石");
    const int keys = StackOf("通用物品_抽卡_钥匙");
    const int keyStrings = StackOf("通用物品_抽卡_钥匙串");
    // Counts the single keys alone; key strings show up just on the face of the ten-draw button.
    if (TextResidueCount) TextResidueCount->SetText(Lan::Translated("剩余：") + std::to_string(keys));
    if (TextDes) Lan::Show(TextDes, pool->Des);
    SetSaveBtn(keys, keyStrings);
}

void GetHelperCardViewPanelUI::SetSaveBtn(int keyCount, int keyStringCount) {
    ShowFace(TextOneBtn, ObjKey, ObjDiamond, keyCount >= 1, mSaveOneCostDiamond);
    // The ten-draw looks at key strings only. With 12 single keys and no string, the first button
    // shows 1 and this one still shows its diamond price.
    ShowFace(TextTenBtn, ObjKeys, ObjDiamonds, keyStringCount >= 1, mSaveTenCostDiamond);
}

void GetHelperCardViewPanelUI::Uix_OnClickSaveOne() { API().StartRoutine(TryOnHelperPrizeDrawOne()); }

void GetHelperCardViewPanelUI::Uix_OnClickSaveTen() { API().StartRoutine(TryOnHelperPrizeDrawTen()); }

// Static, so the routine uses no member of the panel and does not depend on it while it waits for
// the server.
Routine GetHelperCardViewPanelUI::TryOnHelperPrizeDrawOne() {
    if (!DrawsLeft(1)) co_return;
    co_await API().MyUser->OnHelperPrizeDrawOne(std::string(kPool));
}

Routine GetHelperCardViewPanelUI::TryOnHelperPrizeDrawTen() {
    if (!DrawsLeft(10)) co_return;
    co_await API().MyUser->OnHelperPrizeDrawTen(std::string(kPool));
}

// ---- The featured companions

void GetHelperCardViewHelperItemUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextName);
}

void GetHelperCardViewHelperItemUI::SetCardItem(const std::shared_ptr<HelperItem>& item) {
    // The cell is made at the first fill and kept, so opening the detail page again refills it
    // instead of stacking another on top.
    if (!mHelperBagItem) mHelperBagItem = API().LoadMgr->Instantiate<QZHelperBagItem>(&Object());
    if (mHelperBagItem) {
        mHelperBagItem->SetData(item);
        // Blanked after SetData, so a level written by that fill does not stay: a featured
        // companion is an example, not one with a level of its own.
        if (mHelperBagItem->TextLevel) mHelperBagItem->TextLevel->SetText("");
    }
    Lan::SetLanguageText(TextName, TableDef::GetTableString(TableDef::HELPER, item->HelperID, TABHelper::ShowName));
}

void GetHelperCardViewTipPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RTFHelperRoot, GetHelperCardViewHelperItem);
}

// One to three names split by "|" are taken from the table. An empty text or four names and more
// fall back to the whole built-in list; the surplus is not just cut off.
std::vector<std::string> GetHelperCardViewTipPanelUI::FeaturedNames() {
    static const std::vector<std::string> kBuiltIn{"珍妮_技师", "珍妮_射手", "汉娜_神官"};
    const std::string text = Tables().GetParameter<std::string>(kFeatured).value_or("");
    if (text.empty()) return kBuiltIn;
    std::vector<std::string> parts = platform::Split(text, "|");
    if (parts.empty() || parts.size() > 3) return kBuiltIn;
    return parts;
}

void GetHelperCardViewTipPanelUI::GetAllChild(std::vector<Ref<SceneObject>>* list) const {
    if (!list || !RTFHelperRoot) return;
    for (const auto& child : RTFHelperRoot->OwnedChildren()) list->emplace_back(child.get());
}

void GetHelperCardViewTipPanelUI::InitHelperItem() {
    HelperList shown;
    for (const std::string& name : FeaturedNames()) {
        if (name.empty()) continue;
        // These items exist for display alone and carry no more than a kind and a quality; they do
        // not come from the player's bag.
        auto item = std::make_shared<HelperItem>();
        item->HelperID = QZBase::StringEx::ToInt(name);
        item->Quality = 6;
        shown.push_back(std::move(item));
    }
    // Taken before any cloning, so the indices below refer to the children present at the start.
    // Clones made now are found here at the next opening and used again.
    std::vector<Ref<SceneObject>> children;
    GetAllChild(&children);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Ref<SceneObject> cell;
        // Existing children are used first and the prefab is cloned for the rest: three names over
        // two children fill both and add one clone.
        if (i >= children.size()) {
            if (!GetHelperCardViewHelperItem) return;
            cell = GetHelperCardViewHelperItem->Clone(RTFHelperRoot);
        } else {
            cell = children[i];
        }
        if (!cell) return;
        cell->SetActive(true);
        if (const auto ui = cell->Get<GetHelperCardViewHelperItemUI>()) ui->SetCardItem(shown[i]);
    }
    // Hides what a longer list left behind: with two names and three children, the third goes
    // dark.
    for (std::size_t i = shown.size(); i < children.size(); ++i) {
        if (!children[i]) break;
        children[i]->SetActive(false);
    }
}

// ---- The screen

void GetHelperCardView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(GetHelperCardViewPanel, GetHelperCardViewTipPanel, MainPanel, DetailTipPanel);
    HANDLERS(Uix_OnClickDetailBtn, Uix_OnClickReturnBtn, Uix_OnClickRecordBtn, Uix_ClickReturnBtn);
}

void GetHelperCardView::OnParams(const ViewParams& vp) {
    // Opened without parameters, the screen keeps the way back that was noted before.
    if (const auto* params = vp.GetData<GetHelperCardViewParams>())
        API().MyUser->lastOpenHelpCardViewType = params->type;
    if (GetHelperCardViewPanel) GetHelperCardViewPanel->SetMainPanel();
}

void GetHelperCardView::OnHideParams(const ViewParams&) {
    // Sets the draw page up again on leaving, so a view closed on the detail page does not start
    // there next time.
    if (MainPanel) MainPanel->SetShow(true);
}

void GetHelperCardView::Uix_OnClickDetailBtn() {
    if (DetailTipPanel) DetailTipPanel->SetShow(true);
    if (GetHelperCardViewTipPanel) GetHelperCardViewTipPanel->SetDetailTipPanel();
}

void GetHelperCardView::Uix_OnClickReturnBtn() {
    if (MainPanel) MainPanel->SetShow(true);
}

void GetHelperCardView::Uix_OnClickRecordBtn() {
    API().ViewMgr->Open(ViewList::GetHelperCardRecordView, ViewParams::NotCloseOher());
}

// Leaves the screen, unlike Uix_OnClickReturnBtn, which goes back to the draw page within it.
void GetHelperCardView::Uix_ClickReturnBtn() {
    // A reference, so the reset at the end writes into the player's record. Values other than the
    // two below open nothing but are cleared as well.
    int& way = API().MyUser->lastOpenHelpCardViewType;
    if (way == kShopEntry) {
        API().ViewMgr->Open(ViewList::ShopView, ViewParams::CloseOther());
    } else if (way == 0) {
        API().ViewMgr->Open(ViewList::HelperBagView, ViewParams::CloseOther());
    }
    way = 0;
}

}  // namespace QZ::Game
