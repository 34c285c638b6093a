// Outlines that fade in and out around images, and the blur of a camera's picture.
#pragma once

#include <memory>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

namespace QZ::Game {

class ImageOutLine : public QZVelk {
public:
    // Each goes on from the present strength, and does nothing while it is already under way.
    void ShowOutLine(Color c, float sec);
    void HideOutLine(float sec);
    void Declare(Fields& fields) override;

    // Fades in and out by itself.
    bool OpenBreathing = false;
    Color BreathingColor;
    float ToHideTime = 2.5f;
    float KeepHideTime = 2.5f;
    float ToShowTime = 2;
    float KeepShowTime = 0;

private:
    enum class BreathingStatus { ToHide, KeepHide, ToShow, KeepShow };

    void OnUpdate() override;
    Tween FadeTo(float alpha, float sec);
    void Draw(Color color);

    std::shared_ptr<Material> ImgMaterial;
    Color mOutlineColor = kClear;
    Tween mOutlineTweexer;
    float mTargetAlpha = 0;

    BreathingStatus mBreathingkind = BreathingStatus::KeepHide;
    float mBreathingMaxTime = 1;
    float mBreathingTime = 0;
};

// Shows all the outlines at and below its object while it is pressed.
class BtnOutLine : public QZVelk, public PressListener {
public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    Color OutlineColor;
    float TimeSec = 2;
};

// On a camera.
class QZUIBlurBox : public QZVelk {
public:
    void Declare(Fields& fields) override;

    // 0 switches it off.
    float BlurSize = 0.5f;

private:
    void OnLateUpdate() override;
    void OnDisable() override;

    std::shared_ptr<Material> BlurBoxMaterial;
};

}  // namespace QZ::Game
