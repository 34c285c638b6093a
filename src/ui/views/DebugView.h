// Always open. In the in-house debug mode a corner of it switches a frame-rate display.
#pragma once

#include "ui/views/BaseView.h"

namespace platform {
class Text;
}

namespace QZ::Game {

class DebugView : public BaseView {
public:
    void Uix_ShowOrHideFPS();
    bool CanAutoClose() const override { return false; }
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;

private:
    void OnWake() override { ObjFPS->SetActive(false); }
    void OnViewActive() override;
    Routine ShowRates() const;

    Ref<Text> TextInfo;
    Ref<SceneObject> ObjFPS;
    Ref<SceneObject> ObjSwitch;
};

}  // namespace QZ::Game
