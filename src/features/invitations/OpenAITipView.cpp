/*
 * Shows the stored choices for automatic fighting on toggles and writes each change back as it
 * happens. OnParams fills the two selling switches and gives each event tag a toggle, while the
 * handlers added in OnWake and OnFlagChanged carry changes back to the settings. The two start
 * buttons send the same notification and differ only in its flag, true for the locked one, so what
 * follows is up to whoever listens.
 */
#include "features/invitations/OpenAITipView.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/settings/SettingManager.h"
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/widgets/AutoFightSetButton.h"

namespace QZ::Game {

REGISTER_COMPONENT(OpenAITipView);

void OpenAITipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(sellNormalSuitToggle, sellNormalEquipToggle, FlagRoot, FlagPrefab);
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
    // Set without notifying, so that filling the switches from the settings does not run the
    // handlers of OnWake and store the same values again.
    sellNormalSuitToggle->SetOn(settings.isOpenAutoSellNormalSuit, Notify::No);
    sellNormalEquipToggle->SetOn(settings.isOpenAutoSellNormalEquip, Notify::No);
    std::vector<Ref<AutoFightSetButton>> shown;
    for (const auto& child : FlagRoot->Children()) {
        // Toggles made on an earlier showing are still children of the root and are used again.
        // The template is left out, so it never gets a tag itself.
        if (const auto button = child->Get<AutoFightSetButton>(); button && button != FlagPrefab)
            shown.push_back(button);
    }
    const std::vector<std::string> tags = GameEventManager::AutoFightTags();
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // With two toggles found and three tags, the first two are reused and one is made for
        // index 2. The callback is set only on making, as reused toggles already have it.
        if (i == shown.size()) {
            const auto made = API().LoadMgr->Instantiate<AutoFightSetButton>(FlagRoot, FlagPrefab);
            if (!made) return;
            made->Object().SetActive(true);
            made->SetCallback({this, &OpenAITipView::OnFlagChanged});
            shown.push_back(made);
        }
        shown[i]->SetFlag(tags[i], settings.AutoFightFlag.Has(tags[i]));
    }
}

// A tag left out keeps the automatic fight away from its events from the next entry on.
void OpenAITipView::OnFlagChanged(const std::string& flag, bool on) {
    SettingComListString& flags = API().SetMgr->AutoFightFlag;
    if (on) {
        flags.Add(flag);
    } else {
        flags.Del(flag);
    }
    flags.Save();
}

void OpenAITipView::Uix_OnClickNormalAIBtn() { API().NotifyMgr->Notify(NotifyKeys::OnMainViewClickAIBtn, false); }

void OpenAITipView::Uix_OnClickLockAIBtn() { API().NotifyMgr->Notify(NotifyKeys::OnMainViewClickAIBtn, true); }

void OpenAITipView::Uix_OnClickHelperBtn() { RuleTipsView::ShowRules("挂机说明", "挂机说明"); }

}  // namespace QZ::Game
