// The rename screen: the first change of the role's name is free, later ones cost diamonds, and one may follow only
// 30 days after the last.
#pragma once

#include <string>

#include "platform/routines/Routine.h"
#include "ui/views/BaseView.h"

namespace platform {
class InputField;
class Text;
class Toggle;
}  // namespace platform

namespace QZ::Game {

class ResetNameView : public BaseView {
public:
    static constexpr int nickLengthLimit = 14;
    // Seconds that must pass after a rename, less one.
    static constexpr int kPauseSeconds = 2'591'999;
    static constexpr int kDefaultCost = 180;

    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }

    void Uix_ClickResetNameBtn();
    Routine OnTryResetNick(std::string newNick);
    static std::string CheckInputWord(std::string_view text);

private:
    void OnStart() override;
    void OnParams(const ViewParams& vp) override;
    void OnInputNickFilter(std::string text);
    void Uix_OnClickCloseThisView();

    Ref<SceneObject> freeObj;
    Ref<SceneObject> costObj;
    Ref<InputField> nameInput;
    Ref<Text> costValueText;
    Ref<SceneObject> checkTipObj;

    int curChangeTimes = 0;
    std::string lastChangeTime;
    bool haveBadWord = false;
    int costDiamond = 0;
};

}  // namespace QZ::Game
