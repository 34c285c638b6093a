// The accounts that the operator lets into every server, whatever its state, and whose clients may ask for what only
// a test needs.
#pragma once

#include <set>

namespace QZ::Server {

struct Testers {
    std::set<int> Accounts;
};

}  // namespace QZ::Server
