/*
 * Animates a graphic's alpha, colour or sprite, each in a component of its own. The flash steps
 * the alpha at the fixed rate and turns round at either limit, the colour change leaves its timing
 * to a tween, and the frame run gathers frame time until the next sprite is due. Flash and frame
 * run are switched by a flag that their updates test first.
 */
#include "ui/effects/SmallAnimations.h"

#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(AlpahFlash);
REGISTER_COMPONENT(UIColorAnimation);
REGISTER_COMPONENT(UISpriteAnimation);

void AlpahFlash::Play(int count) {
    mPlayCount = count;
    Reset(1, true);
}

void AlpahFlash::Reset(float alpha, bool play) {
    Object().Get<Graphic>()->SetAlpha(alpha);
    Working = play;
}

void AlpahFlash::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Working, Rate, IsHaveCountLimit);
}

void AlpahFlash::OnFixedUpdate() {
    if (!Working) return;
    Graphic& graphic = *Object().Get<Graphic>();
    const float alpha = graphic.GetColor().A + Rate * mRateType * Time::kFixedStep;
    // Only in the direction of travel, so that rounding on the way back is no second arrival.
    if (mRateType > 0 ? alpha >= 1 : alpha <= 0) {
        mRateType = -mRateType;
        // A count of 3 begun at alpha 1 while rising is spent on that arrival, the one at 0 and
        // the one back at 1.
        if (IsHaveCountLimit) --mPlayCount;
    }
    // Decided before the alpha is written, so the last arrival is still drawn.
    Working = !IsHaveCountLimit || mPlayCount >= 1;
    graphic.SetAlpha(alpha);
}

void UIColorAnimation::OnChangeAlpha(float from, float to, float time) {
    OnChangeColor(ColorObj->GetColor().WithAlpha(from), ColorObj->GetColor().WithAlpha(to), time);
}

void UIColorAnimation::OnChangeColor(Color from, Color to, float time) {
    SetShow(true);
    DOColorChange(from, to, time);
}

Tween UIColorAnimation::DOColorChange(Color from, Color to, float duration) {
    // The tint is given only an end colour, so the start colour has to be on the graphic
    // beforehand.
    SetColor(from);
    return Tween::Tint(*ColorObj, to, duration).OnComplete({this, [this] { AniCallBack(Object()); }});
}

void UIColorAnimation::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ColorObj);
}

void UISpriteAnimation::InitSpriteList(std::vector<std::shared_ptr<Sprite>> frames) {
    SpriteFrames = std::move(frames);
    SetSprite(0);
}

void UISpriteAnimation::SetSprite(int idx) const {
    if (const auto image = ImageSource())
        image->SetSprite(idx >= 0 && idx < FrameCount() ? SpriteFrames[idx] : nullptr);
}

void UISpriteAnimation::Stop(bool end) {
    // With no frames the last index is -1, for which SetSprite shows no sprite.
    mCurFrame = end ? FrameCount() - 1 : 0;
    SetSprite(mCurFrame);
    IsPlaying = false;
}

void UISpriteAnimation::Replay() {
    Stop();
    Play();
}

void UISpriteAnimation::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(SpriteFrames, FPS, IsPlaying, Foward, Loop);
}

void UISpriteAnimation::OnUpdate() {
    if (!IsPlaying || SpriteFrames.empty()) return;
    mDelta += Time::Delta();
    if (mDelta <= 1 / FPS) return;
    // Keeps the remainder for an even pace: at 5 FPS, 0.25 s gathered leaves 0.05 s. A long stall
    // is caught up one frame per update.
    mDelta -= 1 / FPS;
    mCurFrame += Foward ? 1 : -1;
    if (mCurFrame < 0 || mCurFrame >= FrameCount()) {
        // The last sprite stays visible while mCurFrame rests one step outside the range, so after
        // a forward run of 4 frames PlayReverse begins at index 3.
        if (!Loop) return Pause();
        mCurFrame = mCurFrame < 0 ? FrameCount() - 1 : 0;
    }
    SetSprite(mCurFrame);
}

void UISpriteAnimation::Run(bool forward) {
    IsPlaying = true;
    Foward = forward;
}

}  // namespace QZ::Game
