// The login keys that the account login hands out. A role login, on that link or on a new one after the link was
// lost, proves with its key which account it speaks for. They live as long as the server runs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace QZ::Server {

class LoginKeys {
public:
    // A fresh key for the account; its earlier one stops working.
    std::string Issue(int account);
    std::optional<int> AccountOf(std::string_view key) const;

private:
    std::map<int, std::string> mKeys;
};

}  // namespace QZ::Server
