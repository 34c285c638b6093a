#include "server/core/Session.h"

#include <utility>

namespace QZ::Server {
namespace {

Message MakePush(std::string_view name, const KeyValues& values) {
    Message push(values);
    push.InnerKV.SetServerCall(name);
    return push;
}

}  // namespace

void Session::Push(std::string_view name, const KeyValues& values) { mBeforeReply.push_back(MakePush(name, values)); }

void Session::PushAfterReply(std::string_view name, const KeyValues& values) {
    mAfterReply.push_back(MakePush(name, values));
}

void Session::Flush(const Message* reply) {
    std::vector<Message> messages = std::exchange(mBeforeReply, {});
    if (reply) messages.push_back(*reply);
    for (Message& push : std::exchange(mAfterReply, {})) messages.push_back(std::move(push));

    // In one piece, and the link closes only after it has been written.
    std::vector<platform::Bytes> packages;
    for (const Message& message : messages) {
        for (platform::Bytes& package : KQNetwork::KQTCPPackageStream::Encode(message).ToWire())
            packages.push_back(std::move(package));
    }
    if (!packages.empty()) mLink->Send(std::move(packages));
    if (mClosing) mLink->CloseWhenSent();
}

void Session::Discard() {
    mBeforeReply.clear();
    mAfterReply.clear();
    mClosing = false;
}

}  // namespace QZ::Server
