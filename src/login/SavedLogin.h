// The login that the device keeps for its next start. The secret, and an outside service's account text, which is
// the whole of that login, go to the credential store; the rest to the preferences. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "app/Game.h"
#include "foundation/util/DateTime.h"

namespace QZ::Game {

struct SavedLogin {
    // Login types: by password, by text-message code, and through an outside sign-in service.
    static constexpr int kByPassword = 1;
    static constexpr int kByCode = 2;
    static constexpr int kByOutside = 3;
    // A saved login is used for this many seconds after the login that wrote it, both ends included.
    static constexpr std::int64_t kLastsSeconds = 1'209'600;

    std::string Account;
    // The password, the code that was used, or the outside service's token.
    std::string Secret;
    int LoginType = kByCode;
    int AccType = 0;
    // "yyyy-MM-dd HH:mm:ss", in the device's time.
    std::string LastTime;

    static SavedLogin Read();
    // Stamps it with the time of `now`.
    void Write(DateTime now) const;
    // Whether it is still to be used at `now`. A time that does not parse is long past.
    bool IsFresh(DateTime now) const;
    // Empties the account and the secret; the types and the time stay.
    static void Forget();
};

// The preference under which the notice board's last showing is kept for that account. The account is hashed, since
// for an outside sign-in it is the whole credential.
std::string NoticeTimeKey(std::string_view account);

}  // namespace QZ::Game
