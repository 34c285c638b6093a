/*
 * Holds one random key for each account, in memory only: issuing another replaces the former,
 * which then finds no account. Looking up a key searches the accounts one by one.
 */
#include "server/state/LoginKeys.h"

#include <algorithm>

#include "platform/base/Crypto.h"

namespace QZ::Server {

std::string LoginKeys::Issue(int account) { return mKeys[account] = platform::ToHex(platform::SecureRandomBytes(16)); }

std::optional<int> LoginKeys::AccountOf(std::string_view key) const {
    if (key.empty()) return std::nullopt;
    const auto entry = std::ranges::find_if(mKeys, [&](const auto& issued) { return issued.second == key; });
    if (entry == mKeys.end()) return std::nullopt;
    return entry->first;
}

}  // namespace QZ::Server
