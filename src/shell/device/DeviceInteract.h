// What comes from and goes to the device: the answers of an outside login, the clipboard, and the analytics hook.
#pragma once

#include <string>
#include <string_view>

#include "app/Game.h"
#include "app/device/DeviceManager.h"
#include "foundation/managers/BaseManager.h"
#include "platform/scene/Component.h"
#include "tables/store/TableEvents.h"

namespace QZ::Game {

// The host addresses it by its object's name. Each answer is "code|data".
class DeviceInteract : public Component {
public:
    static constexpr const char* kObjectName = DeviceManager::kAnswerObject;
    static constexpr int kWechat = DeviceManager::kWechat;
    static constexpr int kQQ = DeviceManager::kQQ;
    static inline Ref<DeviceInteract> Instance;

    void InitSDK();
    void SDKLogin_Wechat_Response(const std::string& answer);
    void SDKLogin_QQ_Response(const std::string& answer);

    void Declare(Fields& fields) override;

private:
    void OnWake() override;
};

namespace PlatformTool {
bool ToClipboard(std::string_view str);
std::string FromClipboard();
}  // namespace PlatformTool

// Where an analytics kit would be started. None is: nothing about the player leaves the device this way.
class BDAutoTrackManager : public BaseManager {
public:
    void OnInit();
    void OnParameterTableOK() {}
    void InitSDK() {}

private:
    TabLoadCallback mOnParameters;
};

}  // namespace QZ::Game
