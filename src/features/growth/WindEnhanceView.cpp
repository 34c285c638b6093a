/*
 * Runs the screen where looks are browsed line by line, previewed, activated for items and worn.
 * Tab changes, cell clicks and bag pushes all end in the main panel's OnSelectCell, which keeps
 * the highlighted cell and redraws the attributes, the preview and the apply button from it. The
 * view's buttons read that same cell, ask for its state and then wear the look, open the
 * confirmation box or answer with a message. Wearing and activating run as routines on the
 * player's record. Handlers registered when the screen opens are removed when it hides.
 */
#include "features/growth/WindEnhanceView.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "staticdata/growth/EquipAdvancedStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/Followers.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {

REGISTER_COMPONENT(WindEnhanceView);

using namespace RideWindEnhanceViewUI;
using platform::ReplaceAll;
using Line = EquipAdvancedTreeType;

namespace {

constexpr char kPlainFrame[] = "1000";

// Read both ways: TabOf goes from a line to its key, OnTabBtnChange from a key to its line. A line
// that gets a tab needs its pair here, or a click on that tab changes nothing.
const std::pair<std::string_view, Line> kTabs[] = {{"tab_ride", Line::坐骑},
                                                   {"tab_wind", Line::翅膀},
                                                   {"tab_cloth", Line::时装},
                                                   {"tab_weapon", Line::时装武器},
                                                   {"tab_headFrame", Line::HeadFrama}};

std::string_view TabOf(Line line) {
    for (const auto& [tab, each] : kTabs) {
        if (each == line) return tab;
    }
    // The same line that OnParams falls back on.
    return "tab_weapon";
}

// The price of a node is the first entry of its cost list. The table is asked for the row first,
// so that an id without one gives no price, as an empty cost list does.
std::optional<ItemGroupVO> FirstCost(int treeid) {
    if (!Tables().HasTab(TableDef::EQUIPADVANCED, treeid)) return std::nullopt;
    const auto& costs = EquipAdvancedStaticInfo::Get(treeid).CostList;
    return costs.empty() ? std::nullopt : std::optional(costs.front());
}

// Has no check for a missing row; OpenSummit calls it only after FirstCost has found the node.
int EquipOfNode(int treeid) { return EquipAdvancedStaticInfo::Get(treeid).EquipID; }

}  // namespace

// For example, "headframeicon:1001" splits into two parts and gives "1001", while an empty record
// gives "1000".
std::string FrameSprite(std::string_view frame) {
    const auto parts = platform::Split(frame, ":");
    return parts.size() >= 2 ? parts[1] : std::string(kPlainFrame);
}

namespace RideWindEnhanceViewUI {

REGISTER_COMPONENT(WindEnhanceViewMainPanel);

void WindEnhanceViewMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextBtnApply, InfoBox, TreeBox, ScrollR, TabBox, AppearancePanel, ModelShow);
    HANDLERS(Uix_OnHideInfoBox);
}

void WindEnhanceViewMainPanel::OnWake() {
    QZVelk::OnWake();
    TabBox->OnTabChg = {this, &WindEnhanceViewMainPanel::OnTabBtnChange};
    // The tree box asks this panel which head frame is worn, and its frame refresh does nothing
    // until this pointer is set.
    TreeBox->mainPanel = this;
}

void WindEnhanceViewMainPanel::OnInit(Line line) {
    TabBox->OnSelectByKey(TabOf(line), true);
    // The cells have to be laid out before the worn one is looked up, because GetCurEquipCell
    // searches only the cells laid out.
    TreeBox->OnInit(line);
    mCurSelCell = TreeBox->GetCurEquipCell(line);
    OnSelectCell(mCurSelCell);
}

void WindEnhanceViewMainPanel::OnTabBtnChange(const std::string& tabkey) {
    // The effect belongs to the cell highlighted so far, so it goes before RefrashBoxShow puts
    // another cell in mCurSelCell.
    DestroyActiveEffect();
    for (const auto& [tab, line] : kTabs) {
        if (tab == tabkey) return RefrashBoxShow(line);
    }
}

