/*
 * Keeps a message's named values in a map and turns them into a body's bytes and back. The two
 * setters enforce opposite sides of the "__" rule and then share one path for the rules common to
 * both. A body is a run of keys, each followed by its typed value, closed by an end key. That end
 * key holds '@', which no key stored through a setter may, so a value's key cannot end the body
 * early. The inner keys take no part in either direction.
 */
#include "network/transport/KQTCPMessage.h"

#include <utility>

#include "platform/base/Strings.h"

namespace KQNetwork {

using namespace QZBase;

void KQTCPMessage::Set(std::string_view key, Value val) {
    // A key of exactly "__" passes both this check and that of `SysSet`; "__PLen" passes only the
    // other.
    if (key.size() > 2 && key.starts_with("__"))
        throw KQTCPMessageException("The key like '__XXX' must be used as SysSet().");
    Store(key, std::move(val));
}

void KQTCPMessage::SysSet(std::string_view key, Value val) {
    if (!key.empty() && !key.starts_with("__"))
        throw KQTCPMessageException("Only keys like '__XXX' can use this method.");
    Store(key, std::move(val));
}

void KQTCPMessage::SetAll(const KeyValues& pairs) {
    for (const auto& [key, val] : pairs) {
        if (!val.IsNone()) Set(key, val);
    }
}

void KQTCPMessage::Store(std::string_view key, Value val) {
    if (key.empty()) return;
    if (platform::Contains(key, "@"))
        throw KQTCPMessageException("The character '@' cannot be used as part of the key, use others replace.");
    if (val.IsNone()) {
        mDic.erase(std::string(key));
    } else {
        mDic.insert_or_assign(std::string(key), std::move(val));
    }
}

Value KQTCPMessage::At(std::string_view key) const {
    const auto entry = mDic.find(key);
    return entry != mDic.end() ? entry->second : Value();
}

void KQTCPMessage::ForEach(const std::function<void(const std::string&, const Value&)>& action) const {
    // Walks a copy, so that the action may change the message without upsetting the walk.
    for (const auto entries = mDic; const auto& [key, val] : entries) action(key, val);
}

void KQTCPMessage::Clear() {
    mDic.clear();
    InnerKV.Dic.Clear();
}

void KQTCPMessage::DestroyMsg() {
    // The flag stays set, so a message filled again after this is not cleared by a second call.
    if (!std::exchange(IsInPool, true)) Clear();
}

void KQTCPMessage::ToStream(platform::Bytes& ms) const {
    for (const auto& [key, val] : mDic) {
        if (key.empty() || val.IsNone()) continue;
        MemoryStreamEx::WriteToString(ms, key);
        MemoryStreamEx::WriteObjectAndTypeToStream(ms, val);
    }
    MemoryStreamEx::WriteToString(ms, EndKeyFlag);
}

bool KQTCPMessage::FromStream(ByteReader& ms) {
    mDic.clear();
    while (auto key = MemoryStreamEx::ReadString(ms)) {
        if (*key == EndKeyFlag) return true;
        auto val = MemoryStreamEx::ReadTypeAndObjectFromStream(ms);
        if (!val) break;
        // Of two entries with the same key the later wins.
        mDic.insert_or_assign(std::move(*key), std::move(*val));
    }
    return false;
}

}  // namespace KQNetwork
