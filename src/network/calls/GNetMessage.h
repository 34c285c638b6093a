// How the game fills requests and reads replies and pushes. Copies share the one message.
#pragma once

#include <memory>

#include "network/transport/KQTCPMessage.h"

namespace QZ::Game {

class GNetMessage {
public:
    GNetMessage() : GNetMessage(KQNetwork::KQTCPMessage()) {}
    explicit GNetMessage(KQNetwork::KQTCPMessage message)
        : mMsg(std::make_shared<KQNetwork::KQTCPMessage>(std::move(message))) {}

    // 1 is success. Each of the three is 0 when absent.
    int Result() const { return Get<int>("Result"); }
    int ErrNo() const { return Get<int>("ErrNo"); }
    int UID() const { return Get<int>("UID"); }

    // What is missing or of another kind reads as 0 or empty, and a record as none. `Find` tells the difference.
    template <class T>
    QZBase::GetResult<T> Get(std::string_view key) const {
        return mMsg->Get<T>(key);
    }
    template <class T>
    std::optional<T> Find(std::string_view key) const {
        return mMsg->Find<T>(key);
    }
    // Whether the key is there with a value of T's kind. A value of another kind is read as a missing one.
    template <class T>
    bool Holds(std::string_view key) const {
        return mMsg->Holds<T>(key);
    }
    // Sets the field from the key, unless the key is missing or of another kind: then the field stays as it was.
    template <class T>
    bool Take(std::string_view key, T& field) const {
        if (!Holds<T>(key)) return false;
        field = Get<T>(key);
        return true;
    }
    template <class Record>
    bool Take(std::string_view key, std::optional<Record>& field) const {
        if (!Holds<Record>(key)) return false;
        field = Get<Record>(key);
        return true;
    }
    // Whether the key is there at all, whatever its value. To read the value, ask `Holds` or `Take`.
    bool HasKey(std::string_view key) const { return mMsg->HasKey(key); }
    void ForEach(const std::function<void(const std::string&, const QZBase::Value&)>& action) const {
        mMsg->ForEach(action);
    }

    void Set(std::string_view key, QZBase::Value value) { mMsg->Set(key, std::move(value)); }
    void SysSet(std::string_view key, QZBase::Value value) { mMsg->SysSet(key, std::move(value)); }
    void Clear() { mMsg->Clear(); }
    void DestroyMsg() { mMsg->DestroyMsg(); }
    bool IsInPool() const { return mMsg->IsInPool; }

    KQNetwork::KQTCPMessage& MSG() const { return *mMsg; }
    KQNetwork::KQMsgInnerInfo& InnerKV() const { return mMsg->InnerKV; }
    std::string BindTcpClientKey() const { return InnerKV().BindTcpClientKey(); }
    std::string BindTcpServerKey() const { return InnerKV().BindTcpServerKey(); }

private:
    std::shared_ptr<KQNetwork::KQTCPMessage> mMsg;
};

}  // namespace QZ::Game