void WindEnhanceViewMainPanel::RefrashBoxShow(Line etype) {
    // Picking a wings node announces that node's icon as the head frame without recording it.
    // Opening the frame line announces the recorded frame again.
    if (etype == Line::HeadFrama)
        API().NotifyMgr->Notify(NotifyKeys::OnSelectChangeHeadFrame, "HeadFrame", API().MyUser->HeadFrame);
    // Cells are laid out again only for another line. A refresh of the same line keeps the cells
    // in their places and only updates their marks in the next call.
    if (TreeBox->EquipTreeType != static_cast<int>(etype)) TreeBox->OnInit(etype);
    TreeBox->OnRefCellState(etype);
    mCurSelCell = TreeBox->GetCurEquipCell(etype);
    OnSelectCell(mCurSelCell);
    if (mCurSelCell) mCurSelCell->SetAsInUse(true);
    AppearancePanel->LoadPlayerModel();
    AppearancePanel->SetCameraShow(true);
    // Has to come last: LoadPlayerModel switches the heroine's picture on, and this switches it
    // off again when the node shows a model of its own.
    ShowPreviewOf(mCurSelCell ? mCurSelCell->EData() : nullptr);
}

void WindEnhanceViewMainPanel::OnSelectCell(const Ref<RideWindEnhanceItemCell>& cell) {
    // Stored before the check, so an empty cell clears the selection that the buttons act on,
    // while the texts and highlight stay as last drawn.
    mCurSelCell = cell;
    if (!cell) return;
    TreeBox->OnSelectCell(cell);
    InfoBox->SetAttrShow(cell->EData());
    const EnhanceItemCellData* data = cell->EData();
    ShowPreviewOf(data);
    if (!data) return;
    const TreeState state = NodeState(data->EType, data->IKey);
    // Listeners get the icon as a preview of what wearing these wings would bring; the player's
    // record is not touched here.
    if (data->EType == Line::翅膀)
        API().NotifyMgr->Notify(NotifyKeys::OnSelectChangeHeadFrame, "HeadFrame",
                                UserWindBag::GetWindEquipIcon(data->IKey));
    // The codes are those of GetFrameState: 1 in use, 2 owned, and 0 for a look still to be
    // activated. Head frames have no bag, so NodeState gives NoNode for them and their code comes
    // from the record instead.
    int button = 0;
    if (data->EType == Line::HeadFrama) {
        button = GetFrameState(std::to_string(data->IKey));
    } else if (state == TreeState::InUse) {
        button = 1;
    } else if (state == TreeState::Owned) {
        button = 2;
    }
    SetApplyBtnShow(button, *data);
}

void WindEnhanceViewMainPanel::ShowPreviewOf(const EnhanceItemCellData* data) const {
    // An empty model path means that the heroine herself is the preview. Exactly one of the two
    // pictures is wanted, so the role's is switched by the opposite of the model's.
    const bool model = data && !RideWindModelShow::ModelPath(*data).empty();
    if (model) {
        ModelShow->SetModelShow(data);
    } else {
        ModelShow->Clear();
        ModelShow->SetCameraShow(false);
    }
    if (AppearancePanel->RawImgRole) AppearancePanel->RawImgRole->Object().SetActive(!model);
}

void WindEnhanceViewMainPanel::SetApplyBtnShow(int state, const EnhanceItemCellData& edata) const {
    // A head frame is worn for nothing; a look without a price keeps the label it had.
    if (edata.EType != Line::HeadFrama && !FirstCost(edata.IKey)) return;
    // Only the label follows this code. A press on the button works the state out again, so the
    // two cannot drift apart through a stale code.
    const char* label = state == 2 ? "穿   戴" : state == 1 ? "穿戴中" : "激   活";
    TextBtnApply->SetText(Lan::Translated(label));
}

void WindEnhanceViewMainPanel::OnRefCellState(Line etype) {
    RefrashBoxShow(etype);
    OnSelectCell(mCurSelCell);
}

