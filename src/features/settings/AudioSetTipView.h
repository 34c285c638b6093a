// The small screen with the two volumes and the broadcast switch.
#pragma once

#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class AudioSetTipViewMainPanelUI : public QZVelk {
public:
    void Init() const;
    void Declare(Fields& fields) override;

private:
    void OnWake() override;

    Ref<Slider> MusicSlider;
    Ref<Slider> SoundSlider;
    Ref<Toggle> broadcastToggle;
};

class AudioSetTipView : public BaseView {
public:
    void Declare(Fields& fields) override;

private:
    void OnParams(const ViewParams& /*vp*/) override { AudioSetTipViewMainPanel->Init(); }

    Ref<AudioSetTipViewMainPanelUI> AudioSetTipViewMainPanel;
};

}  // namespace QZ::Game
