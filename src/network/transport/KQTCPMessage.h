// A call, reply or push: named values in an encrypted body, and a few inner keys that travel in the clear.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/records/ValueBag.h"

namespace KQNetwork {

// A key that breaks the rules of `Set` or `SysSet`.
class KQTCPMessageException : public std::invalid_argument {
public:
    using invalid_argument::invalid_argument;
};

// A text that is absent reads as empty, and storing the empty text removes it.
class KQMsgInnerInfo {
public:
    static constexpr int SERVER_CALL_INNERKEEP = 1001;
    static constexpr int SERVER_RET_INNERKEEP = 1002;
    static constexpr int CLIENT_KEY_INNERKEEP = 1003;
    static constexpr int SERVER_KEY_INNERKEEP = 1004;
    static constexpr int CALLBACK_KEY_INNERKEEP = 1005;
    static constexpr int CTRLKEY_INNERKEEP = 1006;
    static constexpr int WAIT_INNERKEEP = 1007;
    static constexpr int SVRFLAG_INNERKEEP = 1008;
    static constexpr int ISNULL_INNERKEEP = 1009;
    static constexpr int DEBUGINFO_INNERKEEP = 1101;

    // The control word of a heartbeat or a probe.
    static constexpr std::string_view kHeartbeat = "HeartPKG";

    // "group@service@function" on a call; the bare name on a push.
    std::string ServerCall() const { return Dic.Get<std::string>(SERVER_CALL_INNERKEEP); }
    void SetServerCall(std::string_view route) { SetText(SERVER_CALL_INNERKEEP, route); }
    // Pairs a reply with its call.
    std::string BindCallBackKey() const { return Dic.Get<std::string>(CALLBACK_KEY_INNERKEEP); }
    void SetBindCallBackKey(std::string_view key) { SetText(CALLBACK_KEY_INNERKEEP, key); }
    std::string CtrlKey() const { return Dic.Get<std::string>(CTRLKEY_INNERKEEP); }
    void SetCtrlKey(std::string_view word) { SetText(CTRLKEY_INNERKEEP, word); }
    // Milliseconds that the caller waits for the reply; below 1 means the default.
    int Wait() const { return Dic.Get<int>(WAIT_INNERKEEP); }
    void SetWait(int milliseconds) { Dic.Set(WAIT_INNERKEEP, milliseconds); }
    std::string BindTcpClientKey() const { return Dic.Get<std::string>(CLIENT_KEY_INNERKEEP); }
    std::string BindTcpServerKey() const { return Dic.Get<std::string>(SERVER_KEY_INNERKEEP); }

    void SuperInnerSet(int key, QZBase::Value val) { Dic.Set(key, std::move(val)); }

    QZBase::MemoryStreamIntDic Dic;

private:
    void SetText(int key, std::string_view text) { Dic.Set(key, text.empty() ? QZBase::Value() : text); }
};

// For one thread at a time.
class KQTCPMessage {
public:
    static constexpr std::string_view EndKeyFlag = "@#MSGEND#";

    KQTCPMessage() = default;
    explicit KQTCPMessage(const QZBase::KeyValues& pairs) { SetAll(pairs); }

    // System keys begin with "__" and go through `SysSet`; no key may hold '@'. A none value removes the key.
    void Set(std::string_view key, QZBase::Value val);
    void SysSet(std::string_view key, QZBase::Value val);
    // Skips the pairs whose value is none.
    void SetAll(const QZBase::KeyValues& pairs);

    // None for a missing key.
    QZBase::Value At(std::string_view key) const;
    template <class T>
    QZBase::GetResult<T> Get(std::string_view key) const {
        return At(key).Get<T>();
    }
    template <class T>
    std::optional<T> Find(std::string_view key) const {
        return At(key).Find<T>();
    }
    // Whether the key is there with a value of T's kind.
    template <class T>
    bool Holds(std::string_view key) const {
        return At(key).Holds<T>();
    }
    bool HasKey(std::string_view key) const { return !key.empty() && mDic.contains(key); }
    void ForEach(const std::function<void(const std::string&, const QZBase::Value&)>& action) const;

    void Clear();
    // Clears the message the first time only.
    void DestroyMsg();

    void ToStream(platform::Bytes& ms) const;
    // Entries read before a failure stay.
    bool FromStream(QZBase::ByteReader& ms);

    KQMsgInnerInfo InnerKV;
    bool IsInPool = false;

private:
    void Store(std::string_view key, QZBase::Value val);

    std::map<std::string, QZBase::Value, std::less<>> mDic;
};

}  // namespace KQNetwork
