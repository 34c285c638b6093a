/*
 * Drives an outline material by its alpha, from two sources. Show and hide requests go through
 * FadeTo, which tweens mOutlineColor from its present alpha, while breathing steps through four
 * timed phases in OnUpdate. Both end in Draw, which puts this component's own material on the
 * image. The button passes presses on to the outlines below it, and the blur box sets a filter on
 * its camera.
 */
#include "ui/effects/ImageOutLine.h"

#include "platform/render/Camera.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(ImageOutLine);
REGISTER_COMPONENT(BtnOutLine);
REGISTER_COMPONENT(QZUIBlurBox);

void ImageOutLine::ShowOutLine(Color c, float sec) {
    if (mOutlineTweexer.IsPlaying() && mTargetAlpha == 1) return;
    // Takes the new hue but keeps the present alpha, so a show that interrupts a hide does not
    // jump.
    mOutlineColor = c.WithAlpha(mOutlineColor.A);
    FadeTo(1, sec);
}

void ImageOutLine::HideOutLine(float sec) {
    const auto image = Object().Get<Image>();
    if (!image || !image->GetMaterial() || (mOutlineTweexer.IsPlaying() && mTargetAlpha == 0)) return;
    // The material comes off only once the fade is complete, which returns the image to its plain
    // drawing.
    FadeTo(0, sec).OnComplete([image] { image->SetMaterial(nullptr); });
}

void ImageOutLine::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(OpenBreathing, BreathingColor, ToHideTime, KeepHideTime, ToShowTime, KeepShowTime);
}

void ImageOutLine::OnUpdate() {
    if (!OpenBreathing) return;
    mBreathingTime -= Time::Delta();
    // Runs from 1 down to 0 within a phase; the lower bound avoids dividing by zero for a phase of
    // no length, such as KeepShowTime at 0.
    const float left = Clamp01(mBreathingTime / std::max(mBreathingMaxTime, 0.01f));
    // Both in the order of BreathingStatus.
    const float alphas[] = {left, 0, 1 - left, 1};
    const float lengths[] = {ToHideTime, KeepHideTime, ToShowTime, KeepShowTime};
    // With 0.5 s left of a 2 s ToShow, left is 0.25 and the alpha 0.75.
    const int phase = static_cast<int>(mBreathingkind);
    Draw(BreathingColor.WithAlpha(alphas[phase]));
    if (mBreathingTime >= 0) return;

    // Breathing begins in KeepHide with no time left, so the first update already moves on to
    // ToShow.
    const int next = (phase + 1) % 4;
    mBreathingkind = static_cast<BreathingStatus>(next);
    mBreathingMaxTime = mBreathingTime = lengths[next];
}

Tween ImageOutLine::FadeTo(float alpha, float sec) {
    // The running fade is killed first, or two tweens would write the same alpha.
    mOutlineTweexer.Kill();
    mTargetAlpha = alpha;
    Draw(mOutlineColor);
    const auto set = [this](float value) { Draw(mOutlineColor = mOutlineColor.WithAlpha(value)); };
    return mOutlineTweexer = Tween::To(Object(), [this] { return mOutlineColor.A; }, set, alpha, sec);
}

void ImageOutLine::Draw(Color color) {
    // A copy, so that colouring this outline leaves the others that use the material alone.
    if (!ImgMaterial) ImgMaterial = Material::Find("QZ/ImageOutLine")->Copy();
    ImgMaterial->SetColor("_OutlineColor", color);
    if (Image* image = Object().Peek<Image>()) image->SetMaterial(ImgMaterial);
}

void BtnOutLine::OnPointerDown(const PointerEvent&) {
    for (const auto& outline : Object().GetAllInChildren<ImageOutLine>()) outline->ShowOutLine(OutlineColor, TimeSec);
}

void BtnOutLine::OnPointerUp(const PointerEvent&) {
    for (const auto& outline : Object().GetAllInChildren<ImageOutLine>()) outline->HideOutLine(TimeSec);
}

void BtnOutLine::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(OutlineColor, TimeSec);
}

void QZUIBlurBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(BlurSize);
}

void QZUIBlurBox::OnLateUpdate() {
    // Made again after each disabling, which drops the copy along with the camera's filter.
    if (!BlurBoxMaterial) BlurBoxMaterial = Material::Find("QZ/QZBlurBox")->Copy();
    BlurBoxMaterial->SetFloat("_BlurSize", BlurSize);
    Object().Get<Camera>()->SetFilter(BlurBoxMaterial);
}

void QZUIBlurBox::OnDisable() {
    BlurBoxMaterial = nullptr;
    Object().Get<Camera>()->SetFilter(nullptr);
}

}  // namespace QZ::Game
