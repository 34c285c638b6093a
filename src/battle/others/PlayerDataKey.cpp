/*
 * Reads the access number from the environment anew on each call, so nothing is cached here.
 */
#include "battle/others/PlayerDataKey.h"

#include <cstdlib>

#include "platform/base/Numbers.h"

namespace QZ::Game::PlayerDataKey {

std::optional<int> FromSetting() {
    const char* setting = std::getenv(kSetting);
    return setting ? platform::ParseInt(setting) : std::nullopt;
}

}  // namespace QZ::Game::PlayerDataKey
