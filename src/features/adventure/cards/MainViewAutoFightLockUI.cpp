/*
 * Both handlers switch the automatic fight off: a click only once mTaps.Click() returns true, with
 * a message first, and a drag as soon as it begins.
 */
#include "features/adventure/cards/MainViewAutoFightLockUI.h"

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainViewAutoFightLockUI);

void MainViewAutoFightLockUI::OnPointerClick(const PointerEvent&) {
    if (!mTaps.Click()) return;
    API().SysMessage_Green("已取消自动释放技能");
    API().SetMgr->SetIsAutoFight(false, "");
}

void MainViewAutoFightLockUI::OnBeginDrag(const PointerEvent&) { API().SetMgr->SetIsAutoFight(false, ""); }

}  // namespace QZ::Game
