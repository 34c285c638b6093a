// The options shown before automatic fighting starts: what it sells by itself, and whether the screen is locked.
#pragma once

#include "platform/ui/Toggle.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class OpenAITipView : public BaseView {
public:
    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }

    void Uix_OnClickNormalAIBtn();
    void Uix_OnClickLockAIBtn();
    void Uix_OnClickHelperBtn();

private:
    void OnWake() override;
    void OnParams(const ViewParams& vp) override;

    Ref<Toggle> sellNormalSuitToggle;
    Ref<Toggle> sellNormalEquipToggle;
};

}  // namespace QZ::Game
