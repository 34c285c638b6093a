#include "foundation/records/MemoryStreamInfo.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "foundation/records/Record.h"

namespace QZBase {
namespace {

constexpr std::uint8_t kBodyMarker = 0xFA;
constexpr std::uint8_t kEmptyMarker = 0x0A;
constexpr int kTerminator = 10'000'000;

}  // namespace

MemoryStreamInfo::MemoryStreamInfo(std::string name, void* prototype, std::size_t size,
                                   void (*declare)(void*, RecordTags&))
    : FullClassName(std::move(name)) {
    RecordTags tags(prototype);
    declare(prototype, tags);
    FieldList = std::move(tags.mFields);

    std::set<int> keys;
    for (const FieldVo& field : FieldList) {
        if (!keys.insert(field.ExtureKey).second)
            throw std::logic_error(fmt::format("{} uses tag {} twice", FullClassName, field.ExtureKey));
        if (field.Offset < 0 || std::cmp_greater_equal(field.Offset, size))
            throw std::logic_error(fmt::format("Tag {} of {} is not a member", field.ExtureKey, FullClassName));
    }

    // Data members by tag, then accessor pairs as they were declared.
    std::ranges::stable_sort(FieldList, {}, [](const FieldVo& field) {
        return field.FKind == MSFieldKind::FieldInfo ? field.ExtureKey : kTerminator;
    });
}

void MemoryStreamInfo::WriteToStream(platform::Bytes& out, const void* record) const {
    MemoryStreamEx::WriteToByte(out, kBodyMarker);
    for (const FieldVo& field : FieldList)
        field.Write(out, field.ExtureKey, static_cast<const std::byte*>(record) + field.Offset);
    MemoryStreamEx::WriteToInt(out, kTerminator);
}

bool MemoryStreamInfo::ReadFromStream(ByteReader& in, void* record) const {
    const auto marker = MemoryStreamEx::ReadByte(in);
    if (marker != kBodyMarker) return marker == kEmptyMarker;

    ByteReader body(in.Rest(), in.Depth() + 1);
    if (body.IsTooDeep() || !ReadMembers(body, record)) return false;
    in.Take(in.Rest().size() - body.Rest().size());
    return true;
}

bool MemoryStreamInfo::ReadMembers(ByteReader& in, void* record) const {
    while (const auto key = MemoryStreamEx::ReadInt(in)) {
        if (*key == kTerminator) return true;
        const auto field = std::ranges::find(FieldList, *key, &FieldVo::ExtureKey);
        const bool read = field != FieldList.end() ? field->Read(in, static_cast<std::byte*>(record) + field->Offset)
                                                   : MemoryStreamEx::ReadTypeAndObjectFromStream(in).has_value();
        if (!read) return false;
    }
    return false;
}

}  // namespace QZBase
