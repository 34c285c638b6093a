// The real-name and play-time check of the outside game platform, which runs before a player enters a game server:
// it reports the account's verified age and the play time left, and the result decides whether the player enters.
// The service is a stand-in here: it asks the player's age in a small box and counts a minor's time for the day.
#pragma once

#include <map>
#include <string>

#include "foundation/managers/BaseManager.h"
#include "foundation/util/DateTime.h"
#include "platform/base/Signal.h"
#include "platform/scene/Component.h"

namespace platform {
class Text;
}

namespace QZ::Game {

// What the login uses of the service.
class RealNameService {
public:
    // The service's result codes.
    static constexpr int kLoginSuccess = 500;
    static constexpr int kExited = 1000;
    static constexpr int kSwitchAccount = 1001;
    static constexpr int kPeriodLimit = 1030;
    static constexpr int kDurationLimit = 1050;
    static constexpr int kAgeLimit = 1100;
    static constexpr int kNetError = 1200;
    static constexpr int kRealNameClosed = 9002;
    // A minor's play time for a day.
    static constexpr int kMinorSeconds = 5400;

    struct Config {
        std::string ClientId;
        bool ShowSwitchAccount = true;
        bool UseAgeInfo = true;
    };

    void Init(Config config, platform::Handler<int, const std::string&> callback);
    void Start(std::string identifier);
    int AgeRange() const;
    int RemainingSeconds() const;
    void Exit();

    // What the player has told the stand-in, by account: the age, and when the day's play began.
    struct Player {
        int Age = 0;
        QZBase::DateTime DayStart;
    };
    std::map<std::string, Player> Players;

private:
    void Answer(int code, const std::string& message) const { mCallback(code, message); }
    void ShowTimeUsedUp() const;

    Config mConfig;
    platform::Handler<int, const std::string&> mCallback;
    std::string mCurrent;
};

class AntiAddictionManager : public BaseManager {
public:
    void OnInit();
    void StartUp(std::string userIdentifier);
    void AntiAddicationCallBack(int code, const std::string& message);
    int GetUserAgeLimit() const { return mService.AgeRange(); }
    int GetCurrentUserRemainTime() const { return mService.RemainingSeconds(); }
    void ResetAniAddication() { mService.Exit(); }
    RealNameService& Service() { return mService; }

    std::string mClientId;
    bool mShowSwitchAccount = true;
    bool mUseAgeInfo = true;

private:
    RealNameService mService;
};

// On an age tip: "#RN#" joins two words with a no-break space, so that they stay on one line.
class AgeTipChangeText : public platform::Component {
public:
    void Declare(platform::Fields& fields) override;

    platform::Ref<platform::Text> tipText;

protected:
    void OnStart() override;
};

}  // namespace QZ::Game
