// Keeps the player's hands off while an animation plays. An int payload is the least draw order that it must have.
#pragma once

#include "ui/views/BaseView.h"

namespace QZ::Game {

class AnimMaskView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    bool CtrlMainUIBarBottomBtn() const override { return false; }
    // Closes the pet's tips, not the mask, which only its opener closes.
    void Uix_OnCloseThisView() override;

private:
    void OnParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
