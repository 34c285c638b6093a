/*
 * Shows one piece of equipment and turns the buttons of the tip into requests on the player's data
 * or into other screens. OnParams keeps a copy of the parameters, fills the main panel from it and
 * listens for bag updates until the view is hidden. Each update looks the piece up again by its
 * position and refills the panel, or closes the tip if no valid piece is there. Requests run as
 * routines on API() with values passed in, so they can go on after the tip has closed. Wearing and
 * taking off share one lock.
 */
#include "features/equipment/EquipTipsView.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "features/guide/NoviceGuideManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/DropResult.h"
#include "ui/cells/QZBagItem.h"
#include "ui/params/DynSuitParams.h"
#include "ui/params/EquipEnhanceViewParams.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(EquipTipsView);

namespace {

constexpr Color kOwnClassColor = Color::FromBytes(243, 241, 215);
constexpr Color kNotOwnClassColor{1, 0, 0, 1};
constexpr char kGoldItem[] = "特殊物品_金币";

int PartOfPiece(const EquipItem& piece) {
    return Tables().GetTableInt(TableDef::EQUIP, piece.EquipID, TABEquip::Parts);
}

// The gold of a sale flies to the head of the top bar.
void FlyGold(int money) {
    // A sale that reported no gain leaves 0 here, and nothing flies.
    if (money <= 0) return;
    const DropResult gold{DropKind::Item, QZBase::StringEx::ToInt(kGoldItem), money};
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewGetDropResult, "DR", gold, "Target", std::string("head"));
}

}  // namespace

std::string GetEquipItemQualityStr(const EquipItem* piece) {
    if (!piece || !piece->IsValid()) return "";
    switch (piece->Quality) {
        case DEFQuality::Blue:
            return Lan::Translated("精良");
        case DEFQuality::Golden:
            return Lan::Translated("优秀");
        case DEFQuality::Orange:
            return Lan::Translated("卓越");
        case DEFQuality::Violet:
            return Lan::Translated("完美");
        // Any valid piece of a quality not listed above gets the plain word; a missing or invalid
        // piece has already returned an empty text.
        default:
            return Lan::Translated("普通");
    }
}

namespace EquipTipsViewUI {

REGISTER_COMPONENT(EquipTipsViewMainPanel);

void EquipTipsViewMainPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(TextName, TextTitle, TextQuality, TextLevel, TextPart, TextScore, TextWork, TextPrice, TextBtnEquip,
           ObjBtnEquip, ObjSellBtn, ImgLock, ImgSuitBK, lineImageRect, TFItemBox, AttrBox, LegendBox, SuitBox,
           BaoShiBox, AppendLvBox, DesBox, AutoSize, Frame, Room);
    HANDLERS(Uix_OnClickBigBtn);
}

void EquipTipsViewMainPanel::OnWake() {
    QZUIPanel::OnWake();
    const bool english = Lan::GetCurUseLanguage() == Language::English;
    lineImageRect->SetSize(english ? Vec2(216, 2) : Vec2(136, 2));
}

// Gives -1 when a bag view has no piece. For a bag piece the part comes from its table row, and
// the worn list then tells which position holds that part, so the tip shows the gems of the place
// the piece would go to.
int EquipTipsViewMainPanel::GemSlotOf(const EquipTipsViewParams& params) {
    const UserEquipEquipList& worn = API().MyUser->EquipList;
    switch (params.BKind) {
        case EquipBagKind::EquipList:
            return params.PosInBag;
        case EquipBagKind::Bag:
            return params.Equip ? worn.GetPosByEEP(worn.GetByPart(PartOfPiece(*params.Equip))) : -1;
    }
    return -1;
}

