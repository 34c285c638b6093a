/*
 * Switches a lock object on while the player's level is under the limit that the parameter names,
 * judging again at each enable and at each level notification until it is disabled.
 */
#include "features/adventure/FeatureLockSign.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"

namespace QZ::Game {

REGISTER_COMPONENT(FeatureLockSign);

void FeatureLockSign::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    fields.Add("Parameter", Parameter);
    FIELDS(ObjLock);
}

void FeatureLockSign::Refresh() {
    // A negative limit counts as 0. With a limit of 20 the lock shows at level 19 and goes at 20.
    const int lock = std::max(MyUserData::GetFunctionLimitLevel(Parameter), 0);
    ObjLock->SetActive(API().MyUser->Level < lock);
}

void FeatureLockSign::OnEnable() {
    Refresh();
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateLevel, {this, &FeatureLockSign::Refresh});
}

void FeatureLockSign::OnDisable() {
    if (GlobalAPI::Exists() && API().NotifyMgr)
        API().NotifyMgr->UnReg(NotifyKeys::OnUpdateLevel, {this, &FeatureLockSign::Refresh});
}

}  // namespace QZ::Game
