// Tells one handler when a flag changes. An effect's clip sets the flag to say that the effect is over.
#pragma once

#include "foundation/behaviours/QZ3DVelk.h"
#include "platform/base/Signal.h"

namespace QZ::Game {

class FlagNotify : public QZ3DVelk {
public:
    using OnFlagChanged = platform::Handler<int /*fromflag*/, int /*toflag*/, FlagNotify&>;

    void CheckFlagChange();
    void Declare(platform::Fields& fields) override;

    int FlagValue = 0;
    OnFlagChanged ActionFlag;

protected:
    void OnWake() override { mOldFlagValue = FlagValue; }
    void OnEnable() override { CheckFlagChange(); }
    void OnUpdate() override { CheckFlagChange(); }

private:
    int mOldFlagValue = 0;
};

}  // namespace QZ::Game