void EquipTipsViewMainPanel::OnOpenInit(const EquipTipsViewParams& params) {
    ImgSuitBK->SetActive(false);
    mLimitLv = MyUserData::GetFunctionLimitLevel("各功能开放等级_宝石镶嵌");
    // Runs before the piece is checked, which GemSlotOf allows for by testing the pointer itself.
    BaoShiBox->OnInit(GemSlotOf(params));
    if (!params.Equip || !params.Equip->IsValid()) {
        API().ViewMgr->Close(ViewList::EquipTipsView);
        return;
    }
    // Must come before RefreshViewShow, which dereferences this copy without a test; the colour
    // below is needed there too.
    mVPData = params;
    const EquipItem& piece = *params.Equip;
    ColorQuality = DEFQuality::GetQualityColor(piece.Quality);
    TextLevel->SetColor(ColorQuality);
    TextLevel->SetText(Lan::Marked("%lv%  档", "%lv%", piece.Grade));
    RefreshViewShow();

    AppendLvBox->SetAppendLv(piece.AppendLv);
    TextPart->SetText(EquipPartsDef::GetPartShowName(params.Part));
    TextScore->SetText(Lan::Marked("评分:$score$", "$score$", piece.GetEquipScore()));
    TextScore->SetColor(ColorQuality);

    // Without a worn slot in the parameters this is false.
    const bool active = params.EPart && params.EPart->JudgeIsCanActiveMingWen();
    AttrBox->SetEquipData(params.BKind, params.Equip, active);
    LegendBox->SetEquipData(params.Equip);
    SuitBox->SetEquipData(params.Equip);
    DesBox->SetEquipData(params.Equip);
    // Bag updates can refill the panel several times in quick succession; stopping the pending
    // routine leaves one layout pass, made for the latest contents.
    mStacking.Stop();
    mStacking = StartRoutine(StackAtEndOfFrame());
}

// The boxes know their heights only once their texts are laid out.
Routine EquipTipsViewMainPanel::StackAtEndOfFrame() {
    co_await EndOfFrame{};
    // Before the fit, which reads the height that this sets.
    AutoSize->UpdateY();
    // A piece of a few lines does not stand in a frame of the full height, above a gap before its buttons.
    mFrameFit.Fit(Frame, Room, AutoSize->Object().Size().y);
}

// Needs mVPData with a valid piece and ColorQuality already set, as OnOpenInit leaves them.
void EquipTipsViewMainPanel::RefreshViewShow() {
    const EquipTipsViewParams& params = *mVPData;
    const EquipItem& piece = *params.Equip;
    // The cell is created once and kept; later calls only give it the new piece. If it can't be
    // created, the rest of the tip is still filled in.
    if (!mBagItem) {
        mBagItem = API().LoadMgr->Instantiate<QZBagItem>(TFItemBox);
        if (mBagItem) {
            mBagItem->Object().SetLocalPosition(Vec3(0));
            mBagItem->NoClick = true;
            mBagItem->SetShow(true);
        }
    }
    if (mBagItem) mBagItem->OnInitItemData(std::make_shared<QZItemData>(QZItemData::kInNoBag, params.Equip));

    std::string name = Lan::Translated(Tables().GetTableString(TableDef::EQUIP, piece.EquipID, TABEquip::ShowName));
    // A piece at level 7 reads as its name followed by "+7"; at level 0 the name stands alone.
    if (piece.AppendLv > 0) name += "   +" + std::to_string(piece.AppendLv);
    TextName->SetText(name);
    TextName->SetColor(ColorQuality);
    ImgLock->SetSprite(API().IconMgr->GetAtlasImg("comui", piece.LockFlag != 0 ? "lock" : "lockun"));
    TextTitle->SetText(GetEquipItemTitle(&piece));
    TextTitle->SetColor(ColorQuality);
    TextQuality->SetText(GetEquipItemQualityStr(&piece));
    TextQuality->SetColor(ColorQuality);

    ObjSellBtn->SetActive(true);
    const bool worn = params.BKind == EquipBagKind::EquipList;
    TextBtnEquip->SetText(Lan::Translated(worn ? "卸   下" : "穿   戴"));
    ObjBtnEquip->SetActive(true);
    // A worn piece has to be taken off before it can be sold, which Uix_Sell checks as well.
    if (worn) ObjSellBtn->SetActive(false);

    const int price = piece.CalcSellPrice(API().MyUser->TransKind);
    // A piece that brings nothing shows no price rather than a 0.
    TextPrice->Object().SetActive(price >= 1);
    TextPrice->SetText(std::to_string(price));

    const int work = Tables().GetTableInt(TableDef::EQUIP, piece.EquipID, TABEquip::Work);
    // Values outside 1 to 5 have no class name here and leave the text empty, so the colour chosen
    // below does not show for them.
    TextWork->SetText(work >= 1 && work <= 5 ? TableDef::GetWorkName(work) : "");
    TextWork->SetColor(work == static_cast<int>(API().MyUser->Work) ? kOwnClassColor : kNotOwnClassColor);
}

