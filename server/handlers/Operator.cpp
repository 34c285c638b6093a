// The links and the clock: the liveness call, and the commands that belong to no feature of the game.
#include <fmt/format.h>

#include "platform/base/Numbers.h"
#include "protocol/Login.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"

namespace QZ::Server {
namespace {

using namespace std::chrono_literals;

// "+90", "+30m", "-2h", "+1d".
std::optional<QZBase::TimeSpan> ParseSpan(std::string text) {
    // Without a unit the count is taken as seconds, so "+90" becomes "+90s"; "+30m" is cut into
    // "+30" and 'm' and gives 1800 seconds.
    static const std::map<char, std::chrono::seconds> units = {{'s', 1s}, {'m', 1min}, {'h', 1h}, {'d', 24h}};
    if (!units.contains(text.back())) text += 's';
    const auto count = platform::ParseInt(text.substr(0, text.size() - 1));
    if (!count) return std::nullopt;
    const std::chrono::seconds span = *count * units.at(text.back());
    // The limit holds in both directions, and a span beyond it is answered like text that does not
    // parse.
    if (std::chrono::abs(span) > std::chrono::years(100)) return std::nullopt;
    return span;
}

std::string Clock(LocalServer& server, Arguments& arguments) {
    if (!arguments.AtEnd()) {
        const std::string text = arguments.Rest();
        // A date is tried first and turned into its distance from the present clock, so both forms
        // end in the same move: at 10:00, the same day's 12:00 moves the clock by two hours, as
        // "+2h" does.
        const auto time = QZBase::DateTime::Parse(text);
        const auto span = time ? *time - server.Now() : ParseSpan(text);
        if (!span) arguments.Reject();
        server.MoveClock(*span);
    }
    // Read after the move, so the reply shows the new time.
    return server.Now().ToString();
}

std::string ListLinks(LocalServer& server) {
    std::string text;
    // A UID of 0 marks a link on which no role has entered.
    for (const Session* session : server.Sessions())
        text += session->UID != 0 ? fmt::format("role {}\n", session->UID) : "no role\n";
    return text;
}

const Feature kOperator([](LocalServer& server) {
    OnCell<Calls::IsAlive>(server, [](Call&) { return Ok(); });

    server.Command("clock [+N[s|m|h|d] | DATE [TIME]]", "shows, moves or sets the server's clock",
                   [&server](Arguments& arguments) { return Clock(server, arguments); });
    server.Command("links", "lists the open links", [&server](Arguments&) { return ListLinks(server); });
    server.Command("drop", "cuts every link", [&server](Arguments&) {
        for (Session* session : server.Sessions()) session->Close();
        return "";
    });
    server.Command("quit", "stops the server", [&server](Arguments&) {
        server.Loop().Stop();
        return "";
    });
});

}  // namespace
}  // namespace QZ::Server
