// The options shown before automatic fighting starts: what it sells by itself, which kinds of event it enters, and
// whether the screen is locked.
#pragma once

#include <string>

#include "platform/ui/Toggle.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class AutoFightSetButton;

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
    void OnFlagChanged(const std::string& flag, bool on);

    Ref<Toggle> sellNormalSuitToggle;
    Ref<Toggle> sellNormalEquipToggle;
    // One toggle for each tag of the events, made from the template on the first showing.
    Ref<SceneObject> FlagRoot;
    Ref<AutoFightSetButton> FlagPrefab;
};

}  // namespace QZ::Game
