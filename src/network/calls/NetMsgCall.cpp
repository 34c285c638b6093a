/*
 * Settles one pending call under one lock: the first outcome to arrive, a reply or none, is kept
 * until the waiting routine takes it.
 */
#include "network/calls/NetMsgCall.h"

#include <utility>

#include "foundation/events/NotifyManager.h"

namespace QZ::Game {
namespace {

std::int64_t gNextID = 0;

}  // namespace

NetMsgCall::NetMsgCall(KQNetwork::KQTCPMessage request, std::string waitKey)
    : MSG(std::move(request)),
      MsgWaitKey(std::move(waitKey)),
      MyID(gNextID++),
      mRaise(NotifyManager::Current().Raiser(MsgWaitKey)) {}

void NetMsgCall::Notify(std::optional<KQNetwork::KQTCPMessage> reply) {
    const std::scoped_lock lock(mLock);
    if (std::exchange(mSettled, true)) return;
    mReply = std::move(reply);
    // Raised before the hold on virtual time is dropped, so that time cannot run the wait out
    // first.
    mRaise(NotifyParams::Of(this));
    mPending.reset();
}

void NetMsgCall::Release() {
    Notify(std::nullopt);
    TakeRET();
}

void NetMsgCall::LetTimeRun() {
    const std::scoped_lock lock(mLock);
    mPending.reset();
}

bool NetMsgCall::IsSettled() const {
    const std::scoped_lock lock(mLock);
    return mSettled;
}

std::optional<KQNetwork::KQTCPMessage> NetMsgCall::TakeRET() {
    const std::scoped_lock lock(mLock);
    // Moving alone would leave the optional engaged; the exchange makes a second take find none.
    return std::exchange(mReply, std::nullopt);
}

}  // namespace QZ::Game
