// The bars over a fighter.
#pragma once

#include <string_view>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace QZ::Game {

// For life and mana. Its fill closes a fifth of the gap to the value each frame.
class HPBar : public QZVelk {
public:
    void Set(int val, int max);
    // Turns the pictures over for either side; it is the panel that mirrors them.
    void SetIsRight(bool isRight) const;
    void Declare(Fields& fields) override;

    Ref<Image> backSlider;
    Ref<Image> Front;
    Ref<Text> Label;

private:
    void OnUpdate() override;

    float mCurPre = 1;
    float mTarPre = 1;
};

// Empties as a cooldown runs out.
class CDBar : public QZVelk {
public:
    void Set(int msec, int maxmsec);
    // Hidden unless there is such an icon.
    void SetIcon(std::string_view icon) const;
    void Declare(Fields& fields) override;

    Ref<Image> Front;
    Ref<Image> SkillIcon;

private:
    void OnWake() override { SetShow(SkillIcon, false); }
    void OnUpdate() override;

    int mCurTime = 1;
    int mMaxTime = 1;
};

}  // namespace QZ::Game
