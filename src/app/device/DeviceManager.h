// Calls to the activity that hosts the game. On a desktop the game offers those methods itself.
#pragma once

#include <string>

namespace QZ::Game {

class DeviceManager {
public:
    static DeviceManager& Ins();

    // Every local file of the client lies below it.
    std::string GetInternalStoragePath() const { return GetAndroidInternalStoragePath(); }
    // 2 is WeChat and 3 QQ. The host answers later, through DeviceInteract.
    void SDKLogin(int loginType) const;

private:
    DeviceManager() { Init(); }
    static void Init();
    static std::string GetAndroidInternalStoragePath();
};

}  // namespace QZ::Game
