#include "network/transport/StreamCollector.h"

namespace KQNetwork {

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
        if (++mHeldPackages * KQTCPPackageHead::MAX_DATA_SIZE > kMaxHeldBytes)
            throw std::length_error("Too many packages of unfinished streams");
        const auto cached = mPkgCache.try_emplace(pkg.Head.PackageKey).first;
        cached->second.AddPkg(std::move(pkg));
        if (!cached->second.IsPackageOver()) return;
        stream = std::move(mPkgCache.extract(cached).mapped());
        mHeldPackages -= stream.PackageCount();
    }
    stream.DecodeAttach();
    onStream(std::move(stream));
}

}  // namespace KQNetwork
