// The wrong tries at a login's secret, a password or a text-message code, counted by the name that they were for and
// by the address that they came from: a burst of them is refused for a while, so that nobody can guess a secret by
// trying them all. A try counts as wrong until it is known to be right, so that tries under way count as well.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>

#include "foundation/util/DateTime.h"

namespace QZ::Server {

class LocalServer;

class Guesses {
public:
    // Within `kWindow` of its first wrong try, a name takes this many and an address, which all the links of one
    // machine share, more.
    static constexpr int kNameTries = 10;
    static constexpr int kAddressTries = 30;
    static constexpr auto kWindow = std::chrono::minutes(15);
    // How long a burst is refused.
    static constexpr auto kPause = std::chrono::minutes(15);

    explicit Guesses(LocalServer& server) : mServer(server) {}

    // Whether tries for the name, or from the address, are refused now.
    bool Refuses(std::string_view name, std::string_view address);
    // A try, which counts as wrong until `Right` says otherwise.
    void Try(std::string_view name, std::string_view address);
    // The try was right: the name's count begins again, and the address's try is given back.
    void Right(std::string_view name, std::string_view address);

private:
    struct Count {
        int Tries = 0;
        QZBase::DateTime Since;
        QZBase::DateTime RefusedUntil;
    };
    using Counts = std::map<std::string, Count, std::less<>>;

    bool IsRefused(Counts& counts, std::string_view key) const;
    void Add(Counts& counts, std::string_view key, int limit);
    // Forgets what no longer counts, so that names tried once do not pile up.
    void Prune(Counts& counts) const;

    LocalServer& mServer;
    Counts mNames;
    Counts mAddresses;
};

}  // namespace QZ::Server
