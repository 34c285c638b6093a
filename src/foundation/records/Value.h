// A value of the binary record format: none, or exactly one number, text, byte array, bag, list or record.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/MSDBKind.h"
#include "foundation/records/MemoryStreamEx.h"

namespace QZBase {

// What a typed getter gives: a record may be absent, everything else reads as 0 or empty instead.
template <class T>
using GetResult = std::conditional_t<IMemoryStreamObject<T>, std::optional<T>, T>;

// Immutable, so a copy shares the content. The exact C++ type decides the kind: a size_t or an enumeration must be
// cast by the caller. A record is encoded as it enters and decoded by every read.
class Value {
public:
    Value() = default;
    Value(std::nullopt_t) {}
    Value(const char* text) : Value(std::string(text)) {}
    Value(std::string_view text) : Value(std::string(text)) {}

    template <HasKind T>
    Value(T value) : mKind(GetTKind<T>()) {
        if constexpr (IMemoryStreamObject<T>) {
            mContent = Box(MemoryStreamEx::ConvertObjToBytes(value));
        } else if constexpr (GetTKind<T>() == MSDBKind::List) {
            SetList(std::move(value));
        } else {
            mContent = Box(std::move(value));
        }
    }
    template <Nullable T>
    Value(const T& maybe) : Value(maybe ? Value(*maybe) : Value()) {}

    // Present, but written as none: the format has no kind for these. Explicit, since that is rarely meant.
    template <Kindless T>
    explicit Value(T) : mContent(Box(0)) {}

    // A list of bags, lists or records, of which the format carries only the count.
    static Value HollowList(MSDBKind elementKind, int count);

    bool IsNone() const { return !mContent; }
    MSDBKind GetDBKind() const { return mKind; }
    MSDBKind ElementKind() const { return mElementKind; }

    // The content if it is exactly a T; nothing is decoded or copied.
    template <HasKind T>
        requires(!IMemoryStreamObject<T>)
    const T* Peek() const {
        if constexpr (GetTKind<T>() == MSDBKind::List) {
            constexpr MSDBKind element = GetTKind<typename T::value_type>();
            if (!IsPlain(element) || mElementKind != element) return nullptr;
        }
        return mKind == GetTKind<T>() ? &Content<T>() : nullptr;
    }

    // Kinds never convert into each other, but a byte array is decoded when a list or a record is asked for.
    template <HasKind T>
    std::optional<T> Find() const {
        if constexpr (IMemoryStreamObject<T>) {
            const platform::Bytes* body = RecordBody();
            return body ? MemoryStreamEx::ConvertBytesToObj<T>(*body) : std::nullopt;
        } else if constexpr (GetTKind<T>() == MSDBKind::List) {
            const Value list = AsList();
            if (const T* content = list.Peek<T>()) return *content;
            if (list.mElementKind == GetTKind<typename T::value_type>()) return T();
            return std::nullopt;
        } else {
            const T* content = Peek<T>();
            return content ? std::optional<T>(*content) : std::nullopt;
        }
    }

    // Whether the content is of the kind that a T is read from. A record's or a list's byte array is not decoded: one
    // that is damaged still counts, and reads as none or empty. What does not hold a T is read as if it were missing.
    template <HasKind T>
    bool Holds() const {
        if constexpr (IMemoryStreamObject<T>) {
            return RecordBody() != nullptr;
        } else if constexpr (GetTKind<T>() == MSDBKind::List) {
            return mKind == MSDBKind::Bytes || mKind == MSDBKind::List;
        } else {
            return Peek<T>() != nullptr;
        }
    }

    // T may also be a std::shared_ptr or std::unique_ptr to a record.
    template <class T>
    GetResult<T> Get() const {
        if constexpr (IMemoryStreamObject<T>) {
            return Find<T>();
        } else if constexpr (Nullable<T>) {
            using Record = typename T::element_type;
            auto record = Find<Record>();
            return record ? T(new Record(std::move(*record))) : T();
        } else {
            return Find<T>().value_or(T());
        }
    }

    // For logs and consoles.
    std::string ToString() const;

    // Equal when they are written alike.
    bool operator==(const Value& other) const;

private:
    friend void MemoryStreamEx::WriteObjectAndTypeToStream(platform::Bytes&, const Value&);
    friend void MemoryStreamEx::WriteToList(platform::Bytes&, const Value&);

    template <class T>
    static std::shared_ptr<const void> Box(T content) {
        return std::make_shared<T>(std::move(content));
    }
    template <class T>
    const T& Content() const {
        return *static_cast<const T*>(mContent.get());
    }

    template <class Element>
    void SetList(std::vector<Element> list) {
        constexpr MSDBKind element = GetTKind<Element>();
        if constexpr (element == MSDBKind::END) {
            SetList(std::vector<std::byte>());
        } else if constexpr (IsPlain(element)) {
            mElementKind = element;
            mContent = Box(std::move(list));
        } else {
            *this = HollowList(element, static_cast<int>(list.size()));
        }
    }

    const platform::Bytes* RecordBody() const;
    Value AsList() const;

    MSDBKind mKind = MSDBKind::END;
    MSDBKind mElementKind = MSDBKind::END;
    std::shared_ptr<const void> mContent;
};

// Named values as a caller writes them: {{"BagPos", 3}, {"Name", name}}.
struct KeyValue {
    std::string Key;
    Value Val;
};
using KeyValues = std::vector<KeyValue>;

}  // namespace QZBase