void EquipTipsViewMainPanel::Uix_OnClickBigBtn() {
    // Speaks up just below the level read in OnOpenInit; from that level on the click does nothing
    // here.
    if (API().MyUser->Level < mLimitLv)
        API().SysMessage_Green(Lan::Marked("达到%lv%级后可进行装备镶嵌", "%lv%", mLimitLv));
}

}  // namespace EquipTipsViewUI

// ---- The screen

void EquipTipsView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, SummitSellTipPanel);
    // Description is a plain struct and not a component with a Declare of its own, so its three
    // references are bound here under their own names.
    fields.Add("descriptionTipRect", Description.descriptionTipRect);
    fields.Add("tipContentRect", Description.tipContentRect);
    fields.Add("descriptionText", Description.descriptionText);
    HANDLERS(Uix_WearEquip, Uix_Sell, Uix_SummitSell, Uix_CancelSell, Uix_OnClickLockBtn, Uix_OpenEnhanceView,
             Uix_OnClickBaoShiBtn, Uix_OnClickDynSuitBtn, Uix_ClickOpenDescription, Uix_CloseDescription,
             Uix_XiangQian);
}

void EquipTipsView::OnParams(const ViewParams& vp) {
    // Registered before the parameters are looked at, so the removal in OnHideParams has its
    // counterpart even when the tip closes itself at once.
    API().NotifyMgr->Reg(NotifyKeys::OnUserBagUpdate, {this, &EquipTipsView::OnUserBagUpdate});
    mIsOverOpen = true;
    SummitSellTipPanel->SetActive(false);
    Description.Close();
    const auto* params = vp.GetData<EquipTipsViewParams>();
    if (!params) return CloseSelf();
    mVPData = *params;
    MainPanel->OnOpenInit(*mVPData);
    const auto& piece = mVPData->Equip;
    // Asked for bag pieces whose GetFlag is 1. The request names the piece by position and id and
    // is not awaited, so the tip is usable meanwhile.
    if (mVPData->BKind == EquipBagKind::Bag && piece && piece->IsValid() && piece->GetFlag == 1)
        API().StartRoutine(API().MyUser->OnUpdateEquipGetFlag(mVPData->PosInBag, piece->EquipID));
}

void EquipTipsView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnUserBagUpdate, {this, &EquipTipsView::OnUserBagUpdate});
    MainPanel->AutoSize->OnResetByClose();
    // Cleared as it is read, so a second hide without a new opening does not trigger the guide
    // again.
    if (std::exchange(mIsOverOpen, false)) {
        API().StartRoutine(
            API().GuideMgr->OnTrigger(NoviceGuideTrigger::关闭界面, std::string(ViewList::EquipTipsView), Vec3(0)));
    }
}

void EquipTipsView::CloseSelf() const { API().ViewMgr->Close(ViewList::EquipTipsView, ViewParams::NotCloseOher()); }

