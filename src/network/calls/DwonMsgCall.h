// One call on the start-up link or the table editor's: a worker performs it while a routine polls `CallOver`.
#pragma once

#include <mutex>
#include <optional>

#include "foundation/util/DateTime.h"
#include "network/transport/KQTCPMessage.h"

namespace QZ::Game {

class DwonMsgCall {
public:
    bool CallOver() const {
        const std::scoped_lock lock(mLock);
        return mReply.has_value();
    }
    std::optional<KQNetwork::KQTCPMessage> RET() const {
        const std::scoped_lock lock(mLock);
        return mReply;
    }
    void SetRET(std::optional<KQNetwork::KQTCPMessage> reply) {
        const std::scoped_lock lock(mLock);
        mReply = std::move(reply);
    }

    // Set before the worker starts.
    KQNetwork::KQTCPMessage MSG;
    std::string MsgWaitKey;
    QZBase::DateTime DTBegin = QZBase::DateTime::Now();

private:
    mutable std::mutex mLock;
    std::optional<KQNetwork::KQTCPMessage> mReply;
};

}  // namespace QZ::Game
