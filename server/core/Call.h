// What a handler of the local server is given, and what it answers.
#pragma once

#include <string>

#include "network/transport/KQTCPMessage.h"

namespace QZ::Server {

class LocalServer;
class Session;

using Message = KQNetwork::KQTCPMessage;
using QZBase::KeyValues;

struct Call {
    LocalServer& Server;
    Session& From;
    const Message& Request;
    std::string Group;
    std::string Service;
    // For a call to the player's cell, the real function and not "OnCountFunc".
    std::string Function;

    template <class T>
    QZBase::GetResult<T> Get(std::string_view key) const {
        return Request.Get<T>(key);
    }
};

// The "ErrNo" of a call that failed inside the server, as when its storage was full: no refusal of the request, and
// nothing that it wrote was kept. The account service's number for a database error; no other request lists it, so
// each shows its own failure with it.
constexpr int kFailedInside = 100063;

// "Result" 1, unless `values` names another.
Message Ok(const KeyValues& values = {});
// "Result" 0 with this "ErrNo".
Message Fail(int errNo = 0, const KeyValues& values = {});

// Ends a call with a failure from however deep inside it. Nothing that the call pushed is sent.
struct Refusal {
    Message Reply;
};

inline void Require(bool condition, int errNo = 0) {
    if (!condition) throw Refusal{Fail(errNo)};
}

}  // namespace QZ::Server
