/*
 * Forwards slider changes to OnValChg and steps the value while a button is held. Hold takes the
 * first step at once, OnUpdate repeats it every 9 frames and doubles it every 36, and Release ends
 * the run.
 */
#include "ui/widgets/QZComSlider.h"

#include "platform/scene/Fields.h"

namespace QZ::Game {
namespace {

constexpr int kFramesPerStep = 9;
constexpr int kFramesPerDoubling = 36;

}  // namespace

REGISTER_COMPONENT(QZComSlider);

void QZComSlider::SetValue(float value) const {
    if (CurSlider) CurSlider->SetValue(value);
}

void QZComSlider::SetSliderMinMax(float min, float max) {
    if (!CurSlider) return;
    CurSlider->SetRange(min, max);
    if (max <= 0) CurSlider->SetValue(max);
    ReCalcUpdateRate();
}

void QZComSlider::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    OPTIONAL_FIELDS(CurSlider, BtnSub, BtnAdd);
    HANDLERS(Uix_OnSubBtnDown, Uix_OnSubBtnUp, Uix_OnAddBtnDown, Uix_OnAddBtnUp);
}

void QZComSlider::OnWake() {
    if (!CurSlider) CurSlider = Object().Get<Slider>();
}

void QZComSlider::OnStart() {
    if (CurSlider) CurSlider->OnChange.Add(this, &QZComSlider::Uix_OnValueChanged);
}

void QZComSlider::OnUpdate() {
    if (++mUpdateCount % kFramesPerStep == 0) AutoUpdateSlider();
    if (mUpdateCount < kFramesPerDoubling) return;
    mUpdateCount = 0;
    // The rate also grows while no button is held, which is why Hold computes it afresh.
    mUpdateRate = std::min(mUpdateRate * 2, mMaxUpdateRate);
}

void QZComSlider::Hold(BtnDownType button) {
    // The first button held wins: a second press is ignored, and so is its release, which doesn't
    // match BDType.
    if (BDType != BtnDownType::Null || !CurSlider) return;
    BDType = button;
    ReCalcUpdateRate();
    AutoUpdateSlider();
    mUpdateCount = 0;
}

void QZComSlider::Release(BtnDownType button) {
    if (BDType != button) return;
    BDType = BtnDownType::Null;
    OnValChg(Value());
}

void QZComSlider::ReCalcUpdateRate() {
    const float range = std::abs(CurSlider->Max() - CurSlider->Min());
    // A fractional range of 100 starts at steps of 2 and goes through 4, 8 and 16 to the limit of
    // 20.
    mUpdateRate = CurSlider->HasWholeNumbers() ? 1 : range / 50;
    mMaxUpdateRate = range / 5;
}

void QZComSlider::AutoUpdateSlider() const {
    if (BDType != BtnDownType::Null)
        SetValue(Value() + (BDType == BtnDownType::AddBtnDown ? mUpdateRate : -mUpdateRate));
}

}  // namespace QZ::Game
