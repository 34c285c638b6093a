/*
 * Forwards requests by method name over the host bridge; the constructor runs `Init`, so the
 * storage path is on offer before a caller can ask for it through `Ins`.
 */
#include "app/device/DeviceManager.h"

#include "platform/device/HostBridge.h"
#include "platform/device/Storage.h"

namespace QZ::Game {

namespace HostBridge = platform::HostBridge;

DeviceManager& DeviceManager::Ins() {
    static DeviceManager instance;
    return instance;
}

// The bridge takes its arguments as text, so `kWechat` travels as "2".
void DeviceManager::SDKLogin(int loginType) const { HostBridge::Call("SDK_Login", {std::to_string(loginType)}); }

void DeviceManager::Init() {
    HostBridge::Offer("SDK_GetInternalStoragePath",
                      [](const HostBridge::Arguments&) { return platform::StorageFolder().string(); });
    // "SDK_Login" is the outside sign-ins' stand-in, which the platform login manager offers.
}

std::string DeviceManager::GetAndroidInternalStoragePath() { return HostBridge::Call("SDK_GetInternalStoragePath"); }

}  // namespace QZ::Game
