#include "foundation/records/MemoryStreamEx.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "foundation/records/Value.h"
#include "foundation/records/ValueBag.h"
#include "platform/base/Strings.h"

namespace QZBase::MemoryStreamEx {
namespace {

using platform::Bytes;
using platform::ByteView;

static_assert(std::endian::native == std::endian::little, "doubles are copied as they lie in memory");

template <class Integer>
void StoreBigEndian(std::uint8_t* at, Integer value) {
    for (std::size_t i = sizeof value; i-- > 0; value >>= 8) at[i] = static_cast<std::uint8_t>(value);
}

template <class Integer>
void WriteBigEndian(Bytes& out, Integer value) {
    out.resize(out.size() + sizeof value);
    StoreBigEndian(out.data() + out.size() - sizeof value, value);
}

template <class Integer>
std::optional<Integer> ReadBigEndian(ByteReader& in) {
    const auto bytes = in.Take(sizeof(Integer));
    if (!bytes) return std::nullopt;
    std::uint64_t value = 0;
    for (const std::uint8_t byte : *bytes) value = value << 8 | byte;
    return static_cast<Integer>(value);
}

// A length of 0 or below means empty.
std::optional<ByteView> ReadCounted(ByteReader& in) {
    const auto length = ReadInt(in);
    return length ? in.Take(std::max(*length, 0)) : std::nullopt;
}

// Calls `action` with the writer and the reader of a plain kind's payload.
auto WithCodec(MSDBKind kind, auto action) {
    switch (kind) {
        case MSDBKind::Byte:
            return action(WriteToByte, ReadByte);
        case MSDBKind::Int:
            return action(WriteToInt, ReadInt);
        case MSDBKind::Long:
            return action(WriteToLong, ReadLong);
        case MSDBKind::Float:
            return action(WriteToDouble, ReadFloat);
        case MSDBKind::Double:
            return action(WriteToDouble, ReadDouble);
        case MSDBKind::String:
            return action(WriteToString, ReadString);
        default:
            return action(WriteToBytes, ReadBytes);
    }
}

template <class Reader>
using Payload = typename std::invoke_result_t<Reader, ByteReader&>::value_type;

// A vector of std::uint8_t is a byte array, so a list of bytes holds std::byte.
template <class Reader>
using Element = std::conditional_t<std::same_as<Payload<Reader>, std::uint8_t>, std::byte, Payload<Reader>>;

template <class Bag>
std::optional<Value> ReadBag(ByteReader& in) {
    const auto form = ReadCounted(in);
    if (!form) return std::nullopt;
    ByteReader entries(*form, in.Depth() + 1);
    Bag bag;
    if (!entries.IsTooDeep()) bag.ReadFrom(entries);
    if (!entries.IsTooDeep()) return Value(std::move(bag));
    in.MarkTooDeep();
    return std::nullopt;
}

std::optional<Value> ReadEncodedRecord(ByteReader& in) {
    const auto length = ReadInt(in);
    const auto body = length && *length >= 0 ? in.Take(*length) : std::nullopt;
    if (!body) return std::nullopt;
    return Value(Bytes(body->begin(), body->end()));
}

}  // namespace

void WriteToByte(Bytes& out, std::uint8_t value) { out.push_back(value); }

void WriteToInt(Bytes& out, int value) { WriteBigEndian(out, value); }

void WriteToLong(Bytes& out, std::int64_t value) { WriteBigEndian(out, value); }

void WriteToDouble(Bytes& out, double value) {
    WriteToBytes(out, std::bit_cast<std::array<std::uint8_t, sizeof value>>(value));
}

void WriteToBytes(Bytes& out, ByteView bytes) {
    WriteToInt(out, static_cast<int>(bytes.size()));
    out.insert(out.end(), bytes.data(), bytes.data() + bytes.size());
}

void WriteToString(Bytes& out, std::string_view text) { WriteToBytes(out, platform::AsBytes(text)); }

void WriteCounted(Bytes& out, const std::function<void()>& write) {
    WriteToInt(out, 0);
    const std::size_t start = out.size();
    write();
    StoreBigEndian(out.data() + start - sizeof(int), static_cast<int>(out.size() - start));
}

std::optional<std::uint8_t> ReadByte(ByteReader& in) { return ReadBigEndian<std::uint8_t>(in); }

std::optional<int> ReadInt(ByteReader& in) { return ReadBigEndian<int>(in); }

std::optional<std::int64_t> ReadLong(ByteReader& in) { return ReadBigEndian<std::int64_t>(in); }

std::optional<double> ReadDouble(ByteReader& in) {
    const auto bytes = ReadCounted(in);
    if (!bytes || bytes->size() < sizeof(double)) return std::nullopt;
    double value = 0;
    std::memcpy(&value, bytes->data(), sizeof value);
    return value;
}

std::optional<float> ReadFloat(ByteReader& in) {
    const auto value = ReadDouble(in);
    return value ? std::optional(static_cast<float>(*value)) : std::nullopt;
}

std::optional<Bytes> ReadBytes(ByteReader& in) {
    const auto bytes = ReadCounted(in);
    return bytes ? std::optional(Bytes(bytes->data(), bytes->data() + bytes->size())) : std::nullopt;
}

std::optional<std::string> ReadString(ByteReader& in) {
    const auto bytes = ReadCounted(in);
    return bytes ? std::optional(platform::ValidUtf8(platform::AsText(*bytes))) : std::nullopt;
}

void WriteObjectAndTypeToStream(Bytes& out, const Value& value) {
    WriteToByte(out, static_cast<std::uint8_t>(value.GetDBKind()));
    switch (value.GetDBKind()) {
        case MSDBKind::END:
            return;
        case MSDBKind::MemoryStreamDic:
            return WriteCounted(out, [&] { value.Content<MemoryStreamDic>().WriteTo(out); });
        case MSDBKind::MemoryStreamIntDic:
            return WriteCounted(out, [&] { value.Content<MemoryStreamIntDic>().WriteTo(out); });
        case MSDBKind::List:
            return WriteToList(out, value);
        case MSDBKind::IMemoryStreamObject:
            return WriteToBytes(out, value.Content<Bytes>());
        default:
            return WithCodec(value.GetDBKind(),
                             [&](auto write, auto read) { write(out, value.Content<Payload<decltype(read)>>()); });
    }
}

std::optional<Value> ReadTypeAndObjectFromStream(ByteReader& in) {
    const auto code = ReadByte(in);
    if (!code) return std::nullopt;
    switch (const auto kind = static_cast<MSDBKind>(*code)) {
        case MSDBKind::MemoryStreamDic:
            return ReadBag<MemoryStreamDic>(in);
        case MSDBKind::MemoryStreamIntDic:
            return ReadBag<MemoryStreamIntDic>(in);
        case MSDBKind::List:
            return ReadList(in);
        case MSDBKind::IMemoryStreamObject:
            return ReadEncodedRecord(in);
        default:
            if (!IsPlain(kind)) return Value();
            return WithCodec(kind, [&](auto, auto read) -> std::optional<Value> {
                auto payload = read(in);
                if (!payload) return std::nullopt;
                return Value(std::move(*payload));
            });
    }
}

void WriteToList(Bytes& out, const Value& list) {
    if (list.GetDBKind() != MSDBKind::List) throw std::invalid_argument("WriteToList needs a list");
    WriteToByte(out, static_cast<std::uint8_t>(list.ElementKind()));
    if (!IsPlain(list.ElementKind())) return WriteToInt(out, list.Content<int>());
    WithCodec(list.ElementKind(), [&]<class Reader>(auto write, Reader) {
        const auto& elements = list.Content<std::vector<Element<Reader>>>();
        WriteToInt(out, static_cast<int>(elements.size()));
        for (const auto& element : elements) write(out, static_cast<Payload<Reader>>(element));
    });
}

std::optional<Value> ReadList(ByteReader& in) {
    const auto code = ReadByte(in);
    const auto count = ReadInt(in);
    if (!code || !count || *count < 0) return std::nullopt;
    const auto kind = static_cast<MSDBKind>(*code);
    if (*count == 0) return MakeEmptyList(kind);
    if (!IsPlain(kind)) return Value();

    return WithCodec(kind, [&]<class Reader>(auto, Reader read) -> std::optional<Value> {
        std::vector<Element<Reader>> elements;  // Not reserved: the count is only the peer's word.
        while (std::ssize(elements) < *count) {
            auto element = read(in);
            if (!element) return std::nullopt;
            elements.push_back(static_cast<Element<Reader>>(std::move(*element)));
        }
        return Value(std::move(elements));
    });
}

Value MakeEmptyList(MSDBKind elementKind) {
    if (elementKind == MSDBKind::MemoryStreamDic || elementKind == MSDBKind::MemoryStreamIntDic)
        return Value::HollowList(elementKind, 0);
    if (!IsPlain(elementKind)) return {};
    return WithCodec(elementKind, []<class Reader>(auto, Reader) { return Value(std::vector<Element<Reader>>()); });
}

std::optional<Bytes> ConvertToBytes(const std::function<bool(Bytes&)>& writer) {
    Bytes bytes;
    if (!writer || !writer(bytes)) return std::nullopt;
    return bytes;
}

bool ConvertToObject(const std::function<bool(ByteReader&)>& reader, ByteView bytes) {
    ByteReader in(bytes);
    return reader && reader(in);
}

}  // namespace QZBase::MemoryStreamEx
