#include "app/device/DeviceManager.h"

#include "app/device/DeviceInteract.h"
#include "platform/device/HostBridge.h"
#include "platform/device/Storage.h"

namespace QZ::Game {

namespace HostBridge = platform::HostBridge;

DeviceManager& DeviceManager::Ins() {
    static DeviceManager instance;
    return instance;
}

void DeviceManager::SDKLogin(int loginType) const { HostBridge::Call("SDK_Login", {std::to_string(loginType)}); }

void DeviceManager::Init() {
    HostBridge::Offer("SDK_GetInternalStoragePath",
                      [](const HostBridge::Arguments&) { return platform::StorageFolder().string(); });
    // A desktop has neither kit, so every outside login fails.
    HostBridge::Offer("SDK_Login", [](const HostBridge::Arguments& arguments) {
        const bool isWechat = arguments.at(0) == std::to_string(DeviceInteract::kWechat);
        HostBridge::Post(DeviceInteract::kObjectName, isWechat ? "SDKLogin_Wechat_Response" : "SDKLogin_QQ_Response",
                         "-1|");
        return std::string();
    });
}

std::string DeviceManager::GetAndroidInternalStoragePath() { return HostBridge::Call("SDK_GetInternalStoragePath"); }

}  // namespace QZ::Game
