/*
 * Runs the companion screen as a go-between: it listens to notifications while shown and passes
 * each to the formation part, the bag part or a tip window. Showing it registers the handlers,
 * resets the scroll and restores the remembered page, and hiding it unregisters the same handlers.
 * The page is remembered by the main view, not here, so it outlives this screen, and it is saved
 * before the companion map opens or when a notification asks for it.
 */
#include "features/companions/HelperBagView.h"

#include "app/GlobalAPI.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/params/CompanionParams.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(HelperBagView);

namespace {

constexpr char kBagError[] = "佣兵背包错误";

// Null when the main view does not exist or does not implement the interface, so callers have to
// test it. The cast itself accepts a null view.
KeepsHelperBagPage* PageKeeper() {
    return dynamic_cast<KeepsHelperBagPage*>(API().ViewMgr->TryGetView<BaseView>(ViewList::MainView).Get());
}

}  // namespace

void HelperBagView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(EquipPart, BagPart, RTFContent, ObjGetAwardTip);
    HANDLERS(Uix_OnOpenHelperAppreciateView);
}

// The events that the screen hears while it is shown.
const std::pair<const char*, void (HelperBagView::*)(const NotifyParams&)>* HelperBagView::Events(std::size_t& count) {
    // Registering and unregistering both walk this table, so the two cannot drift apart; a new
    // event needs only a new row. It is static because callers use the pointer after the return.
    static const std::pair<const char*, void (HelperBagView::*)(const NotifyParams&)> kEvents[] = {
        {NotifyKeys::OnHelperBagUpdate, &HelperBagView::OnHelperBagUpdate},
        {NotifyKeys::OnHelperBagClickBagItem, &HelperBagView::OnHelperBagClickBagItem},
        {NotifyKeys::OnHelperBagClickEquipItem, &HelperBagView::OnHelperBagClickEquipItem},
        {NotifyKeys::OnHelperEquipPartChgBtnPage, &HelperBagView::OnHelperEquipPartChgBtnPage},
        {NotifyKeys::OnHelperTipsClickForPet, &HelperBagView::OnHelperTipsClickForPet},
        {NotifyKeys::OnHelperBagSwitchBagKind, &HelperBagView::OnHelperBagSwitchBagKind},
        {NotifyKeys::OnNoviceGuideViewRevertScroll, &HelperBagView::OnNoviceGuideViewRevertScroll},
        {NotifyKeys::OnHelperBagRefrashAwardTip, &HelperBagView::OnHelperBagRefrashAwardTip},
        {NotifyKeys::OnUpdateUserAttr, &HelperBagView::OnUpdateUserAttr},
        {NotifyKeys::OnUserBagUpdate, &HelperBagView::OnUserBagUpdate},
        {NotifyKeys::OnSaveHelperBagIndex, &HelperBagView::OnSaveHelperBagIndex},
    };
    count = std::size(kEvents);
    return kEvents;
}

void HelperBagView::OnParams(const ViewParams&) {
    // The parameter can only switch destruction on; any other value leaves DestroyOnHide as it
    // was.
    if (Tables().GetParameter<int>("调试释放界面_HelperBagView") == 1) DestroyOnHide = true;
    // Walks the companion table once and keeps the result for later openings. An empty table gives
    // 0 and is counted again next time.
    if (mTotalHelperCount < 1) mTotalHelperCount = GetTotalHelperCount();
    NotifyManager& bus = *API().NotifyMgr;
    std::size_t count = 0;
    const auto* events = Events(count);
    // Handlers are in place before the tab selection below starts the bag's fill, so notifications
    // raised by that fill are heard.
    for (std::size_t i = 0; i < count; ++i) bus.Reg(events[i].first, {this, events[i].second});
    API().AudioMgr->PlayBackGround(kMusic);
    RevertContent();
    const KeepsHelperBagPage* keeper = PageKeeper();
    // Without a keeper the screen opens on page 1.
    BagPart->SetDefaultTabShow(keeper ? keeper->HelperBagPage() : 1);
    // This sets the spot from the formation alone, on or off. The bag's fill waits for the end of
    // the frame, so it comes later and can still light the spot for an unclaimed award in the bag.
    SetRedState();
    bus.Notify(NotifyKeys::OnSetMainSpecialBtnShow, "IsShow", false);
}

void HelperBagView::OnHideParams(const ViewParams&) {
    NotifyManager& bus = *API().NotifyMgr;
    std::size_t count = 0;
    const auto* events = Events(count);
    for (std::size_t i = 0; i < count; ++i) bus.UnReg(events[i].first, {this, events[i].second});
}

int HelperBagView::GetTotalHelperCount() {
    int count = 0;
    Tables().ForAllTable(TableDef::HELPER, [&count](int, const TabRow&) { ++count; });
    return count;
}

