/*
 * Runs a pick-a-card event from dealing the cards to leaving the screen. OnParams deals the event
 * record to the cards, a click sends one pick to the server, and the award that comes back decides
 * how the card turns. The turning card reports its kind, position and icon by notification; the
 * screen keeps them, waits a moment, and on the next click flies the award and leaves or opens the
 * replace panel. The cards' routines are started through API(), so they check IsAlive after each
 * wait.
 */
#include "features/companions/DrawCardEventView.h"

#include <variant>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "features/companions/DrawCardOverViewPanels.h"
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/animation/Tween.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "staticdata/cache/RowReader.h"
#include "tables/store/TableDef.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {
namespace {

constexpr char kTurnEffect[] = "UI-02fanpai";
constexpr char kTurnSound[] = "动画音效_13翻牌音效";
constexpr int kTurnEffectMs = 5000;
constexpr int kTurnEffectOrder = 501;
// A turn takes two halves, 0.15 s to narrow and 0.15 s to widen. Their sum is the 0.3 s of
// kBeforeContinue, so clicks open up at about the time the card lies face up.
constexpr float kHalfTurn = 0.15f;
constexpr float kFaceScale = 1.362f;
constexpr float kBeforeContinue = 0.3f;
constexpr float kBeforeLeaving = 1.4f;

// A card stays on the screen until this goes: the screen itself, or its leave routine, for an award that it cannot
// show.
Ref<DrawCardEventView> OpenScreen() {
    return API().ViewMgr->TryGetView<DrawCardEventView>(ViewList::DrawCardEventView);
}

void ReturnToMainScreen() {
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("keepevent")));
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewOpenTaskDialog);
}

}  // namespace

REGISTER_COMPONENT(DrawCardEventViewCardItemUI);
REGISTER_COMPONENT(DrawCardEventViewMainPanelUI);
REGISTER_COMPONENT(DrawCardEventView);

// ---- One card

void DrawCardEventViewCardItemUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ObjCardBehind, ImgCardBehind, DrawCardEventViewCardItems);
    OPTIONAL_FIELDS(AwardItem);
    HANDLERS(OnCardClick);
}

// Gives the flying picture for a companion, whose award carries a quality rather than an icon of
// its own. Qualities 3 to 6 have their own icon; everything else, 0 included, falls to the
// default.
std::string DrawCardEventViewCardItemUI::GetIconpath(int quality) {
    switch (quality) {
        case 3:
            return "Itemicon:ts0096";
        case 4:
            return "Itemicon:ts0097";
        case 5:
            return "Itemicon:ts0098";
        case 6:
            return "Itemicon:ts0099";
        default:
            return "Itemicon:ts0095";
    }
}

// Deals the card face down and clears what an earlier event left on it. Without a record the card
// is left untouched.
void DrawCardEventViewCardItemUI::SetCardItem(const std::optional<UserGameEventData>& record, int index) {
    if (!record) return;
    mClickState = ClickState::NotClick;
    mAwardResultList.reset();
    // The face is created on the first deal and reused on later ones, unless the template already
    // supplies it.
    if (!AwardItem) AwardItem = API().LoadMgr->Instantiate<QZHelperBagItem>(Object());
    if (AwardItem) {
        SceneObject& face = AwardItem->Object();
        face.SetAsFirstSibling();
        face.SetAnchoredPosition({0, 0});
        face.SetLocalScale({kFaceScale, kFaceScale, 1});
        // A click on the face goes the same way as one on the card, so OnCardClick's state check
        // has to cover both.
        AwardItem->BindClick = {this, &DrawCardEventViewCardItemUI::OnCardClick};
    }
    const auto kind = RowReader(TableDef::GAMEEVENT, record->EventID).Enum<GameEventKind>(TABGameEvent::EventKind);
    // Other kinds keep whatever back the card already has.
    if (kind == GameEventKind::高级三选一 || kind == GameEventKind::三选一) {
        ImgCardBehind->SetSprite(API().IconMgr->GetComAtlasImg(
            kind == GameEventKind::高级三选一 ? "drawcardeventview:cardOrange" : "drawcardeventview:cardBlue"));
    }
    Object().SetActive(true);
    ObjCardBehind->SetActive(true);
    // The turn takes its full width from the current scale, so a card left narrowed by an
    // interrupted turn must be widened again before the next one.
    Object().SetLocalScale(1);
    mIsCanDes = false;
    mUed = record;
    mIndex = index;
}