// The tip follows a position, not an object: the stored pointer may be out of date after an
// update, so the piece is fetched anew from the bag, or from the worn slot in the set now in use.
// The slot pointer is renewed along with it, because the panel reads it for the attribute box.
void EquipTipsView::OnUserBagUpdate(const NotifyParams&) {
    if (!mVPData) return;
    const MyUserData& user = *API().MyUser;
    std::shared_ptr<EquipItem> piece;
    if (mVPData->BKind == EquipBagKind::Bag) {
        piece = user.EquipBag.GetByPos(mVPData->PosInBag);
    } else if (const EquipEquipPart* slot = user.EquipList.Item(mVPData->PosInBag)) {
        piece = slot->GetCurEquipItemData(user.EquipList.CurUseEquip);
        mVPData->EPart = slot;
    }
    // The position is empty after a sale or a change of equipment, and there is nothing left to
    // show.
    if (!piece || !piece->IsValid()) return CloseSelf();
    mVPData->Equip = piece;
    MainPanel->OnOpenInit(*mVPData);
}

// ---- Wear and take off

Routine EquipTipsView::TryWearEquip(int set, int bagPos, int equipId) {
    EquipOpsLock& lock = EquipOpsLock::Current();
    // Either flag blocks both actions, so a piece can't be taken off while another is being put
    // on. There is no suspension between this test and setting the flag, so two quick clicks can't
    // both pass.
    if (lock.IsOn()) co_return API().SysMessage_Green(Lan::Translated("点击过快了，慢点呦~"));
    lock.Wear = true;
    co_await API().MyUser->OnTryWearEquip(set, bagPos, equipId);
    // Holds the lock for another half second after the request has finished, which turns away a
    // hasty second click.
    co_await Seconds{kWearHoldSeconds};
    lock.Wear = false;
}

Routine EquipTipsView::TryUnWearEquip(int set, int wornPos, int equipId) {
    EquipOpsLock& lock = EquipOpsLock::Current();
    if (lock.IsOn()) co_return API().SysMessage_Green(Lan::Translated("点击过快了，慢点呦~"));
    lock.TakeOff = true;
    co_await API().MyUser->OnTryUnWearEquip(set, wornPos, equipId);
    co_await Seconds{kWearHoldSeconds};
    // Each routine clears the flag it set itself and leaves the other one alone.
    lock.TakeOff = false;
}

// One button for both directions: a worn piece is taken off, a bag piece is put on, each in the
// set now in use. A bag piece without a position is ignored and the tip stays open; otherwise it
// closes without waiting for the reply.
void EquipTipsView::Uix_WearEquip() {
    if (!mVPData) return CloseSelf();
    const int set = API().MyUser->EquipList.CurUseEquip;
    const EquipTipsViewParams& params = *mVPData;
    if (params.BKind == EquipBagKind::EquipList) {
        if (!params.Equip) return;
        API().StartRoutine(TryUnWearEquip(set, params.PosInBag, params.EquipID()));
    } else {
        if (params.PosInBag < 0) return;
        API().StartRoutine(TryWearEquip(set, params.PosInBag, params.EquipID()));
    }
    CloseSelf();
}

// ---- Sell

Routine EquipTipsView::TrySellIem(std::string bkind, int bagPos, int equipId) {
    int money = 0;
    // The callback fills a local that lives as long as the routine, so the amount is ready when
    // the wait ends, even if the tip is gone by then.
    co_await API().MyUser->SellItem(bkind, bagPos, equipId, 1, [&money](int gained) { money = gained; });
    FlyGold(money);
}

// The tests go from refusal to question to sale: a worn piece and a locked one are turned down
// with a message, a violet one opens the confirmation panel, and the others are sold straight
// away.
void EquipTipsView::Uix_Sell() {
    if (!mVPData || !mVPData->Equip) return;
    if (mVPData->BKind == EquipBagKind::EquipList) return API().SysMessage_Red(Lan::Translated("请先卸下再出售"));
    if (mVPData->Equip->LockFlag == 1) return API().SysMessage_Green(Lan::Translated("已锁定，无法出售"));
    if (mVPData->Equip->Quality == DEFQuality::Violet) return SummitSellTipPanel->SetActive(true);
    SummitSellTipPanel->SetActive(false);
    Uix_SummitSell();
}

