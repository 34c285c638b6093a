// Gives the button beside it its sound. Every button of a template gets one, unless it names a subclass itself.
#pragma once

#include <memory>
#include <string_view>

#include "app/Game.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"

namespace QZ::Game {

inline constexpr std::string_view kClickSound = "事件音效_03按钮_点击";

class QZButton : public Component {
public:
    // The look of what cannot be used.
    static std::shared_ptr<Material> GrayMaterial() { return Material::Find("UIGray"); }

    Ref<Button> Btn() const { return Object().Get<Button>(); }
    virtual void OnPlayBtnAudio();

protected:
    void OnStart() override;
};

class QZBannerButton : public QZButton {
public:
    void OnPlayBtnAudio() override;
};

}  // namespace QZ::Game
