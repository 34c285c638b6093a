// Server addresses.
#pragma once

#include <optional>
#include <string>

namespace KQNetwork {

struct EndPoint {
    // A numeric IPv4 or IPv6 address.
    std::string Address;
    int Port = 0;

    std::string ToString() const;
};

namespace KQHttpTools {

// The numeric address of an address text or host name; a host name blocks until the resolver answers.
// On none, make no connect: the unspecified address would reach this very machine.
std::optional<std::string> TryGetIPAddress(const std::string& ipstr);

}  // namespace KQHttpTools
}  // namespace KQNetwork
