// Finds the handler of a call by its group and function, and checks who is calling.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "server/core/Call.h"

namespace QZ::Server {

class Router {
public:
    using Handler = std::function<Message(Call&)>;

    enum class Access { Anyone, Role };

    // Throws std::logic_error when the function has a handler already.
    void Add(std::string group, std::string function, Access access, Handler handler);
    // The function that a request calls: for a call to the player's cell the real one, not "OnCountFunc".
    static std::string FunctionOf(const Message& request);
    // Throws a Refusal for an unknown call or an unproven caller.
    Message Route(LocalServer& server, Session& from, const Message& request) const;
    // Every function that has a handler, once though several groups answer it.
    std::set<std::string> Functions() const;

private:
    struct Entry {
        Access Who;
        Handler Handle;
    };

    std::map<std::pair<std::string, std::string>, Entry> mEntries;
};

}  // namespace QZ::Server
