// Where the center server is, as packaged with the client.
#pragma once

#include <string>

namespace QZ::Game {

struct ServerLinkData {
    static constexpr const char* ResourcesPath = "serverdb";
    static constexpr int kDefaultPort = 14710;

    // A host name or an address.
    std::string IP;
    std::string IPv4;
    int Port = 0;
    int ClientVersion = 9999;

    // What to link to, with the defaults for what is left out.
    std::string LinkAddress(bool useIPv4 = false) const {
        const std::string& address = useIPv4 ? IPv4 : IP;
        return address.empty() ? "127.0.0.1" : address;
    }
    int LinkPort() const { return Port >= 1 && Port <= 65535 ? Port : kDefaultPort; }
};

}  // namespace QZ::Game