// Lets one card be picked at a time: the click is dropped if this card, or one of the first two in
// its sibling list, is already in the Click state. The state is set before the routine starts, so
// a second click finds it even while the request is still under way.
void DrawCardEventViewCardItemUI::OnCardClick() {
    if (mClickState == ClickState::Click) return;
    for (std::size_t i = 0; i < DrawCardEventViewCardItems.size() && i < 2; ++i) {
        const auto& sibling = DrawCardEventViewCardItems[i];
        if (sibling && sibling->CardClickState() == ClickState::Click) return;
    }
    mClickState = ClickState::Click;
    API().StartRoutine(TryOnSpecialEventSelect());
}

Routine DrawCardEventViewCardItemUI::TryOnSpecialEventSelect() {
    // OnSelected fills this during the request. It is cleared first so that a value afterwards can
    // only come from this pick.
    mAwardResultList.reset();
    // The server closes the event with the pick that it takes. A pick of it that came to nothing, its reply lost or
    // damaged, is not made again, which could only be refused: the screen leaves, and the award is in the bag.
    const auto closedByServer = [this] {
        // The manager remembers the key of the last event that was closed; a match means that this
        // card's event is over.
        if (!mUed || API().GameEventMgr->LastWinEventDataClnKey != mUed->ClnIKey) return false;
        if (const auto screen = OpenScreen()) screen->StartRoutine(screen->CloseCurView());
        return true;
    };
    if (closedByServer()) co_return;
    if (mUed)
        co_await API().GameEventMgr->OnSpecialEventSelect(mUed, mIndex,
                                                          {this, &DrawCardEventViewCardItemUI::OnSelected});
    if (!IsAlive()) co_return;
    if (!mAwardResultList) {
        // What came with the reply is heard in the frame after it.
        co_await platform::NextFrame{};
        if (!IsAlive() || closedByServer()) co_return;
        // A refused, unanswered or unsent pick leaves every card to be picked again.
        mClickState = ClickState::NotClick;
        co_return;
    }
    RefrashCardItem();
}

// Chooses the turn for the award at this card's position. Every path either starts a turn, closes
// the screen or calls leave, so the player is not left with a picked card that does nothing.
void DrawCardEventViewCardItemUI::RefrashCardItem() {
    if (!mAwardResultList) return;
    const auto screen = OpenScreen();
    const auto leave = [&] {
        if (screen) screen->StartRoutine(screen->CloseCurView());
    };
    // The awards are matched to cards by position: card index 2 needs a list of at least three,
    // and an empty slot counts as no award.
    if (mIndex >= static_cast<int>(mAwardResultList->size()) || !(*mAwardResultList)[mIndex]) return leave();
    PlayEffect(kTurnSound);
    const AwardResultDataSingle& entry = *(*mAwardResultList)[mIndex];
    const auto award = entry.GetAwardData();
    switch (static_cast<DropKind>(entry.Kind)) {
        case DropKind::Item:
            // The award's actual type is checked against its kind. On a mismatch get_if gives
            // null, and the case breaks out to the leave call at the end.
            if (const auto* item = std::get_if<BagItem>(&award)) {
                const RowReader row(TableDef::ITEM, item->ItemID);
                mIconPath = row.Str(TABItem::Icon);
                // The last argument is the number that Uix_OnClickAnyPos switches on: 1 for an
                // item, 2 for equipment, 3 for a companion, 5 for a pet.
                return StartTurnRoutine(SetItemReversalEffect(0, item->Count, row.Int(TABItem::Quality), 1));
            }
            break;
        case DropKind::Equip:
            if (const auto* equip = std::get_if<EquipItem>(&award)) {
                const RowReader row(TableDef::EQUIP, equip->EquipID);
                mIconPath = row.Str(TABEquip::Icon);
                return StartTurnRoutine(SetItemReversalEffect(0, 1, row.Int(TABEquip::Quality), 2));
            }
            // The piece was sold for gold on the way.
            API().SysMessage_Green("装备已经转换成金币");
            // This closes at once, without CloseCurView and its delay, because no card is turned
            // and no award flies.
            API().ViewMgr->Close(ViewList::DrawCardEventView);
            API().NotifyMgr->Notify(NotifyKeys::OnMainViewAutoDragLeft);
            return;
        case DropKind::Helper:
            if (const auto* helper = std::get_if<HelperItem>(&award)) {
                mIconPath = GetIconpath(helper->Quality);
                return StartTurnRoutine(SetHelperItemReversalEffect(*helper, 3));
            }
            break;
        case DropKind::Pet:
            if (const auto* pet = std::get_if<PetItem>(&award)) {
                const RowReader row(TableDef::FIGHTPET, pet->PetID);
                mIconPath = row.Str(TABFightPet::Icon);
                return StartTurnRoutine(SetItemReversalEffect(0, 1, row.Int(TABFightPet::Quality), 5));
            }
            break;
        default:
            break;
    }
    // A mount, a star soul or a damaged record: it is granted, but this screen cannot show it.
    leave();
}

