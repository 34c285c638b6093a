// The login screen's panel that asks for a sign-in again when the saved one has run out, and switches to the game
// account that a sign in with Apple proves.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"

namespace QZ::Game {

class PlatformReloginView : public QZVelk {
public:
    // Shows the button of that kind of binding.
    void ShowUI(std::string device, int bindType);
    void ClearData();
    void OpenAppleAuthLoginView();

    void Declare(Fields& fields) override;

    Ref<SceneObject> loginPlatformBtn;
    Ref<SceneObject> loginIosBtn;
    Ref<SceneObject> loginQQBtn;
    std::string curLoginDevice;
    int curBindType = 0;

protected:
    void OnStart() override;

private:
    void Uix_OnExitGame();
    void Uix_OnClickIOSLogin();
};

}  // namespace QZ::Game