void HelperBagView::SetRedState() const { ObjGetAwardTip->SetActive(EquipPart->RefrashAwardTipShow()); }

void HelperBagView::RevertContent() const {
    // Only the vertical offset goes back to the top; the horizontal one is kept.
    const Vec2 at = RTFContent->AnchoredPosition();
    RTFContent->SetAnchoredPosition({at.x, 0});
}

void HelperBagView::SaveCurrentPage() const {
    if (KeepsHelperBagPage* keeper = PageKeeper()) keeper->SaveHelperBagPage(EquipPart->CurSelBtnID());
}

void HelperBagView::Uix_OnOpenHelperAppreciateView() {
    // Saved first, because opening the map closes the other views and this screen with them.
    SaveCurrentPage();
    API().ViewMgr->Open(ViewList::HelperMapView, ViewParams::CloseOther());
}

void HelperBagView::OnHelperBagUpdate(const NotifyParams& args) {
    if (!args) return;
    // The flags are independent, and one notification may carry several. If both HBag and PHEquip
    // are 1, the second refresh stops the first, so the list is still filled once.
    if (args.GetParams<int>("HBag") == 1) {
        BagPart->RefreshByKind("HBag");
        EquipPart->RefrashIntensityAnim();
    }
    if (args.GetParams<int>("HEquip") == 1) EquipPart->RefreshBag();
    if (args.GetParams<int>("PHEquip") == 1) BagPart->RefreshByKind("PHEquip");
}

void HelperBagView::OnHelperBagClickBagItem(const NotifyParams& args) {
    // The data is a bag position. A notification without one, an empty place or an invalid
    // companion ends quietly, while a bag without any places shows the player an error.
    const auto pos = args.GetData<int>();
    if (!pos) return;
    const UserHelperBag& bag = API().MyUser->HelperBag;
    if (bag.MaxCount() < 1) return API().SysMessage_Red(kBagError);
    const auto helper = bag.GetByPos(*pos);
    if (!helper || !helper->IsValid()) return;
    // The formation part is asked first. When it returns true it has taken the tap, and no tip
    // opens.
    if (EquipPart->OnHelperBagClick(*pos, helper)) return;
    API().ViewMgr->Open(ViewList::HelperItemTipsView,
                        ViewParams::NotCloseOher(HelperItemTipsViewParams{
                            .CurType = HelperItemTipsViewParams::Type::CurBagHelperItem, .PosInBag = *pos}));
}

void HelperBagView::OnHelperBagClickEquipItem(const NotifyParams& args) {
    // Here the number is a formation slot, not a bag position. It still travels in PosInBag, and
    // CurType tells the tip which of the two it is. An unknown slot is ignored, and an empty one
    // is only logged.
    const auto slot = args.GetData<int>();
    if (!slot) return;
    const HelperEquipPart* part = API().MyUser->HelperEquip.Item(*slot);
    if (!part) return;
    if (!part->HasData()) return GameLog("装备部位没有装备援助卡牌:{}", part->Part);
    API().ViewMgr->Open(ViewList::HelperItemTipsView,
                        ViewParams::NotCloseOher(HelperItemTipsViewParams{
                            .CurType = HelperItemTipsViewParams::Type::CurEquipHelperItem, .PosInBag = *slot}));
}

void HelperBagView::OnHelperEquipPartChgBtnPage(const NotifyParams& args) {
    if (const auto page = args.GetData<int>()) EquipPart->SetSuitIndex(*page);
}

void HelperBagView::OnHelperTipsClickForPet(const NotifyParams& args) {
    if (const auto id = args.GetData<int>()) EquipPart->OnHelperTipsClickForPet(*id);
}

void HelperBagView::OnHelperBagSwitchBagKind(const NotifyParams& args) {
    // Raised by page 3's pet-support box, which stays in sight while the bag lists the companions for its place.
    if (const auto kind = args.GetData<int>()) BagPart->SwtichTab(*kind, EquipPart->CurSelBtnID() == 3);
}

void HelperBagView::OnNoviceGuideViewRevertScroll(const NotifyParams&) { RevertContent(); }

void HelperBagView::OnHelperBagRefrashAwardTip(const NotifyParams&) {}

void HelperBagView::OnUpdateUserAttr(const NotifyParams&) { EquipPart->RefreshAttributeUI(); }

void HelperBagView::OnUserBagUpdate(const NotifyParams&) {
    EquipPart->OnUserBagUpdate();
    // The pet grid is rebuilt whichever tab is selected, so its cells and count are current when
    // the player turns to it.
    BagPart->OnUserBagUpdate();
}

void HelperBagView::OnSaveHelperBagIndex(const NotifyParams&) { SaveCurrentPage(); }

}  // namespace QZ::Game