void DrawCardEventViewCardItemUI::StartTurnRoutine(Routine turn) const { API().StartRoutine(std::move(turn)); }

// Announces the turn and starts its effect. mIconPath must be set before this, since it is sent
// along. The screen reads the three values by these names and as int, Vec3 and string, and ignores
// the message if one is missing.
void DrawCardEventViewCardItemUI::StartTurn(int dropkind) {
    API().NotifyMgr->Notify(NotifyKeys::OnDrawCardEventViewTurnCardOver, "ikind", dropkind, "pos", Object().Position(),
                            "path", mIconPath);
    mUIEffect = API().UIEffMgr->LoadEffect(kTurnEffect, Object(), true, kTurnEffectMs);
    if (mUIEffect) mUIEffect->CheckChgAllChildRenderOrder(kTurnEffectOrder);
}

Routine DrawCardEventViewCardItemUI::SetItemReversalEffect(int /*id*/, int count, int quality, int dropkind) {
    StartTurn(dropkind);
    // Taken before the first tween, as the second one needs the full width to return to. At scale
    // 1 the width goes from 1 to 0 and back to 1, while y and z stay as they are.
    const Vec3 scale = Object().LocalScale();
    Tween::Scale(Object(), {0, scale.y, scale.z}, kHalfTurn);
    co_await Seconds{kHalfTurn};
    if (!IsAlive()) co_return;
    // The swap happens at zero width, where neither side of the card can be seen.
    if (AwardItem) AwardItem->SetConvertMaterialData(mIconPath, count, quality);
    ObjCardBehind->SetActive(false);
    Tween::Scale(Object(), scale, kHalfTurn);
    // From here on DestroySelf will hide the card; before the swap it does nothing.
    mIsCanDes = true;
}

