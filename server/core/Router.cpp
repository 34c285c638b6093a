/*
 * Picks a handler by the group and function of a request's server call, and runs it. Handlers are
 * added first; each call is then looked up, its caller checked if the entry needs a role, and the
 * handler's reply returned. A refusal is thrown instead, and LocalServer::Handle makes it the
 * reply.
 */
#include "server/core/Router.h"

#include "network/calls/MSGCFG.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "server/core/Session.h"

namespace QZ::Server {
namespace {

// A call to the player's cell must carry both identity keys; elsewhere the link's own login vouches for the caller.
bool IsFromRole(const Call& call) {
    // Zero means that no role is logged in on the link.
    if (call.From.UID == 0) return false;
    if (call.Group != Game::MSGCFG::SVR_USERCOUNT) return true;
    return call.Get<int>("UID") == call.From.UID && call.Get<std::string>("GCUKey") == call.From.GCUKey;
}

[[noreturn]] void Refuse(const Call& call, std::string_view reason) {
    platform::LogWarning("{}: {:?} of {:?}", reason, call.Function, call.Group);
    throw Refusal{Fail()};
}

}  // namespace

void Router::Add(std::string group, std::string function, Access access, Handler handler) {
    // The key copies both names, so the error can still give them.
    if (!mEntries.try_emplace({group, function}, Entry{access, std::move(handler)}).second)
        throw std::logic_error(fmt::format("{} of {} has two handlers", function, group));
}

std::string Router::FunctionOf(const Message& request) {
    std::vector<std::string> route = platform::Split(request.InnerKV.ServerCall(), "@");
    // Missing parts become empty: "A@B@C" names C, "A@B" an empty function.
    route.resize(3);
    // Such cell calls share one route, so the request itself names the function.
    if (route[0] == Game::MSGCFG::SVR_USERCOUNT && route[2] == "OnCountFunc")
        return request.Get<std::string>("__CellFunc");
    return route[2];
}

Message Router::Route(LocalServer& server, Session& from, const Message& request) const {
    std::vector<std::string> route = platform::Split(request.InnerKV.ServerCall(), "@");
    route.resize(3);
    Call call{server, from, request, route[0], route[1], FunctionOf(request)};

    const auto entry = mEntries.find({call.Group, call.Function});
    if (entry == mEntries.end()) Refuse(call, "Unknown call");
    if (entry->second.Who == Access::Role && !IsFromRole(call)) Refuse(call, "Call without a role's keys");
    return entry->second.Handle(call);
}

// A name handled in two groups appears once.
std::set<std::string> Router::Functions() const {
    std::set<std::string> functions;
    for (const auto& [route, entry] : mEntries) functions.insert(route.second);
    return functions;
}

}  // namespace QZ::Server
