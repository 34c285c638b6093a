// The outside sign-ins that stand in for the phone account: the game platform's kit, and WeChat's authorisation
// code, which the game's server exchanges for the user id. Each ends in "OnThirdPlatformLoginResoult", with the id
// and the token that proves it, which the account panel turns into a login.
#pragma once

#include <string>

#include "platform/base/Signal.h"
#include "platform/scene/Component.h"

namespace QZ::Game {

struct OutsideAnswer;

class PlatformLoginManager : public platform::Component {
public:
    // The game's id at the outside game platform, which its real-name service shares.
    static constexpr char kClientId[] = "emberroad0road0001";
    // The kit's error for a player who cancelled.
    static constexpr int kCancelled = 80002;
    static constexpr int kRefused = 80001;

    static inline platform::Ref<PlatformLoginManager> Instance;

    void InitZonSDK();
    void StartZonZonSDKLogin();
    // Gives the profile as text, or the empty text after the kit's error.
    void ZonZonSDKLogin(platform::Handler<const std::string&> result);
    void Logout();
    void ServerGetTokenFromWechat(int platform, std::string code);
    platform::Routine OnServerGetTokenFromWechat(int platform, std::string code);

protected:
    void OnStart() override;

private:
    void OnKitAnswer(const OutsideAnswer& answer, platform::Handler<const std::string&> result);
};

}  // namespace QZ::Game
