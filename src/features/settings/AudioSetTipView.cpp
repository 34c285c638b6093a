/*
 * Ties two sliders and a toggle to SettingManager: handlers added in OnWake pass on each change at
 * once, and Init, run when the view receives its parameters, fills the controls from the stored
 * values.
 */
#include "features/settings/AudioSetTipView.h"

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(AudioSetTipView);
REGISTER_COMPONENT(AudioSetTipViewMainPanelUI);

void AudioSetTipViewMainPanelUI::Init() const {
    const SettingManager& settings = *API().SetMgr;
    // Notify::No keeps this filling from being reported as a change and written back to the
    // settings.
    MusicSlider->SetValue(settings.MusicVolume(), Notify::No);
    SoundSlider->SetValue(settings.EffVolume(), Notify::No);
    broadcastToggle->SetOn(settings.IsBroadcastOpen(), Notify::No);
}

void AudioSetTipViewMainPanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(MusicSlider, SoundSlider, broadcastToggle);
}

void AudioSetTipViewMainPanelUI::OnWake() {
    // The handlers capture nothing and look up SetMgr at each change.
    MusicSlider->OnChange.Add([](float volume) { API().SetMgr->SetMusicVolume(volume); });
    SoundSlider->OnChange.Add([](float volume) { API().SetMgr->SetSoundVolume(volume); });
    broadcastToggle->OnChange.Add([](bool isOn) { API().SetMgr->SetIsBroadcastOpen(isOn); });
}

void AudioSetTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(AudioSetTipViewMainPanel);
}

}  // namespace QZ::Game