// Turns a companion card like an item card, then reports a duplicate for the replace panel. The
// item is taken by value because the award it comes from is a local of RefrashCardItem, and the
// routine outlives that call.
Routine DrawCardEventViewCardItemUI::SetHelperItemReversalEffect(HelperItem helperItem, int dropkind) {
    const Vec3 scale = Object().LocalScale();
    API().NotifyMgr->Notify(NotifyKeys::OnDrawCardEventViewTurnCardOver, "ikind", dropkind, "pos", Object().Position(),
                            "path", mIconPath);
    Tween::Scale(Object(), {0, scale.y, scale.z}, kHalfTurn);
    mUIEffect = API().UIEffMgr->LoadEffect(kTurnEffect, Object(), true, kTurnEffectMs);
    if (mUIEffect) mUIEffect->CheckChgAllChildRenderOrder(kTurnEffectOrder);
    co_await Seconds{kHalfTurn};
    if (!IsAlive()) co_return;
    // Shared, because the face is given it here and the screen keeps it for the replace panel
    // after this routine has ended.
    const auto drawn = std::make_shared<HelperItem>(helperItem);
    if (AwardItem) {
        AwardItem->SetData(drawn);
        if (AwardItem->ImgIcon) AwardItem->ImgIcon->SetNativeSize();
    }
    ObjCardBehind->SetActive(false);
    mIsCanDes = true;
    Tween::Scale(Object(), scale, kHalfTurn);
    co_await Seconds{kHalfTurn};
    // No replace info means there is nothing to settle. The same holds if the owned companion is
    // not found or the key is 0; the next click then leaves as it does for a new companion.
    if (!IsAlive() || !drawn->ReplaceInfo) co_return;
    const auto owned = OwnedHelper(drawn->HelperID);
    if (owned && drawn->ReplaceInfo->ReplaceKey != 0) {
        API().NotifyMgr->Notify(NotifyKeys::OnDrawCardEventSetReplacePanel, "helperitem", drawn, "bagitem", owned,
                                "relpaceKey", drawn->ReplaceInfo->ReplaceKey);
    }
}

// Hides the card rather than destroying it, so that SetCardItem can deal it again. The effect is
// removed now instead of running out its 5000 ms.
void DrawCardEventViewCardItemUI::DestroySelf() {
    if (!mIsCanDes) return;
    if (mUIEffect) mUIEffect->DestroyNow();
    mUIEffect = nullptr;
    Object().SetActive(false);
}

// ---- The cards

void DrawCardEventViewMainPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(CardItemList);
}

void DrawCardEventViewMainPanelUI::SetMainPanelShow(const std::optional<UserGameEventData>& record) const {
    if (!record) return;
    // The position given here is both what the card sends as its pick and where it looks for its
    // award in the reply.
    for (int i = 0; i < static_cast<int>(CardItemList.size()); ++i) CardItemList[i]->SetCardItem(record, i);
}

void DrawCardEventViewMainPanelUI::DestroyCard() const {
    for (const auto& card : CardItemList) card->DestroySelf();
}

// ---- The screen

void DrawCardEventView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, DrawCardEventViewMainPanel, DrawCardOverViewRelpacePanel, ObjBigBtn, TextTip, RTFAwardPanel,
           RTFMaterialTarget, RTFHelperTarget);
    HANDLERS(Uix_OnClickAnyPos);
}

void DrawCardEventView::OnParams(const ViewParams& vp) {
    // Registered before the cards are dealt and taken back in OnHideParams with the same key and
    // method.
    API().NotifyMgr->Reg(NotifyKeys::OnDrawCardEventViewTurnCardOver,
                         {this, &DrawCardEventView::OnDrawCardEventViewTurnCardOver});
    API().NotifyMgr->Reg(NotifyKeys::OnDrawCardEventSetReplacePanel,
                         {this, &DrawCardEventView::OnDrawCardEventSetReplacePanel});
    const auto* record = vp.GetData<UserGameEventData>();
    // Copied, so the record does not depend on how long the parameters live.
    mUserGameEventData = record ? std::optional(*record) : std::nullopt;
    mIsOpenReplacePanel = false;
    mIsCanOnClick = false;
    MainPanel->SetShow(true);
    ObjBigBtn->SetActive(false);
    DrawCardEventViewMainPanel->SetMainPanelShow(mUserGameEventData);
    Lan::Show(TextTip, "点击领取其中一件物品");
}

void DrawCardEventView::OnHideParams(const ViewParams&) {
    API().UIEffMgr->DestroyEffectAndPrefab({kTurnEffect});
    API().NotifyMgr->UnReg(NotifyKeys::OnDrawCardEventViewTurnCardOver,
                           {this, &DrawCardEventView::OnDrawCardEventViewTurnCardOver});
    API().NotifyMgr->UnReg(NotifyKeys::OnDrawCardEventSetReplacePanel,
                           {this, &DrawCardEventView::OnDrawCardEventSetReplacePanel});
}

