/*
 * Sets the tip at once but keeps the panel hidden until the delay has passed.
 */
#include "shell/scenes/LoadingView.h"

#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(LoadingView);

void LoadingView::OnParams(const ViewParams& vp) {
    // New parameters cancel a delay still running, even when they bring no data.
    StopAllRoutines();
    if (const auto* data = vp.GetData<LoadingViewData>()) StartRoutine(DelayShow(*data));
}

Routine LoadingView::DelayShow(LoadingViewData data) const {
    Lan::Show(GetChildTF<Text>("Panel/Text"), data.Tips);
    if (data.Delay > 0) {
        SetChildActive("Panel", false);
        // The division is of integers: 1999 waits one second, 999 none.
        co_await Seconds{static_cast<float>(data.Delay / 1000)};
    }
    SetChildActive("Panel", true);
}

}  // namespace QZ::Game