void WindEnhanceViewMainPanel::PlayActiveEffect() const {
    if (mCurSelCell) mCurSelCell->InitActiveEffect();
}

void WindEnhanceViewMainPanel::DestroyActiveEffect() const {
    if (mCurSelCell) mCurSelCell->DestroyActiveEff();
}

// Meant for when the frame line is laid out, which OnHeadFrameChange checks. A worn frame that
// matches none of the cells, such as one taken from wings, leaves no cell selected.
void WindEnhanceViewMainPanel::RefreshHeadFrameState() {
    TreeBox->RefreshHeadFrameState();
    mCurSelCell = TreeBox->GetCurEquipCell(Line::HeadFrama);
    if (mCurSelCell) OnSelectCell(mCurSelCell);
}

int WindEnhanceViewMainPanel::GetFrameState(const std::string& frame) {
    // Both sides are bare sprite names: node 1001 is in use when the record is
    // "headframeicon:1001". Any other frame counts as owned, never as locked.
    return frame == FrameSprite(API().MyUser->HeadFrame) ? 1 : 2;
}

}  // namespace RideWindEnhanceViewUI

// ---- The screen

void WindEnhanceView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, AppearancePanel, ObjSummit, TextDes, TextCost, UIAutoIcon, ImgPriceIcon);
    HANDLERS(Uix_OnApply, Uix_OnClickActiveBtn, Uix_OnClickCancelBtn, Uix_OnClickHelperBtn);
}

void WindEnhanceView::OnParams(const ViewParams& vp) {
    // Each handler registered here needs its counterpart in OnHideParams, or a hidden screen would
    // go on reacting.
    API().NotifyMgr->Reg(NotifyKeys::OnWindEnhanceViewClickItem, {this, &WindEnhanceView::OnWindEnhanceViewClickItem});
    API().NotifyMgr->Reg(NotifyKeys::OnUserBagUpdate, {this, &WindEnhanceView::OnUserBagUpdate});
    API().NotifyMgr->Reg(NotifyKeys::OnSelectChangeHeadFrame, {this, &WindEnhanceView::OnHeadFrameChange});
    // A box left open when the screen was last hidden would otherwise show again.
    ObjSummit->SetActive(false);
    const Line* line = vp.GetData<Line>();
    MainPanel->OnInit(line ? *line : Line::时装武器);
}

void WindEnhanceView::OnHideParams(const ViewParams&) {
    MainPanel->DestroyActiveEffect();
    DestroyEffOnViewClose();
    API().NotifyMgr->UnReg(NotifyKeys::OnWindEnhanceViewClickItem,
                           {this, &WindEnhanceView::OnWindEnhanceViewClickItem});
    API().NotifyMgr->UnReg(NotifyKeys::OnUserBagUpdate, {this, &WindEnhanceView::OnUserBagUpdate});
    API().NotifyMgr->UnReg(NotifyKeys::OnSelectChangeHeadFrame, {this, &WindEnhanceView::OnHeadFrameChange});
    // The camera rigs are only switched off here and kept for the next opening; their own
    // components destroy them.
    AppearancePanel->SetCameraShow(false);
    MainPanel->ModelShow->SetCameraShow(false);
}

// Null when nothing is highlighted or the cell holds no node. The pointer belongs to the cell, so
// the routines are given the id and the line by value instead.
const EnhanceItemCellData* WindEnhanceView::Highlighted() const {
    const Ref<RideWindEnhanceItemCell>& cell = MainPanel->CurSelCell();
    return cell ? cell->EData() : nullptr;
}

void WindEnhanceView::OnWindEnhanceViewClickItem(const NotifyParams& np) {
    const auto cell = np.GetParams<Ref<RideWindEnhanceItemCell>>("Value");
    // Three cases end here: no value was sent, the reference is empty, or the cell has no node.
    if (!cell || !*cell || !(*cell)->EData()) return;
    mEData = *(*cell)->EData();
    MainPanel->OnSelectCell(*cell);
    const int work = static_cast<int>(mEData->Work);
    // Work 0 fits every class. A look of another class can be selected and read about, but is not
    // put on the heroine.
    if (work == 0 || mEData->Work == API().MyUser->Work) AppearancePanel->RefreshSkelo(mEData->IKey, mEData->EType);
}

