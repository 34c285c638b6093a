/*
 * Lifts the mask to the draw order that its opener asks for.
 */
#include "ui/views/AnimMaskView.h"

#include "app/GlobalAPI.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(AnimMaskView);

void AnimMaskView::Uix_OnCloseThisView() { API().ViewMgr->Close(ViewList::PetItemTipsView); }

void AnimMaskView::OnParams(const ViewParams& vp) {
    const int* least = vp.GetData<int>();
    // The order never falls: after 700, a show that asks for 600 keeps 700. No payload counts as
    // 1.
    DrawOrder = std::max(DrawOrder, least ? *least : 1);
    if (const auto canvas = Object().Get<Canvas>()) canvas->SetSortingOrder(DrawOrder);
}

}  // namespace QZ::Game
