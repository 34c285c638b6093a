/*
 * A toggle bound to one flag: SetFlag stores the label and sets the state, and a click plays its
 * sound and then hands both to the callback.
 */
#include "ui/widgets/AutoFightSetButton.h"

#include <utility>

#include "app/sound/AudioManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(AutoFightSetButton);

void AutoFightSetButton::SetFlag(const std::string& label, bool sel) {
    Flag = label;
    SetAsSel(sel);
    Lan::Show(TextBtn, label);
    // Set only after SetAsSel, so a change that call raises on a fresh button still finds it
    // false.
    if (sel) mSounds = true;
}

void AutoFightSetButton::SetAsSel(bool sel) const { BtnToggle->SetOn(sel); }

void AutoFightSetButton::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextBtn, BtnToggle);
    HANDLERS(Uix_OnClick);
}

void AutoFightSetButton::Uix_OnClick() {
    if (std::exchange(mSounds, true)) PlayEffect("事件音效_03按钮_点击");
    mActionCallback(Flag, BtnToggle->IsOn());
}

}  // namespace QZ::Game
