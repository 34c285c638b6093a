// Faults that the operator arms for testing: the nth call of a name has its link cut, or its reply dropped, delayed,
// damaged or stalled. The server counts every call by name, so that a run can walk all the calls of a journey in turn.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/core/Console.h"

namespace QZ::Server {

class Faults {
public:
    enum class Kind {
        // The call is done, and the link ends before its reply leaves.
        Cut,
        // The call is done, and its reply never leaves; pushes still do.
        Drop,
        // The reply leaves later, and all that follows it on the link after it.
        Delay,
        // The reply leaves with the first byte of its body changed.
        Damage,
        // The server does nothing else for that long in real time, and then answers, as a busy machine would.
        Stall,
    };

    struct Fault {
        Kind What = Kind::Cut;
        // Of a delay or a stall.
        std::chrono::milliseconds Delay{};
    };

    // Parses "cut", "drop", "delay SECONDS", "damage" or "stall SECONDS"; none for anything else.
    static std::optional<Fault> Parse(const std::string& kind, const std::string& seconds);

    // The `nth` call of that name since the server started, counting from 1. False when it has already come.
    bool Arm(const std::string& call, int nth, Fault fault);
    void Clear();
    // Counts a call that has arrived, and gives the fault armed for it.
    std::optional<Fault> Take(const std::string& call);

    // The operator's command: "CALL N cut|drop|delay SECONDS|damage|stall SECONDS", "clear", or nothing to list
    // those armed.
    std::string Command(Arguments& arguments);

    // "NAME N" for every call so far, in the order of arrival.
    std::string Calls() const;
    // The faults still armed.
    std::string Armed() const;

private:
    struct Switch {
        std::string Call;
        // Of the calls of that name since the server started.
        int Number = 0;
        Fault What;
    };

    std::map<std::string, int> mCounts;
    std::vector<std::pair<std::string, int>> mArrivals;
    std::vector<Switch> mArmed;
};

}  // namespace QZ::Server
