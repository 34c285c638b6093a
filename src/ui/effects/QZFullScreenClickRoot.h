// A coloured ripple wherever the player touches the screen.
#pragma once

#include <deque>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/Image.h"

namespace QZ::Game {

class QZFullScreenClickRoot;

// Grows and fades each time it is shown, then hides itself.
class QZFullScreenClickEffect : public QZVelk {
public:
    void Declare(Fields& fields) override;

    float ShowSec = 0.5f;
    Ref<Image> Img;
    Ref<QZFullScreenClickRoot> Root;
    float StaticScale = 1;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    float mDisableSec = 0;
};

class QZFullScreenClickRoot : public QZVelk {
public:
    // The ripple that has been idle longest, or a new one.
    Ref<QZFullScreenClickEffect> GetCreateEff();
    void OnEffDisable(const Ref<QZFullScreenClickEffect>& eff);
    void Declare(Fields& fields) override;

    bool IsInUse = false;

private:
    void OnUpdate() override;

    Ref<QZFullScreenClickEffect> Eff;
    std::deque<Ref<QZFullScreenClickEffect>> mEffPool;
};

}  // namespace QZ::Game
