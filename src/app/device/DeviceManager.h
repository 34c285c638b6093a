// Calls to the activity that hosts the game. On a desktop the game offers those methods itself.
#pragma once

#include <string>

namespace QZ::Game {

class DeviceManager {
public:
    static DeviceManager& Ins();

    // Every local file of the client lies below it.
    std::string GetInternalStoragePath() const { return GetAndroidInternalStoragePath(); }
    // The host answers later, through the object of this name.
    void SDKLogin(int loginType) const;
    static constexpr int kWechat = 2;
    static constexpr int kQQ = 3;
    static constexpr char kAnswerObject[] = "DeviceInteract";

private:
    DeviceManager() { Init(); }
    static void Init();
    static std::string GetAndroidInternalStoragePath();
};

}  // namespace QZ::Game
