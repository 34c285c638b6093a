/*
 * Hands out a fault for the nth arrival of a named call, once. Take counts the arrivals by name,
 * and Arm reads the same counts to refuse a number that has passed. Command lets the operator
 * list, clear and arm faults, with Parse reading the kind and its seconds.
 */
#include "server/core/Faults.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/Numbers.h"

namespace QZ::Server {
namespace {

// Must keep the order of Faults::Kind: Parse turns a position here into a Kind, and Armed does the
// reverse.
constexpr std::string_view kKindNames[] = {"cut", "drop", "delay", "damage", "stall"};

bool IsTimed(Faults::Kind kind) { return kind == Faults::Kind::Delay || kind == Faults::Kind::Stall; }

}  // namespace

std::optional<Faults::Fault> Faults::Parse(const std::string& kind, const std::string& seconds) {
    const auto name = std::ranges::find(kKindNames, kind);
    if (name == std::end(kKindNames)) return std::nullopt;
    const Fault fault{static_cast<Kind>(name - std::begin(kKindNames))};
    // A kind without a duration refuses one, rather than ignoring it.
    if (!IsTimed(fault.What)) return seconds.empty() ? std::optional(fault) : std::nullopt;
    const auto count = platform::ParseFloat(seconds);
    // Written as a negated range so that a NaN is refused too.
    if (!count || !(*count >= 0 && *count <= 3600)) return std::nullopt;
    // "1.5" gives 1500 ms; what is less than a millisecond is cut off.
    return Fault{fault.What, std::chrono::milliseconds(static_cast<long>(*count * 1000))};
}

// Numbers start at 1. After three arrivals, 3 is refused and 4 accepted.
bool Faults::Arm(const std::string& call, int nth, Fault fault) {
    const auto count = mCounts.find(call);
    if (nth < 1 || (count != mCounts.end() && count->second >= nth)) return false;
    mArmed.push_back({call, nth, fault});
    return true;
}

// The counts stay, so later arrivals go on from the same numbers.
void Faults::Clear() { mArmed.clear(); }

// Counts each arrival, armed or not, since Arm and Calls depend on it.
std::optional<Faults::Fault> Faults::Take(const std::string& call) {
    const int number = ++mCounts[call];
    mArrivals.emplace_back(call, number);
    const auto armed =
        std::ranges::find_if(mArmed, [&](const Switch& s) { return s.Call == call && s.Number == number; });
    if (armed == mArmed.end()) return std::nullopt;
    const Fault fault = armed->What;
    mArmed.erase(armed);
    return fault;
}

std::string Faults::Command(Arguments& arguments) {
    if (arguments.AtEnd()) return Armed();
    const std::string call = arguments.Word();
    // With more words after it, "clear" is read as the name of a call.
    if (call == "clear" && arguments.AtEnd()) {
        Clear();
        return "";
    }
    const int nth = arguments.Int();
    if (nth < 1) arguments.Reject();
    const std::string kind = arguments.Word();
    const auto fault = Parse(kind, arguments.AtEnd() ? "" : arguments.Rest());
    if (!fault) arguments.Reject();
    if (!Arm(call, nth, *fault)) throw CommandError(fmt::format("call {} of {} has come already", nth, call));
    return "";
}

std::string Faults::Calls() const {
    std::string text;
    for (const auto& [call, number] : mArrivals) text += fmt::format("{} {}\n", call, number);
    return text;
}

std::string Faults::Armed() const {
    std::string text;
    for (const Switch& armed : mArmed) {
        const auto kind = kKindNames[static_cast<int>(armed.What.What)];
        text += IsTimed(armed.What.What)
                    ? fmt::format("{} {} {} {}\n", armed.Call, armed.Number, kind, armed.What.Delay.count() / 1000.0)
                    : fmt::format("{} {} {}\n", armed.Call, armed.Number, kind);
    }
    return text;
}

}  // namespace QZ::Server
