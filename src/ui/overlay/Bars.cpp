/*
 * Drives a fighter's bars through the fill of their `Front` pictures. `HPBar::Set` only stores a
 * target share, which `OnUpdate` then approaches frame by frame. `CDBar::Set` fills at once, and
 * its `OnUpdate` counts down by calling `Set` again.
 */
#include "ui/overlay/Bars.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "platform/base/Numbers.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(HPBar);
REGISTER_COMPONENT(CDBar);

void HPBar::Set(int val, int max) {
    // Keeps the division below defined; the label shows the raised value too, so `Set(0, 0)` reads
    // "0/1".
    max = std::max(max, 1);
    mTarPre = static_cast<float>(val) / static_cast<float>(max);
    if (Label) Label->SetText(fmt::format("{}/{}", val, max));
}

void HPBar::SetIsRight(bool) const {
    for (const auto& image : {backSlider, Front}) {
        if (image) image->Object().SetLocalRotation({180, 0, 0});
    }
}

void HPBar::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Front);
    OPTIONAL_FIELDS(backSlider, Label);
}

void HPBar::OnUpdate() {
    mCurPre = Lerp(mCurPre, mTarPre, 0.2f);
    // Closing a fifth of the gap each time would never quite arrive, so the last hundredth is
    // jumped.
    if (std::abs(mCurPre - mTarPre) <= 0.01f) mCurPre = mTarPre;
    Front->SetFillAmount(mCurPre);
}

void CDBar::Set(int msec, int maxmsec) {
    mCurTime = msec;
    mMaxTime = std::max(maxmsec, 1);
    Front->SetFillAmount(static_cast<float>(mCurTime) / static_cast<float>(mMaxTime));
}

void CDBar::SetIcon(std::string_view icon) const {
    if (!SkillIcon) return;
    SkillIcon->SetSprite(API().IconMgr->GetComAtlasImg(icon));
    SetShow(SkillIcon, SkillIcon->GetSprite() != nullptr);
}

void CDBar::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Front);
    OPTIONAL_FIELDS(SkillIcon);
}

void CDBar::OnUpdate() {
    if (mCurTime > 0) Set(mCurTime - ToInt(Time::Delta() * 1000), mMaxTime);
}

}  // namespace QZ::Game
