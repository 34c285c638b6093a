#include "foundation/records/Record.h"

namespace QZBase {
namespace RecordMember {
namespace {

template <class Number>
Value ConvertTo(const Value& value) {
    switch (value.GetDBKind()) {
        case MSDBKind::Byte:
            return static_cast<Number>(value.Get<std::uint8_t>());
        case MSDBKind::Int:
            return static_cast<Number>(value.Get<int>());
        case MSDBKind::Long:
            return static_cast<Number>(value.Get<std::int64_t>());
        default:
            return static_cast<Number>(value.Get<float>());
    }
}

}  // namespace

Value Widen(const Value& value, MSDBKind kind) {
    if (value.GetDBKind() == kind) return value;
    if (value.GetDBKind() > kind) return {};
    switch (kind) {
        case MSDBKind::Int:
            return ConvertTo<int>(value);
        case MSDBKind::Long:
            return ConvertTo<std::int64_t>(value);
        case MSDBKind::Float:
            return ConvertTo<float>(value);
        default:
            return ConvertTo<double>(value);
    }
}

bool EnterRecord(ByteReader& in) {
    return MemoryStreamEx::ReadByte(in) == static_cast<std::uint8_t>(MSDBKind::IMemoryStreamObject) &&
           MemoryStreamEx::ReadInt(in);
}

bool SkipIfNone(ByteReader& in) {
    if (in.AtEnd()) return false;
    const auto kind = static_cast<MSDBKind>(in.Rest().front());
    const bool known = IsPlain(kind) || (kind >= MSDBKind::MemoryStreamDic && kind <= MSDBKind::IMemoryStreamObject);
    if (!known) in.Take(1);
    return !known;
}

}  // namespace RecordMember

void RecordTags::Add(int tag, const void* member, void (*write)(platform::Bytes&, int, const void*),
                     bool (*read)(ByteReader&, void*)) {
    mFields.push_back({tag, MSFieldKind::FieldInfo, OffsetOf(member), write, read});
}

std::ptrdiff_t RecordTags::OffsetOf(const void* member) const {
    return reinterpret_cast<std::intptr_t>(member) - reinterpret_cast<std::intptr_t>(mPrototype);
}

}  // namespace QZBase
