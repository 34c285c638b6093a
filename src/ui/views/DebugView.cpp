/*
 * Switches a display of frame rate and network delay on and off, and refreshes it about twice a
 * second while it is shown.
 */
#include "ui/views/DebugView.h"

#include "app/GlobalAPI.h"
#include "network/calls/NetManager.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"

namespace QZ::Game {

REGISTER_COMPONENT(DebugView);

void DebugView::Uix_ShowOrHideFPS() {
    ObjFPS->SetActive(GlobalAPI::IsInnerDebug() && !ObjFPS->IsActive());
    // Stopped in either case, so that quick switching never leaves two loops running.
    StopAllRoutines();
    if (ObjFPS->IsActive()) StartRoutine(ShowRates());
}

void DebugView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TextInfo, ObjFPS, ObjSwitch);
    HANDLERS(Uix_ShowOrHideFPS);
}

// For a player the corner must not take taps from the screens below.
void DebugView::OnViewActive() { ObjSwitch->SetActive(GlobalAPI::IsInnerDebug()); }

Routine DebugView::ShowRates() const {
    while (true) {
        // The count is divided by the time that really passed, since the wait may overrun: 30
        // frames in 0.6 seconds give 50 fps.
        const int frame = Time::FrameCount();
        const double since = Time::Real();
        co_await RealSeconds{0.5f};
        TextInfo->SetText(fmt::format("{:.0f} fps  {} ms", (Time::FrameCount() - frame) / (Time::Real() - since),
                                      API().NetMgr->NetDelay()));
    }
}

}  // namespace QZ::Game
