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

    // The most that all peers together may make the process hold of streams that they have not finished: a cap for
    // each link alone would let many links hold it many times over.
    static constexpr std::int64_t kMaxHeldBytes = 128 << 20;

    StreamCollector() = default;
    StreamCollector(const StreamCollector&) = delete;
    StreamCollector& operator=(const StreamCollector&) = delete;
    // Gives back its share of the budget.
    ~StreamCollector();

    // Throws std::length_error when a package would take the process beyond that budget; the package is not kept.
    void Receive(platform::ByteView received, const OnStream& onStream);

    // What all collectors hold now, as the budget counts it.
    static std::int64_t HeldBytes();

private:
    void OnReceiveClientData(KQTCPPackage pkg, const OnStream& onStream);
    void Release(std::int64_t packages);

    KQTCPAsyncUserToken mToken;
    std::map<int, KQTCPPackageStream> mPkgCache;
    std::int64_t mHeldPackages = 0;
};

}  // namespace KQNetwork
