// Small animations of one graphic: a flashing, a change of colour, a run of frames.
#pragma once

#include <memory>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "foundation/util/Vec2I.h"
#include "platform/ui/Image.h"

namespace QZ::Game {

// Swings the alpha of the image or text on its object between 0 and 1. Each arrival at either is one turn.
class AlpahFlash : public QZVelk {
public:
    void Play(int count);
    void ResetAndStop(float alpha) { Reset(alpha, false); }
    void Reset(float alpha, bool play);
    void Declare(Fields& fields) override;

    bool Working = true;
    // A second.
    float Rate = 0.1f;
    bool IsHaveCountLimit = false;

private:
    void OnFixedUpdate() override;

    float mRateType = 1;
    int mPlayCount = 0;
};

class UIColorAnimation : public QZVelk {
public:
    void SetColor(Color c) const { ColorObj->SetColor(c); }
    // These two also show the object.
    void OnChangeAlpha(float from, float to, float time);
    void OnChangeColor(Color from, Color to, float time);
    Tween DOColorChange(Color from, Color to, float duration);
    void Declare(Fields& fields) override;

    Ref<Graphic> ColorObj;
    Handler<SceneObject&> AniCallBack;
};

// Shows the frames on the image beside it, never skipping one.
class UISpriteAnimation : public QZVelk {
public:
    void InitSpriteList(std::vector<std::shared_ptr<Sprite>> frames);
    int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }
    // The current frame and the frame count.
    Vec2I GetCurFrame() const { return {mCurFrame, FrameCount()}; }
    Ref<Image> ImageSource() const { return Object().Get<Image>(); }
    // No sprite for an index outside the frames.
    void SetSprite(int idx) const;

    void Play() { Run(true); }
    void PlayReverse() { Run(false); }
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    // On the last frame, or the first.
    void Stop(bool end = false);
    void Replay();

    void Declare(Fields& fields) override;

    std::vector<std::shared_ptr<Sprite>> SpriteFrames;
    float FPS = 5;
    bool IsPlaying = false;
    bool Foward = true;
    bool Loop = false;

private:
    void OnUpdate() override;
    void Run(bool forward);

    int mCurFrame = 0;
    float mDelta = 0;
};

}  // namespace QZ::Game
