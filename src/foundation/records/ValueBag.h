// The keyed value bags of the binary record format: by text and by integer. Any thread may use a bag.
#pragma once

#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/Value.h"

namespace QZBase {

template <class Key>
class ValueBag {
public:
    using KeyView = std::conditional_t<std::same_as<Key, int>, int, std::string_view>;
    using Entry = std::pair<Key, Value>;

    ValueBag();
    ValueBag(std::initializer_list<Entry> entries);
    // Copies and moves take the entries, not the callback.
    ValueBag(const ValueBag& other);
    ValueBag(ValueBag&& other) noexcept;
    ValueBag& operator=(ValueBag other);
    ~ValueBag();

    // A none value removes the key. A key that could be taken for the end marker is ignored.
    void Set(KeyView key, Value value);

    // None for a missing key.
    Value At(KeyView key) const;
    template <class T>
    GetResult<T> Get(KeyView key) const {
        return At(key).template Get<T>();
    }
    template <class T>
    std::optional<T> Find(KeyView key) const {
        return At(key).template Find<T>();
    }
    // Whether the key is there with a value of T's kind.
    template <class T>
    bool Holds(KeyView key) const {
        return At(key).template Holds<T>();
    }

    // Always false for the empty text and for 0, even when the bag holds 0: callers rely on that.
    bool HasKey(KeyView key) const;
    int Count() const;

    // These three work on a snapshot, in ascending key order.
    std::vector<Entry> Entries() const;
    std::vector<Key> GetAllKey() const;
    void ForAll(const std::function<void(const Key&, const Value&)>& action) const;

    void Clear();
    // Adds or replaces every entry of `other`.
    void CloneFrom(const ValueBag& other);

    platform::Bytes ToBytes() const;
    // Replaces the content. Damaged bytes leave the entries that came before the damage.
    void FromBytes(platform::ByteView bytes);
    void WriteTo(platform::Bytes& out) const;
    void ReadFrom(ByteReader& in);

    bool operator==(const ValueBag& other) const;

    std::function<void()> mOnAfterFromBytes;

private:
    using Map = std::map<Key, Value, std::less<>>;

    Map Snapshot() const;

    mutable std::mutex mLock;
    Map mDic;
};

extern template class ValueBag<std::string>;
extern template class ValueBag<int>;

class MemoryStreamDic : public ValueBag<std::string> {
public:
    static constexpr std::string_view EndKeyFlag = "@#END#";

    using ValueBag::ValueBag;
};

class MemoryStreamIntDic : public ValueBag<int> {
public:
    static constexpr int EndKeyFlag = 999898989;

    using ValueBag::ValueBag;

    // A list of records lies under the keys 0, 1, ..., with its count under this key.
    static constexpr int kCountKey = std::numeric_limits<int>::max();
    static constexpr int kMaxListCount = 1'000'000;

    // A missing or damaged element is absent in its place. An absurd count gives an empty list.
    template <class T>
    std::vector<GetResult<T>> ToIMSList() const {
        std::vector<GetResult<T>> list;
        const int count = Get<int>(kCountKey);
        if (count > kMaxListCount) return list;
        for (int i = 0; i < count; ++i) list.push_back(Get<T>(i));
        return list;
    }

    static MemoryStreamIntDic FromIMSList(const auto& records) {
        MemoryStreamIntDic bag;
        int count = 0;
        for (const auto& record : records) bag.Set(count++, record);
        bag.Set(kCountKey, count);
        return bag;
    }
};

}  // namespace QZBase