// Reached from the confirmation panel's handler or directly from Uix_Sell. It tests for the bag
// again, so a worn piece just closes the tip.
void EquipTipsView::Uix_SummitSell() {
    if (!mVPData) return;
    if (mVPData->BKind == EquipBagKind::Bag)
        API().StartRoutine(TrySellIem("EBag", mVPData->PosInBag, mVPData->EquipID()));
    CloseSelf();
}

void EquipTipsView::Uix_CancelSell() { SummitSellTipPanel->SetActive(false); }

// ---- Lock, forge, legend

void EquipTipsView::Uix_OnClickLockBtn() {
    if (!mVPData || !mVPData->Equip) return;
    if (mVPData->BKind == EquipBagKind::EquipList) return API().SysMessage_Red(Lan::Translated("请先卸下装备"));
    const EquipItem& piece = *mVPData->Equip;
    // Sends the flag as it stands now; the icon changes when the next bag update refills the
    // panel, and the tip stays open.
    API().StartRoutine(API().MyUser->OnChangeEquipLockFlag(mVPData->PosInBag, piece.EquipID, piece.LockFlag));
}

void EquipTipsView::OpenForge(std::string_view tab) const {
    if (!mVPData || !mVPData->Equip) return;
    using Place = EquipEnhanceViewParams::EquipBagKind;
    // Filled before the tip closes, so that the forge screen has its own hold on the piece. The
    // two parameter types each have their own enum for bag and worn set, hence the translation by
    // name instead of a cast.
    EquipEnhanceViewParams forge{
        .BKind = mVPData->BKind == EquipBagKind::EquipList ? Place::EquipList : Place::Bag,
        .PosInBag = mVPData->PosInBag,
        .Equip = mVPData->Equip,
        .SelectKey = std::string(tab),
    };
    CloseSelf();
    API().ViewMgr->Open(ViewList::EquipEnhanceView, ViewParams::NotCloseOher(std::move(forge)));
}

void EquipTipsView::Uix_OpenEnhanceView() { OpenForge("tab_appendlv"); }

void EquipTipsView::Uix_OnClickBaoShiBtn() { OpenForge("tab_jewel"); }

void EquipTipsView::Uix_OnClickDynSuitBtn() {
    const int open = Tables().GetParameter<int>("各功能开放等级_装备_五帝塑造");
    // Level comes first and is answered with a message; a missing piece, or one whose table row
    // offers no such suit, is ignored silently.
    if (API().MyUser->Level < open) return API().SysMessage_Red(std::to_string(open) + Lan::Translated("级解锁"));
    if (!mVPData || !mVPData->Equip || !mVPData->Equip->IsValid()) return;
    const int id = mVPData->EquipID();
    if (!TableDef::GetTableIntAsBool(TableDef::EQUIP, id, TABEquip::IsDynamicSuit) ||
        Tables().GetTableString(TableDef::EQUIP, id, TABEquip::DynamicSuitName).empty())
        return;
    // The tip stays open under the forge.
    API().ViewMgr->Open(ViewList::DynSuitForgeView,
                        ViewParams::NotCloseOher(
                            DynSuitForgeViewParams{.Equip = mVPData->Equip,
                                                   .IsFromEquipList = mVPData->BKind == EquipBagKind::EquipList,
                                                   .Pos = mVPData->PosInBag,
                                                   .TabMode = DynSuitForgeViewParams::ViewTabMode::NormalDynSuit}));
}

// The legend box is the anchor, and its position is read at each click, so the pop-up fits
// wherever the last layout put the box.
void EquipTipsView::Uix_ClickOpenDescription() { Description.Open(MainPanel->LegendBox->Object()); }

void EquipTipsView::Uix_CloseDescription() { Description.Close(); }

}  // namespace QZ::Game
