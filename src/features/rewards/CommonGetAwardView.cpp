#include "features/rewards/CommonGetAwardView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/effects/AwardWinEffect.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(CommonGetAwardView);

namespace {

constexpr char kOpenSound[] = "事件音效_04成功_事件成功音效1";
// Where an icon starts that is asked for without a place.
constexpr float kNoPlace = 1000;
// From this count up a drop flies as a burst.
constexpr int kBurstFrom = 5;

}  // namespace

void CommonGetAwardView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(AwardCellTemplate, AwardRoot, EffectRoot, ObjGetAward, ObjMask, commonGetAwardFlyView);
    HANDLERS(Uix_OnClickConfirmBtn);
}

void CommonGetAwardView::OnParams(const ViewParams& vp) {
    API().NotifyMgr->Reg(NotifyKeys::OnCommonViewGetDropResult, {this, &CommonGetAwardView::OnCommonViewGetDropResult});
    PlayEffect(kOpenSound);
    DestroyOnHide = true;
    curParam.reset();
    mAutoConfirm.Stop();
    if (const auto* params = vp.GetData<CommonAwardParams>()) {
        curParam = *params;
        // The award is the server's already, so the automatic fight goes on from a chest by itself, as it does from a
        // battle's result: under the power-saving lock nobody sees 确定 to tap it.
        if (params->isEventEnd && API().SetMgr->IsAutoFight()) mAutoConfirm = API().StartRoutine(AutoConfirm());
        if (params->Awards) return SetMainPanel(params->Awards);
    }
    if (ObjMask) ObjMask->SetActive(false);
}

void CommonGetAwardView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnCommonViewGetDropResult,
                           {this, &CommonGetAwardView::OnCommonViewGetDropResult});
    mReveal.Stop();
    mAutoConfirm.Stop();
}

void CommonGetAwardView::StopRoutines() {
    mReveal.Stop();
    mFly.Stop();
}

void CommonGetAwardView::SetMainPanel(const std::optional<AwardResultData>& ard) {
    StopRoutines();
    if (!ard) {
        Clear();
        return;
    }
    if (ObjGetAward) ObjGetAward->SetActive(true);
    if (ObjMask) ObjMask->SetActive(true);
    FitFrame(static_cast<int>(RevealedAwardCell::Entries(*ard).size()));
    mReveal = API().StartRoutine(Reveal(*ard));
    AwardWinEffect::ShowUnder(EffectRoot);
}

std::vector<Ref<CommonGetAwardItem>> CommonGetAwardView::Clear() const {
    return HideCells<CommonGetAwardItem>(AwardRoot);
}

Routine CommonGetAwardView::Reveal(AwardResultData ard) {
    const Ref<CommonGetAwardView> self = this;
    const std::vector<Ref<CommonGetAwardItem>> reuse = Clear();
    mAllCell.clear();
    co_await RevealCellsInTurn(self, &CommonGetAwardView::mAllCell, AwardCellTemplate, AwardRoot, reuse,
                               RevealedAwardCell::Entries(std::move(ard)));
    if (self && ObjMask) ObjMask->SetActive(false);
}

// The box is as high as the rows of what it will show need, so that a few awards do not sit in an empty box; its glow
// and the confirm button below go with it. Its top stays under where the gains of a new level set out, and it shows
// no more whole rows than leave the button above the screen's foot; the others scroll.
void CommonGetAwardView::FitFrame(int cells) {
    const auto* grid = AwardRoot ? AwardRoot->Peek<GridLayout>() : nullptr;
    const Ref<SceneObject> room = AwardRoot ? AwardRoot->Parent() : nullptr;
    const Ref<SceneObject> frame = room ? room->Parent() : nullptr;
    const Ref<SceneObject> confirm = ObjGetAward ? ObjGetAward->Find("Confirm") : nullptr;
    if (!grid || !frame || !confirm) return;
    mFrame.FitWholeRows(frame, room, *grid, cells, FittedBox::kFoot - Object().Size().y / 2, {ObjMask}, {confirm});
}

void CommonGetAwardView::Uix_OnClickConfirmBtn() {
    if (!mFly.IsDone()) return;
    mFly = API().StartRoutine(FlyAwards());
}

Routine CommonGetAwardView::AutoConfirm() {
    // Every award shows before it flies.
    co_await Until{[this] { return mReveal.IsDone(); }};
    co_await Seconds{SettingManager::kAutoCloseSeconds};
    if (IsShow) Uix_OnClickConfirmBtn();
}

Routine CommonGetAwardView::FlyAwards() {
    const Ref<CommonGetAwardView> self = this;
    if (ObjGetAward) ObjGetAward->SetActive(false);
    const std::vector<Ref<CommonGetAwardItem>> cells = mAllCell;
    for (const auto& cell : cells) {
        if (cell) cell->PlayFlyHeadAnim();
    }
    co_await Seconds{cells.empty() ? 0.0f : kFlySeconds};
    // An event's chest leads back to its adventure, one of a dimension trip to the trip's map beneath.
    const bool backToEvent =
        self && curParam && curParam->isEventEnd && !API().ViewMgr->IsViewOpen(ViewList::CountryTripsView);
    API().ViewMgr->Close(ViewList::CommonGetAwardView, ViewParams::NotCloseOher());
    if (backToEvent) API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("keepevent")));
}

void CommonGetAwardView::OnCommonViewGetDropResult(const NotifyParams& params) {
    const std::string target = params.GetParams<std::string>("Target").value_or("");
    const Vec3 start = params.GetParams<Vec3>("SPos").value_or(Vec3(kNoPlace, kNoPlace, 0));
    const auto drop = params.GetParams<DropResult>("DR");
    if (!drop) return;
    if (target.empty()) {
        return OnGetAwardCommon(NotifyParams::Of("DropKind", drop->Kind, "ID", drop->ID, "count", drop->Count));
    }
    if (!commonGetAwardFlyView) return;
    if (drop->Count >= kBurstFrom) return commonGetAwardFlyView->SetAllDropResult(*drop, target, {});
    commonGetAwardFlyView->SetDropResult(*drop, start, target, {});
}

void CommonGetAwardView::OnGetAwardCommon(const NotifyParams& params) {
    const auto kind = params.GetParams<DropKind>("DropKind");
    const auto id = params.GetParams<int>("ID");
    const auto count = params.GetParams<int>("count");
    if (!kind || !id || !count || !commonGetAwardFlyView) return;
    if (*count == 1) return commonGetAwardFlyView->SetSingleAwardPanel(*kind, *id);
    commonGetAwardFlyView->SetAllAwardPanel(*kind, *id);
}

}  // namespace QZ::Game
