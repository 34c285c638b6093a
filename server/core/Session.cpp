#include "server/core/Session.h"

#include <utility>

#include "network/transport/KQTCPPackage.h"
#include "platform/base/Crypto.h"
#include "platform/base/DeviceClock.h"

namespace QZ::Server {
namespace {

Message MakePush(std::string_view name, const KeyValues& values) {
    Message push(values);
    push.InnerKV.SetServerCall(name);
    return push;
}

// Changes the first byte of the body of each package.
void Damage(std::vector<platform::Bytes>& packages) {
    for (platform::Bytes& package : packages) {
        const auto head = KQNetwork::KQTCPPackageHead::Read(package);
        const std::size_t body = KQNetwork::KQTCPPackageHead::HEAD_SIZE + (head ? head->AttachLength : 0);
        if (body < package.size()) package[body] ^= 0x5A;
    }
}

}  // namespace

int Session::NewServiceKey() {
    int key = 0;
    for (const std::uint8_t random : platform::SecureRandomBytes(3)) key = key * 256 + random;
    return key + 1;
}

void Session::Push(std::string_view name, const KeyValues& values) { mBeforeReply.push_back(MakePush(name, values)); }

void Session::PushAfterReply(std::string_view name, const KeyValues& values) {
    mAfterReply.push_back(MakePush(name, values));
}

void Session::Flush(const Message* reply) { Send(Collect(reply)); }

std::vector<Message> Session::Collect(const Message* reply) {
    std::vector<Message> messages = std::exchange(mBeforeReply, {});
    if (reply) messages.push_back(*reply);
    for (Message& push : std::exchange(mAfterReply, {})) messages.push_back(std::move(push));
    return messages;
}

void Session::Send(const std::vector<Message>& messages, std::optional<std::size_t> damaged) {
    // In one piece, and the link closes only after it has been written.
    std::vector<platform::Bytes> packages;
    for (std::size_t index = 0; index < messages.size(); ++index) {
        auto wire = KQNetwork::KQTCPPackageStream::Encode(messages[index]).ToWire();
        if (index == damaged) Damage(wire);
        std::ranges::move(wire, std::back_inserter(packages));
    }
    if (mHeld) {
        std::ranges::move(packages, std::back_inserter(mHeldPackages));
        mCloseWhenReleased |= mClosing;
        return;
    }
    if (!packages.empty()) mLink->Send(std::move(packages));
    if (mClosing) mLink->CloseWhenSent();
}

void Session::Release() {
    mHeld = false;
    mReleasedAt = platform::DeviceClock::Ticks();
    if (!mHeldPackages.empty()) mLink->Send(std::exchange(mHeldPackages, {}));
    if (std::exchange(mCloseWhenReleased, false)) mLink->CloseWhenSent();
}

bool Session::IsSilentSince(std::int64_t ticks) const {
    return !mHeld && mLink->HeardAt() < ticks && mReleasedAt < ticks;
}

void Session::Discard() {
    mBeforeReply.clear();
    mAfterReply.clear();
    mClosing = false;
}

}  // namespace QZ::Server