// Keeps what the award's flight will need and blocks clicks until AllowContinue has waited. The
// message is sent as the turn starts, so without the wait a quick click could take the award while
// the card is still turning.
void DrawCardEventView::OnDrawCardEventViewTurnCardOver(const NotifyParams& params) {
    const auto kind = params.GetParams<int>("ikind");
    const auto pos = params.GetParams<Vec3>("pos");
    const auto path = params.GetParams<std::string>("path");
    if (!kind || !pos || !path) return;
    mDropKind = *kind;
    mPos = *pos;
    mIconPath = *path;
    ObjBigBtn->SetActive(true);
    mIsCanOnClick = false;
    StartRoutine(AllowContinue());
}

Routine DrawCardEventView::AllowContinue() {
    co_await Seconds{kBeforeContinue};
    mIsCanOnClick = true;
    Lan::Show(TextTip, "点击任意位置继续");
}

// Only stores the pair and raises the flag. The panel opens later, after the click that takes the
// card.
void DrawCardEventView::OnDrawCardEventSetReplacePanel(const NotifyParams& params) {
    auto drawn = params.GetParams<std::shared_ptr<HelperItem>>("helperitem");
    auto owned = params.GetParams<std::shared_ptr<HelperItem>>("bagitem");
    const auto key = params.GetParams<int>("relpaceKey");
    if (!drawn || !owned || !key) return;
    mNewHelperItem = std::move(*drawn);
    mBagHelperItem = std::move(*owned);
    mReplaceKey = *key;
    mIsOpenReplacePanel = true;
}

// Announces the award for a listener to animate, starting from the position and icon that the turn
// message left in mPos and mIconPath.
void DrawCardEventView::FlyAward(const char* target) const {
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewGetAward, "pos", mPos, "count", 1, "path", mIconPath, "startPos",
                            Vec3(0), "endPos", Vec3(0), "target", std::string(target), "parent", RTFAwardPanel);
}

// While the cards are in view, a click takes the turned one, and the drop kind decides where it
// flies. Otherwise the click returns to the main screen at once, without the 1.4 s delay.
void DrawCardEventView::Uix_OnClickAnyPos() {
    if (!mIsCanOnClick) return;
    if (ObjBigBtn->IsActive() && MainPanel->Object().IsActive()) {
        switch (mDropKind) {
            case 1:
            case 2:
            case 5:
                DrawCardEventViewMainPanel->DestroyCard();
                FlyAward("item");
                // CloseCurView waits 1.4 s before it acts; with clicks still allowed, a second one
                // would fly the award again.
                mIsCanOnClick = false;
                StartRoutine(CloseCurView());
                return;
            case 3:
                DrawCardEventViewMainPanel->DestroyCard();
                mIsCanOnClick = false;
                FlyAward("helper");
                // The flag is used up here, so one duplicate opens the panel once.
                if (mIsOpenReplacePanel) {
                    mIsOpenReplacePanel = false;
                    StartRoutine(OpenReplacePanel());
                } else {
                    StartRoutine(CloseCurView());
                }
                return;
            default:
                return;
        }
    }
    if (DrawCardOverViewRelpacePanel) ReturnToMainScreen();
}

Routine DrawCardEventView::OpenReplacePanel() {
    co_await Seconds{kBeforeLeaving};
    // The click that started this routine switched clicks off. Unless they are allowed again, the
    // replace panel could not be clicked away.
    mIsCanOnClick = true;
    DrawCardOverViewRelpacePanel->SetReplacePanel(mNewHelperItem, mBagHelperItem, mReplaceKey);
}

// Leaves after a delay that gives the award time to fly. It is started by clicks here and also by
// cards whose award cannot be shown. With the trips view open, only this screen closes and the
// main screen is not brought up.
Routine DrawCardEventView::CloseCurView() {
    co_await Seconds{kBeforeLeaving};
    if (API().ViewMgr->IsViewOpen(ViewList::CountryTripsView)) {
        API().ViewMgr->Close(ViewList::DrawCardEventView, ViewParams::NotCloseOher());
        co_return;
    }
    ReturnToMainScreen();
}

}  // namespace QZ::Game
