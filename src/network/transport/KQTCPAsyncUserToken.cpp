/*
 * Collects a link's bytes and cuts at most one package off the front per call; what was taken is
 * only counted, and the next append removes it. A damaged head makes it skip forward to the next
 * possible head flag.
 */
#include "network/transport/KQTCPAsyncUserToken.h"

#include <algorithm>
#include <atomic>

#include "network/transport/KQNetDebug.h"

namespace KQNetwork {

void KQTCPAsyncUserToken::Append(platform::ByteView received) {
    mBytes.erase(mBytes.begin(), mBytes.begin() + static_cast<std::ptrdiff_t>(mTaken));
    mTaken = 0;
    mBytes.insert(mBytes.end(), received.data(), received.data() + received.size());
}

KQTCPAsyncUserToken::Code KQTCPAsyncUserToken::TryGetPackage(KQTCPPackage& pkg) {
    if (Buffer().size() < KQTCPPackageHead::HEAD_SIZE) return Code::NoHead;
    const auto head = KQTCPPackageHead::Read(Buffer());
    if (!head) {
        RePositionWithMatch(KQTCPPackageHead::ConstHeadFlag);
        KQNetDebug::Log("消息包出错，重新定位消息包", "KQTCPPackageHead");
        return Code::DamagedHead;
    }
    // Nothing is taken here, so a later call reads the same head again once more bytes are in.
    if (head->Size() > std::ssize(Buffer())) return Code::Incomplete;

    const std::uint8_t* attach = Buffer().data() + KQTCPPackageHead::HEAD_SIZE;
    const std::uint8_t* body = attach + head->AttachLength;
    pkg = {*head, {attach, body}, {body, body + head->PackageLength}};
    mTaken += head->Size();
    return Code::Success;
}

std::string KQTCPAsyncUserToken::GetNextTokenKey() {
    static std::atomic<std::int64_t> next = 260000;
    return "KQToken_" + std::to_string(next++);
}

void KQTCPAsyncUserToken::RePositionWithMatch(platform::ByteView flag) {
    // The end of what has arrived may cut a flag short.
    const auto atFlag = [&] {
        const std::size_t length = std::min(flag.size(), Buffer().size());
        return std::ranges::equal(Buffer().first(length), flag.first(length));
    };
    // Steps at least one byte, or the damaged head's own flag could match again. At the end of the
    // buffer the compared length is 0, which counts as a match, so the loop ends.
    do {
        ++mTaken;
    } while (!atFlag());
}

}  // namespace KQNetwork
