#include "foundation/records/ValueBag.h"

#include "platform/base/Strings.h"

namespace QZBase {
namespace {

template <class Key>
struct KeyFormat;

template <>
struct KeyFormat<std::string> {
    static constexpr auto kEnd = MemoryStreamDic::EndKeyFlag;
    static constexpr auto Write = MemoryStreamEx::WriteToString;
    static constexpr auto Read = MemoryStreamEx::ReadString;
    static bool IsWritten(std::string_view key) { return !key.empty(); }
    static bool IsAccepted(std::string_view key) { return !key.empty() && !platform::Contains(key, kEnd); }
};

template <>
struct KeyFormat<int> {
    static constexpr auto kEnd = MemoryStreamIntDic::EndKeyFlag;
    static constexpr auto Write = MemoryStreamEx::WriteToInt;
    static constexpr auto Read = MemoryStreamEx::ReadInt;
    static bool IsWritten(int key) { return key != kEnd; }
    static bool IsAccepted(int key) { return key != kEnd; }
};

}  // namespace

template <class Key>
ValueBag<Key>::ValueBag() = default;

template <class Key>
ValueBag<Key>::ValueBag(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
}

template <class Key>
ValueBag<Key>::ValueBag(const ValueBag& other) : mDic(other.Snapshot()) {}

template <class Key>
ValueBag<Key>::ValueBag(ValueBag&& other) noexcept {
    const std::scoped_lock lock(other.mLock);
    mDic.swap(other.mDic);
}

template <class Key>
ValueBag<Key>& ValueBag<Key>::operator=(ValueBag other) {
    const std::scoped_lock lock(mLock);
    mDic.swap(other.mDic);
    return *this;
}

template <class Key>
ValueBag<Key>::~ValueBag() = default;

template <class Key>
void ValueBag<Key>::Set(KeyView key, Value value) {
    if (!KeyFormat<Key>::IsAccepted(key)) return;
    const std::scoped_lock lock(mLock);
    if (value.IsNone()) {
        mDic.erase(Key(key));
    } else {
        mDic.insert_or_assign(Key(key), std::move(value));
    }
}

template <class Key>
Value ValueBag<Key>::At(KeyView key) const {
    const std::scoped_lock lock(mLock);
    const auto entry = mDic.find(key);
    return entry != mDic.end() ? entry->second : Value();
}

template <class Key>
bool ValueBag<Key>::HasKey(KeyView key) const {
    const std::scoped_lock lock(mLock);
    return key != KeyView() && mDic.contains(key);
}

template <class Key>
int ValueBag<Key>::Count() const {
    const std::scoped_lock lock(mLock);
    return static_cast<int>(mDic.size());
}

template <class Key>
auto ValueBag<Key>::Entries() const -> std::vector<Entry> {
    const std::scoped_lock lock(mLock);
    return {mDic.begin(), mDic.end()};
}

template <class Key>
std::vector<Key> ValueBag<Key>::GetAllKey() const {
    const std::scoped_lock lock(mLock);
    std::vector<Key> keys;
    for (const auto& entry : mDic) keys.push_back(entry.first);
    return keys;
}

template <class Key>
void ValueBag<Key>::ForAll(const std::function<void(const Key&, const Value&)>& action) const {
    if (!action) return;
    for (const auto& [key, value] : Entries()) action(key, value);
}

template <class Key>
void ValueBag<Key>::Clear() {
    const std::scoped_lock lock(mLock);
    mDic.clear();
}

template <class Key>
void ValueBag<Key>::CloneFrom(const ValueBag& other) {
    Map merged = other.Snapshot();
    const std::scoped_lock lock(mLock);
    merged.merge(mDic);
    mDic.swap(merged);
}

template <class Key>
platform::Bytes ValueBag<Key>::ToBytes() const {
    platform::Bytes bytes;
    WriteTo(bytes);
    return bytes;
}

template <class Key>
void ValueBag<Key>::FromBytes(platform::ByteView bytes) {
    ByteReader in(bytes);
    ReadFrom(in);
}

template <class Key>
void ValueBag<Key>::WriteTo(platform::Bytes& out) const {
    for (const auto& [key, value] : Entries()) {
        if (!KeyFormat<Key>::IsWritten(key) || value.IsNone()) continue;
        KeyFormat<Key>::Write(out, key);
        MemoryStreamEx::WriteObjectAndTypeToStream(out, value);
    }
    KeyFormat<Key>::Write(out, KeyFormat<Key>::kEnd);
}

template <class Key>
void ValueBag<Key>::ReadFrom(ByteReader& in) {
    Map entries;
    while (auto key = KeyFormat<Key>::Read(in)) {
        if (*key == KeyFormat<Key>::kEnd) break;
        auto value = MemoryStreamEx::ReadTypeAndObjectFromStream(in);
        if (!value) break;
        entries.insert_or_assign(std::move(*key), std::move(*value));
    }
    {
        const std::scoped_lock lock(mLock);
        mDic.swap(entries);
    }
    if (mOnAfterFromBytes) mOnAfterFromBytes();
}

template <class Key>
bool ValueBag<Key>::operator==(const ValueBag& other) const {
    return ToBytes() == other.ToBytes();
}

template <class Key>
auto ValueBag<Key>::Snapshot() const -> Map {
    const std::scoped_lock lock(mLock);
    return mDic;
}

template class ValueBag<std::string>;
template class ValueBag<int>;

}  // namespace QZBase
