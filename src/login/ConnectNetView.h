// The two screens of an unusable link. `ConnectNetView` covers a call that waits for its reply, or, in the game,
// reconnects and logs the role in again where the player was; either way it gives up after six seconds, or after the
// longer wait of a call that asked for one. `ReConnectNetView` lies over the login screen and reconnects without limit.
#pragma once

#include "platform/routines/Routine.h"
#include "ui/views/BaseView.h"

namespace platform {
class InputField;
class Text;
class Toggle;
}  // namespace platform

namespace QZ::Game {

struct ConnectNetViewParamsData {
    // Reconnect, rather than wait for a call.
    bool reconnect = false;
};

class ConnectNetView : public BaseView {
public:
    static constexpr float outTimeCheck = 6;

    void Declare(Fields& fields) override;
    float DestroyReleaseDelay() const override { return 0; }

    void CheckRoleReLogin();
    void ReturnToMainAreaView();

    bool IsReconnect() const { return isReconnect; }
    // Six seconds, or the longer reply wait of a call under way.
    float TimeLimit() const;

private:
    void OnParams(const ViewParams& vp) override;
    void OnUpdate() override;
    void OnReConnectServer();
    void OnReLoginRole();
    Routine CheckSvrLink();
    Routine OnSelRoleToLogin(int uid);
    Routine TryLoginToRole();

    Ref<SceneObject> tfCircleImage;
    double reconnectStartTime = 0;
    bool isReconnect = false;
};

class ReConnectNetView : public BaseView {
public:
    void Declare(Fields& fields) override;
    void ReLinkOk();

private:
    void OnParams(const ViewParams& vp) override;
    void OnViewDestroy() override;
    // However the screen goes, floating messages come back with it.
    void OnDestroy() override;
    Routine CheckSvrLink();

    Ref<Text> LinkProText;
};

}  // namespace QZ::Game
