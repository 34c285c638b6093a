// The toggle of one event flag of the automatic fight, as its settings and the invitation to it show it.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/base/Signal.h"

namespace platform {
class Text;
class Toggle;
}  // namespace platform

namespace QZ::Game {

class AutoFightSetButton : public QZVelk {
public:
    using Callback = Handler<const std::string&, bool>;

    void SetFlag(const std::string& label, bool sel);
    void SetAsSel(bool sel) const;
    // It receives the flag and the toggle's state.
    void SetCallback(Callback callback) { mActionCallback = std::move(callback); }
    void Declare(Fields& fields) override;

    std::string Flag;

private:
    void Uix_OnClick();

    Ref<Text> TextBtn;
    Ref<Toggle> BtnToggle;
    Callback mActionCallback;
    // The first change is taken for the set-up, and makes no sound.
    bool mSounds = false;
};

}  // namespace QZ::Game
