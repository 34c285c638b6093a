/*
 * Shows the cover of a scene switch with a tip and a loading bar. The bar follows the clock and
 * not the real progress. OnParams fills in the texts and switches the optional parts, and each
 * activation starts the bar afresh.
 */
#include "shell/scenes/GameEnterView.h"

#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(GameEnterView);

void GameEnterView::OnInit(const GameEnterData& data) const {
    Lan::Show(TextTips, data.Tips);
    if (ObjUIEffect) ObjUIEffect->SetActive(data.ShowUIEffect);
    if (ObjLoadingBar) ObjLoadingBar->SetActive(data.ShowLoadingBar);
}

void GameEnterView::SetProcess(float val) const {
    if (LoadingImg) LoadingImg->SetFillAmount(val);
}

void GameEnterView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TextTips, BKImg, MinWaitSec);
    OPTIONAL_FIELDS(LoadingImg, ObjUIEffect, ObjLoadingBar);
}

void GameEnterView::OnParams(const ViewParams& vp) {
    const auto* data = vp.GetData<GameEnterData>();
    OnInit(data ? *data : GameEnterData::Default());
}

void GameEnterView::OnViewActive() {
    // Ends the loop of an earlier showing, so that two do not write the bar at once.
    StopAllRoutines();
    StartRoutine(ShowLoading());
}

Routine GameEnterView::ShowLoading() const {
    // Never full: nobody knows when the scene will be ready.
    constexpr float kFullest = 0.95f;
    const double start = Time::Real();
    // With 3 seconds, the bar stands at 0.5 after 1.5 seconds and stays at 0.95 from 2.85 on. A
    // MinWaitSec of 0 skips the loop, and with it the division.
    for (float elapsed = 0; elapsed < MinWaitSec; elapsed = static_cast<float>(Time::Real() - start)) {
        SetProcess(std::min(elapsed / MinWaitSec, kFullest));
        co_await NextFixedStep{};
    }
}

}  // namespace QZ::Game
