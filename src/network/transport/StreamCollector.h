// Turns the bytes that one link receives into complete package streams, however they are split or interleaved.
#pragma once

#include <functional>
#include <map>

#include "network/transport/KQTCPAsyncUserToken.h"
#include "network/transport/KQTCPPackageStream.h"

namespace KQNetwork {

class StreamCollector {
public:
    using OnStream = std::function<void(KQTCPPackageStream)>;

    // The most that a peer may make us hold of streams that it has not finished.
    static constexpr std::int64_t kMaxHeldBytes = 128 << 20;

    // Throws std::length_error beyond that limit.
    void Receive(platform::ByteView received, const OnStream& onStream);

private:
    void OnReceiveClientData(KQTCPPackage pkg, const OnStream& onStream);

    KQTCPAsyncUserToken mToken;
    std::map<int, KQTCPPackageStream> mPkgCache;
    std::int64_t mHeldPackages = 0;
};

}  // namespace KQNetwork