void WindEnhanceView::OnUserBagUpdate(const NotifyParams& np) {
    // A push marks a bag with the value 1, and only the lines of marked bags are refreshed.
    const std::pair<const char*, Line> keys[] = {
        {"WBag", Line::翅膀}, {"RBag", Line::坐骑}, {"MCBag", Line::时装}, {"MWBag", Line::时装武器}};
    for (const auto& [key, line] : keys) {
        if (np.GetParams<int>(key) == 1) MainPanel->OnRefCellState(line);
    }
}

// A frame set from here has no bag push: the head-frame line follows the record as the frame changes.
void WindEnhanceView::OnHeadFrameChange(const NotifyParams&) {
    // The frame refresh pairs cells with frames by position, so on another line it would mark
    // cells that are not frames.
    if (MainPanel->TreeBox->EquipTreeType == static_cast<int>(Line::HeadFrama)) MainPanel->RefreshHeadFrameState();
}

void WindEnhanceView::Uix_OnApply() {
    const EnhanceItemCellData* node = Highlighted();
    if (!node) return;
    if (static_cast<int>(node->Work) != 0 && node->Work != API().MyUser->Work)
        return API().SysMessage_Red("职业不匹配");
    // Frames leave here because they have no tree state: ActiveAllKindItem would get NoNode and do
    // nothing. The "headframeicon:" prefix lets FrameSprite find the id again.
    if (node->EType == Line::HeadFrama) {
        if (MainPanel->GetFrameState(std::to_string(node->IKey)) == 1)
            return API().SysMessage_Red(Lan::Translated("已穿戴"));
        API().StartRoutine(TrySetHeadFrameIcon("headframeicon:" + std::to_string(node->IKey)));
        return;
    }
    ActiveAllKindItem(NodeState(node->EType, node->IKey), node->IKey, node->EType);
}

// The state decides what a press means: owned looks are worn at once, and those that can be
// activated first ask for confirmation, with nothing spent yet.
void WindEnhanceView::ActiveAllKindItem(TreeState state, int treeid, Line line) {
    switch (state) {
        case TreeState::InUse:
            return API().SysMessage_Red(Lan::Translated("已穿戴"));
        case TreeState::Owned: {
            MyUserData& user = *API().MyUser;
            if (line == Line::坐骑) API().StartRoutine(user.OnUseRide(treeid));
            if (line == Line::时装) API().StartRoutine(user.OnUserModelCloth(treeid));
            if (line == Line::时装武器) API().StartRoutine(user.OnUserModelWeapon(treeid));
            if (line == Line::翅膀) {
                API().StartRoutine(user.OnUseWind(treeid));
                // Wings bring their icon as the head frame. This routine is started beside the one
                // above, not after it has finished.
                API().StartRoutine(TrySetHeadFrameIcon(UserWindBag::GetWindEquipIcon(treeid)));
            }
            return;
        }
        case TreeState::CanActivate:
            return OpenSummit(treeid);
        case TreeState::Locked:
            return API().SysMessage_Red(Lan::Translated("尚未满足激活条件"));
        case TreeState::NoNode:
            return;
    }
}

// A node without a price opens no box.
void WindEnhanceView::OpenSummit(int treeid) {
    const auto cost = FirstCost(treeid);
    if (!cost) return;
    TextCost->SetText(Lan::Marked("确定消耗 %n%", "%n%", cost->Count));
    if (const float width = TextCost->PreferredWidth(); width > 0)
        TextCost->Object().SetSize({width, TextCost->Object().Size().y});
    // Placed after the text and its width are set, since the price icon goes by the new width.
    UIAutoIcon->SetPosFollow();
    ImgPriceIcon->SetSprite(
        API().IconMgr->GetComAtlasImg(Tables().GetTableString(TableDef::ITEM, cost->ID, TABItem::Icon)));
    const std::string name =
        Lan::Translated(Tables().GetTableString(TableDef::EQUIP, EquipOfNode(treeid), TABEquip::ShowName));
    TextDes->SetText(Lan::Marked("激活%name%吗？", "%name%", name));
    ObjSummit->SetActive(true);
}

