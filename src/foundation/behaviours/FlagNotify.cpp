#include "foundation/behaviours/FlagNotify.h"

#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(FlagNotify);

void FlagNotify::CheckFlagChange() {
    if (FlagValue == mOldFlagValue) return;
    // Noted first too, in case the handler shows this object again and so comes back here.
    ActionFlag(std::exchange(mOldFlagValue, FlagValue), FlagValue, *this);
    mOldFlagValue = FlagValue;
}

void FlagNotify::Declare(platform::Fields& fields) { FIELDS(FlagValue); }

}  // namespace QZ::Game
