/*
 * Reveals a chest's awards one after another, then on confirm flies them off and leaves the
 * screen. `OnParams` hands the awards to the panel, where `Reveal` fills `mAllCell` and
 * `FlyAwards` later reads it. `ObjMask` stays up for the length of the reveal. Reveal and flight
 * have separate handles, and a new showing stops both.
 */
#include "features/adventure/cards/OpenChestEventView.h"

#include "app/GlobalAPI.h"
#include "platform/scene/Fields.h"
#include "ui/cells/RevealedAwardCell.h"
#include "ui/effects/AwardWinEffect.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// The cells' flight to the head, as on the common get-award screen.
constexpr float kFlySeconds = RevealedAwardCell::kFlySeconds;

}  // namespace

REGISTER_COMPONENT(OpenChestMainPanel);
REGISTER_COMPONENT(OpenChestEventView);

// ---- The panel

void OpenChestMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(AwardCellTemplate, AwardRoot, EffectRoot, ObjGetAward, ObjMask);
    HANDLERS(Uix_OnClickConfirmBtn);
}

void OpenChestMainPanel::SetMainPanel(const std::optional<AwardResultData>& ard) {
    mReveal.Stop();
    mFly.Stop();
    // Without awards the cells of the last showing are hidden and no reveal starts.
    if (!ard) {
        Clear();
        return;
    }
    ObjGetAward->SetActive(true);
    ObjMask->SetActive(true);
    mReveal = API().StartRoutine(Reveal(*ard));
    AwardWinEffect::ShowUnder(EffectRoot);
}

std::vector<Ref<LuckyAwardItem>> OpenChestMainPanel::Clear() const { return HideCells<LuckyAwardItem>(AwardRoot); }

Routine OpenChestMainPanel::Reveal(AwardResultData ard) {
    const Ref<OpenChestMainPanel> self = this;
    // The old cells are hidden and handed on for reuse, so a second showing need not make all its
    // cells anew.
    const std::vector<Ref<LuckyAwardItem>> reuse = Clear();
    mAllCell.clear();
    co_await RevealCellsInTurn(self, &OpenChestMainPanel::mAllCell, AwardCellTemplate, AwardRoot, reuse,
                               RevealedAwardCell::Entries(std::move(ard)));
    // The panel may be gone after the wait, hence the test of `self` before a member is touched.
    if (self && ObjMask) ObjMask->SetActive(false);
}

void OpenChestMainPanel::Uix_OnClickConfirmBtn() {
    // A second press during the flight is dropped, so the screen is left only once.
    if (!mFly.IsDone()) return;
    mFly = API().StartRoutine(FlyAwards());
}

Routine OpenChestMainPanel::FlyAwards() {
    ObjGetAward->SetActive(false);
    const std::vector<Ref<LuckyAwardItem>> cells = mAllCell;
    for (const auto& cell : cells) {
        if (cell) cell->PlayFlyHeadAnim();
    }
    // With no cells there is no flight to wait for, and the wait is 0 seconds.
    co_await Seconds{cells.empty() ? 0.0f : kFlySeconds};
    // Opened over the country trips, only this screen closes and that view stays; otherwise the
    // main view opens.
    if (API().ViewMgr->IsViewOpen(ViewList::CountryTripsView)) {
        API().ViewMgr->Close(ViewList::OpenChestEventView, ViewParams::NotCloseOher());
    } else {
        API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("keepevent")));
    }
    // Changing views can destroy the panel, so the handle is reset only if it still lives.
    if (IsAlive()) mFly = {};
}

// ---- The screen

void OpenChestEventView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel);
}

void OpenChestEventView::OnParams(const ViewParams& vp) {
    const auto* params = vp.GetData<OpenChestParams>();
    // Awards without event data are ignored; event data without awards clears the panel.
    if (params && params->EventData) MainPanel->SetMainPanel(params->Awards);
}

// Stops the reveal alone: `FlyAwards` closes this view itself and must be able to run to its end.
void OpenChestEventView::OnHideParams(const ViewParams&) { MainPanel->StopReveal(); }

}  // namespace QZ::Game
