#include "server/core/LinkUpkeep.h"

#include "network/transport/KQTCPPackageStream.h"
#include "platform/base/Allocator.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/Log.h"
#include "server/core/Session.h"

namespace QZ::Server {
namespace {

constexpr auto kSilentTicks =
    static_cast<std::int64_t>(LinkUpkeep::kSilentPeriods * KQNetwork::KQTCPPackageStream::kHeartbeatSeconds *
                              platform::DeviceClock::kTicksPerSecond);

constexpr auto kSilentRealTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
    std::chrono::duration<double>(KQNetwork::KQTCPPackageStream::kHeartbeatSeconds));

// Giving back walks the whole heap, which a stream of links closing one after another must not make the server do
// at every look.
constexpr std::chrono::seconds kGiveBackAtMost(1);

}  // namespace

void LinkUpkeep::Look(std::int64_t now, std::vector<std::shared_ptr<Session>> sessions) {
    const auto real = std::chrono::steady_clock::now();
    int silent = 0;
    std::unordered_map<const Session*, std::chrono::steady_clock::time_point> stillSilent;
    for (const auto& session : sessions) {
        if (!session->IsSilentSince(now - kSilentTicks)) continue;
        const auto seen = mSilentSince.find(session.get());
        const auto since = seen == mSilentSince.end() ? real : seen->second;
        if (real - since < kSilentRealTime) {
            stillSilent.emplace(session.get(), since);
            continue;
        }
        session->mLink->Close();
        ++silent;
    }
    mSilentSince = std::move(stillSilent);
    // One line for a look, which a flood of links would otherwise fill the log with.
    if (silent > 0) platform::LogWarning("Closed {} links that sent nothing for {} heartbeats", silent, kSilentPeriods);
    if (!mClosed || real - mGaveBack < kGiveBackAtMost) return;
    mClosed = false;
    mGaveBack = real;
    platform::GiveBackFreedMemory();
}

}  // namespace QZ::Server
