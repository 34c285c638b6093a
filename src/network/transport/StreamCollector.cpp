#include "network/transport/StreamCollector.h"

#include <atomic>

namespace KQNetwork {
namespace {

// Links run on threads of their own in the client, so the budget is shared under no lock of theirs.
std::atomic<std::int64_t> gHeldBytes = 0;

// A package of an unfinished stream is counted as a full one, whatever it carries.
constexpr std::int64_t kPackageBytes = KQTCPPackageHead::MAX_DATA_SIZE;

}  // namespace

StreamCollector::~StreamCollector() { Release(mHeldPackages); }

std::int64_t StreamCollector::HeldBytes() { return gHeldBytes.load(); }

void StreamCollector::Receive(platform::ByteView received, const OnStream& onStream) {
    using Code = KQTCPAsyncUserToken::Code;
    mToken.Append(received);
    // Damage does not end the pass: a sound package behind it would have to wait for more bytes to arrive.
    for (Code code = Code::Success; code == Code::Success || code == Code::DamagedHead;) {
        KQTCPPackage pkg;
        code = mToken.TryGetPackage(pkg);
        if (code == Code::Success) OnReceiveClientData(std::move(pkg), onStream);
    }
}

void StreamCollector::OnReceiveClientData(KQTCPPackage pkg, const OnStream& onStream) {
    KQTCPPackageStream stream;
    if (pkg.Head.PackageCount < 2) {
        stream.AddPkg(std::move(pkg));
        if (!stream.IsPackageOver()) return;
    } else {
        if (gHeldBytes.fetch_add(kPackageBytes) + kPackageBytes > kMaxHeldBytes) {
            gHeldBytes -= kPackageBytes;
            throw std::length_error("Too many packages of unfinished streams");
        }
        ++mHeldPackages;
        const auto cached = mPkgCache.try_emplace(pkg.Head.PackageKey).first;
        cached->second.AddPkg(std::move(pkg));
        if (!cached->second.IsPackageOver()) return;
        stream = std::move(mPkgCache.extract(cached).mapped());
        Release(stream.PackageCount());
    }
    stream.DecodeAttach();
    onStream(std::move(stream));
}

void StreamCollector::Release(std::int64_t packages) {
    mHeldPackages -= packages;
    gHeldBytes -= packages * kPackageBytes;
}

}  // namespace KQNetwork
