#include "features/invitations/OpenAITipView.h"

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "features/notices/RuleTipsView.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(OpenAITipView);

void OpenAITipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(sellNormalSuitToggle, sellNormalEquipToggle);
    HANDLERS(Uix_OnClickNormalAIBtn, Uix_OnClickLockAIBtn, Uix_OnClickHelperBtn);
}

// The switches only mirror the settings, which are stored as a switch changes.
void OpenAITipView::OnWake() {
    BaseView::OnWake();
    sellNormalSuitToggle->OnChange.Add([](bool on) {
        SettingManager::SetBool(SettingManager::AutoSellNormalSuit, on);
        API().SetMgr->SetAutoSellNormalSuit(on);
    });
    sellNormalEquipToggle->OnChange.Add([](bool on) {
        SettingManager::SetBool(SettingManager::AutoSellNormalEquip, on);
        API().SetMgr->SetAutoSellNormalEquip(on);
    });
}

void OpenAITipView::OnParams(const ViewParams&) {
    const SettingManager& settings = *API().SetMgr;
    sellNormalSuitToggle->SetOn(settings.isOpenAutoSellNormalSuit, Notify::No);
    sellNormalEquipToggle->SetOn(settings.isOpenAutoSellNormalEquip, Notify::No);
}

void OpenAITipView::Uix_OnClickNormalAIBtn() { API().NotifyMgr->Notify(NotifyKeys::OnMainViewClickAIBtn, false); }

void OpenAITipView::Uix_OnClickLockAIBtn() { API().NotifyMgr->Notify(NotifyKeys::OnMainViewClickAIBtn, true); }

void OpenAITipView::Uix_OnClickHelperBtn() { RuleTipsView::ShowRules("挂机说明", "挂机说明"); }

}  // namespace QZ::Game
