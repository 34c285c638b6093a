// The receive state of one link: it cuts whole packages out of the bytes that have arrived.
#pragma once

#include <string>

#include "network/transport/KQTCPPackage.h"

namespace KQNetwork {

// Only the link's receive path touches it.
class KQTCPAsyncUserToken {
public:
    enum class Code { Success = 0, NoHead = 1, DamagedHead = 2, Incomplete = 3 };

    void Append(platform::ByteView received);
    // After a damaged head, the buffer starts at the next place where a package could begin.
    Code TryGetPackage(KQTCPPackage& pkg);

    platform::ByteView Buffer() const { return platform::ByteView(mBytes).subspan(mTaken); }

    const std::string TokenKey = GetNextTokenKey();

private:
    static std::string GetNextTokenKey();
    void RePositionWithMatch(platform::ByteView flag);

    platform::Bytes mBytes;
    std::size_t mTaken = 0;
};

}  // namespace KQNetwork
