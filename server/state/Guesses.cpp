/*
 * Counts tries in two maps, by name and by address, and refuses a try when either key is paused.
 * `Refuses` only asks, `Try` counts before the outcome is known, and `Right` takes a good try
 * back.
 */
#include "server/state/Guesses.h"

#include "server/core/LocalServer.h"

namespace QZ::Server {
namespace {

// Only a map with more entries than this is searched for stale ones, so small maps skip the pass.
constexpr std::size_t kPruneAbove = 1024;

}  // namespace

bool Guesses::Refuses(std::string_view name, std::string_view address) {
    return IsRefused(mNames, name) || IsRefused(mAddresses, address);
}

void Guesses::Try(std::string_view name, std::string_view address) {
    Add(mNames, name, kNameTries);
    Add(mAddresses, address, kAddressTries);
}

void Guesses::Right(std::string_view name, std::string_view address) {
    if (const auto found = mNames.find(name); found != mNames.end()) mNames.erase(found);
    if (const auto found = mAddresses.find(address); found != mAddresses.end() && found->second.Tries > 0)
        --found->second.Tries;
}

bool Guesses::IsRefused(Counts& counts, std::string_view key) const {
    const auto found = counts.find(key);
    if (found == counts.end()) return false;
    // A clock that went back locks nobody out for longer.
    const QZBase::TimeSpan left = found->second.RefusedUntil - mServer.Now();
    // With a pause until 10:15, a clock set back to 9:50 leaves 25 minutes, more than a pause can
    // last, so the key is let through.
    return left > QZBase::TimeSpan{} && left <= QZBase::TimeSpan(kPause);
}

void Guesses::Add(Counts& counts, std::string_view key, int limit) {
    if (counts.size() > kPruneAbove) Prune(counts);
    const QZBase::DateTime now = mServer.Now();
    auto found = counts.find(key);
    if (found == counts.end()) found = counts.emplace(std::string(key), Count{.Since = now}).first;
    Count& count = found->second;
    // A clock that went back starts the window again too.
    if (now < count.Since || now - count.Since > QZBase::TimeSpan(kWindow)) count = {.Since = now};
    if (++count.Tries < limit) return;
    // The tenth try for a name starts the pause and sets the count back to 0, so `Right` must
    // check before it takes one off an address.
    count = {.Since = now, .RefusedUntil = now + QZBase::TimeSpan(kPause)};
}

void Guesses::Prune(Counts& counts) const {
    const QZBase::DateTime now = mServer.Now();
    std::erase_if(counts, [&](const auto& entry) {
        const Count& count = entry.second;
        return now >= count.RefusedUntil && now - count.Since > QZBase::TimeSpan(kWindow);
    });
}

}  // namespace QZ::Server
