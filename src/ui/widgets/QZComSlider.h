// A slider with a minus and a plus button. A held button repeats its step, and the step grows.
#pragma once

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace QZ::Game {

using OnQZComSliderValueChange = Handler<float>;

class QZComSlider : public QZVelk {
public:
    enum class BtnDownType { Null, SubBtnDown, AddBtnDown };

    float Value() const { return CurSlider ? CurSlider->Value() : 0; }
    void SetValue(float value) const;
    void SetSliderMinMax(float min, float max);

    void Uix_OnSubBtnDown() { Hold(BtnDownType::SubBtnDown); }
    void Uix_OnSubBtnUp() { Release(BtnDownType::SubBtnDown); }
    void Uix_OnAddBtnDown() { Hold(BtnDownType::AddBtnDown); }
    void Uix_OnAddBtnUp() { Release(BtnDownType::AddBtnDown); }

    void Declare(Fields& fields) override;

    // That of this object, unless the template names another.
    Ref<Slider> CurSlider;
    Ref<Button> BtnSub;
    Ref<Button> BtnAdd;
    // On every change, and once more when a button is let go.
    OnQZComSliderValueChange OnValChg;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Uix_OnValueChanged(float val) { OnValChg(val); }
    void Hold(BtnDownType button);
    void Release(BtnDownType button);
    void ReCalcUpdateRate();
    void AutoUpdateSlider() const;

    BtnDownType BDType = BtnDownType::Null;
    float mUpdateRate = 0;
    float mMaxUpdateRate = 0;
    int mUpdateCount = 0;
};

}  // namespace QZ::Game