// Compares the first cost only. An item that is missing or no longer valid counts as 0 held, so
// with a price of 30 it fails; a node without a price fails too.
bool WindEnhanceView::JudgeItemIsEnough(int treeid) const {
    const auto cost = FirstCost(treeid);
    if (!cost) return false;
    const auto held = API().MyUser->ItemBag.GetItemByItemID(cost->ID);
    const int owned = held && held->IsValid() ? held->Count : 0;
    return owned >= cost->Count;
}

void WindEnhanceView::Uix_OnClickActiveBtn() {
    const EnhanceItemCellData* node = Highlighted();
    if (!node) return;
    if (node->EType == Line::HeadFrama) return ObjSummit->SetActive(false);
    // The price is checked at the confirming press, not when the box opens. With too few items the
    // box stays open under the message.
    if (!JudgeItemIsEnough(node->IKey)) return API().SysMessage_Red(Lan::Translated("材料不足"));
    API().StartRoutine(TryOnAvtive(node->IKey, node->EType, this));
    ObjSummit->SetActive(false);
}

void WindEnhanceView::Uix_OnClickCancelBtn() { ObjSummit->SetActive(false); }

// Outlives the screen; the effect plays only on a screen that is still there.
Routine WindEnhanceView::TryOnAvtive(int treeid, Line line, Ref<WindEnhanceView> view) {
    // Lives in the routine's frame, so the handler may write to it while an activation is awaited.
    // It stays false if no branch below matches the line, and then nothing more happens.
    bool activated = false;
    const Handler<bool> store = [&activated](bool done) { activated = done; };
    MyUserData& user = *API().MyUser;
    if (line == Line::坐骑) co_await user.OnActiveRide(treeid, store);
    if (line == Line::翅膀) co_await user.OnActiveWind(treeid, store);
    if (line == Line::时装) co_await user.OnActiveModelCloth(treeid, store);
    if (line == Line::时装武器) co_await user.OnActiveModelWeapon(treeid, store);
    if (!activated) co_return;
    if (view && view->IsShow) view->MainPanel->PlayActiveEffect();
    // Done even when the screen is gone, because the frame belongs to the player and not to the
    // view.
    if (line == Line::翅膀) API().StartRoutine(TrySetHeadFrameIcon(UserWindBag::GetWindEquipIcon(treeid)));
}

// The frame is taken by value, because the routine goes on after the caller's string is gone. The
// notification at the end is what makes an open frame line redraw.
Routine WindEnhanceView::TrySetHeadFrameIcon(std::string frame) {
    co_await API().MyUser->SetHeadFrame(frame, [frame](bool) {
        GameLog("头像框更换成功");
        API().NotifyMgr->Notify(NotifyKeys::OnSelectChangeHeadFrame, "HeadFrame", frame);
    });
}

void WindEnhanceView::DestroyEffOnViewClose() const {
    // Works by effect name, so it does not depend on which cell is highlighted when the screen
    // closes.
    API().UIEffMgr->DestroyEffect({"UI-03jinjei1", "UI-03jinjei2", "UI-03jinjei3", "UI-03jinjei4", "UI-03jinjei5"});
}

void WindEnhanceView::Uix_OnCloseThisView() {
    API().ViewMgr->Open(ViewList::RoleInfoView, ViewParams::CloseOther());
    // Wings that were only looked at have announced their icons as the head frame, so the main bar
    // is asked to refresh the head on leaving.
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewRefrashHeadShow);
}

void WindEnhanceView::Uix_OnClickHelperBtn() { RuleTipsView::ShowRules("外观说明", "外观说明"); }

}  // namespace QZ::Game
