/*
 * A hook on built templates gives each Button's object a QZButton, which subscribes to the clicks
 * when it starts.
 */
#include "ui/widgets/QZButton.h"

#include "app/sound/AudioManager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Template.h"

namespace QZ::Game {
namespace {

void GiveSound(Component& component) {
    if (dynamic_cast<Button*>(&component)) component.Object().GetOrAdd<QZButton>();
}

[[maybe_unused]] const bool kHooked = (Template::OnBuilt().Add(GiveSound), true);

}  // namespace

REGISTER_COMPONENT(QZButton);
REGISTER_COMPONENT(QZBannerButton);

void QZButton::OnPlayBtnAudio() { PlayEffect(kClickSound); }

void QZButton::OnStart() {
    // OnPlayBtnAudio is virtual, so a QZBannerButton plays its own sound through this same
    // subscription.
    if (const auto button = Btn()) button->OnClick.Add(this, &QZButton::OnPlayBtnAudio);
}

void QZBannerButton::OnPlayBtnAudio() { PlayEffect("事件音效_06横幅_横幅点击音效"); }

}  // namespace QZ::Game
