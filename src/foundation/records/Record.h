// What a record type includes to name its serialised members:
//
//     struct FightUser {
//         int UID = 0;
//         std::optional<EquipItem> Weapon;
//
//         void Tags(QZBase::RecordTags& tag) {
//             tag(1, UID);
//             tag(2, Weapon);
//         }
//     };
//
// A member is anything that a Value can hold. As a std::optional or smart pointer it may be absent, and is then not
// written. A derived record calls its base's `Tags` first. `Tags` runs once for the type, not for each record.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include "foundation/records/Value.h"
#include "foundation/records/ValueBag.h"

namespace QZBase {
namespace RecordMember {

// The value as a number of `kind`, if it is a number of that kind or a narrower one; otherwise none.
Value Widen(const Value& value, MSDBKind kind);
// Steps over the kind byte and length of a record, if one comes next.
bool EnterRecord(ByteReader& in);
bool SkipIfNone(ByteReader& in);

template <class T>
void Write(platform::Bytes& out, int key, const T& member) {
    if constexpr (Nullable<T>) {
        if (member) Write(out, key, *member);
    } else if constexpr (IMemoryStreamObject<T>) {
        MemoryStreamEx::WriteToInt(out, key);
        MemoryStreamEx::WriteToByte(out, static_cast<std::uint8_t>(MSDBKind::IMemoryStreamObject));
        MemoryStreamEx::WriteCounted(out, [&] { MemoryStreamEx::WriteToComT(out, member); });
    } else {
        MemoryStreamEx::WriteToInt(out, key);
        MemoryStreamEx::WriteObjectAndTypeToStream(out, Value(member));
    }
}

template <class T>
bool Assign(const Value& value, T& member) {
    if (value.IsNone()) {
        member = T();
        return true;
    }
    if constexpr (std::is_enum_v<T>) {
        const int* number = value.Peek<int>();
        if (number) member = static_cast<T>(*number);
        return number != nullptr;
    } else if constexpr (std::same_as<T, bool>) {
        return false;
    } else {
        constexpr MSDBKind kind = GetTKind<T>();
        if (!std::is_arithmetic_v<T> && value.GetDBKind() != kind) return false;
        auto content = (std::is_arithmetic_v<T> ? Widen(value, kind) : value).template Find<T>();
        if (content) member = std::move(*content);
        return content.has_value();
    }
}

template <class T>
bool Read(ByteReader& in, T& member) {
    if (SkipIfNone(in)) {
        member = T();
        return true;
    }
    if constexpr (Nullable<T>) {
        std::remove_cvref_t<decltype(*member)> content{};
        if (!Read(in, content)) return false;
        if constexpr (requires { typename T::element_type; }) {
            member = std::make_unique<typename T::element_type>(std::move(content));
        } else {
            member = std::move(content);
        }
        return true;
    } else if constexpr (IMemoryStreamObject<T>) {
        member = T();
        return EnterRecord(in) && MemoryStreamEx::ReadComType(in, member);
    } else {
        const std::optional<Value> value = MemoryStreamEx::ReadTypeAndObjectFromStream(in);
        return value && Assign(*value, member);
    }
}

}  // namespace RecordMember

class RecordTags {
public:
    template <class T>
    void operator()(int tag, T& member) {
        Add(tag, &member, &WriteAt<T>, &ReadAt<T>);
    }

    // A member kept in another form: tag(2, this, &Skill::SkillType, &Skill::SetSkillType).
    template <class Record, class T, class Argument>
    void operator()(int tag, Record* record, T (Record::*get)() const, void (Record::*set)(Argument)) {
        const auto write = [get](platform::Bytes& out, int key, const void* self) {
            RecordMember::Write(out, key, (static_cast<const Record*>(self)->*get)());
        };
        const auto read = [set](ByteReader& in, void* self) {
            std::remove_cvref_t<T> value{};
            if (!RecordMember::Read(in, value)) return false;
            (static_cast<Record*>(self)->*set)(std::move(value));
            return true;
        };
        mFields.push_back({tag, MSFieldKind::PropertyInfo, OffsetOf(record), write, read});
    }

private:
    friend class MemoryStreamInfo;
    explicit RecordTags(const void* prototype) : mPrototype(prototype) {}

    template <class T>
    static void WriteAt(platform::Bytes& out, int key, const void* member) {
        RecordMember::Write(out, key, *static_cast<const T*>(member));
    }
    template <class T>
    static bool ReadAt(ByteReader& in, void* member) {
        return RecordMember::Read(in, *static_cast<T*>(member));
    }

    void Add(int tag, const void* member, void (*write)(platform::Bytes&, int, const void*),
             bool (*read)(ByteReader&, void*));
    std::ptrdiff_t OffsetOf(const void* member) const;

    const void* mPrototype;
    std::vector<MemoryStreamInfo::FieldVo> mFields;
};

}  // namespace QZBase
