// Writes and reads the binary record format. Writers append; a reader gives none when the bytes are damaged.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/records/ByteReader.h"
#include "foundation/records/MSDBKind.h"
#include "foundation/records/MemoryStreamInfo.h"

namespace QZBase {

class Value;

namespace MemoryStreamEx {

// Integers are big-endian; texts and byte arrays follow their length; a double is 8 little-endian bytes after one.
void WriteToByte(platform::Bytes& out, std::uint8_t value);
void WriteToInt(platform::Bytes& out, int value);
void WriteToLong(platform::Bytes& out, std::int64_t value);
void WriteToDouble(platform::Bytes& out, double value);
void WriteToBytes(platform::Bytes& out, platform::ByteView bytes);
void WriteToString(platform::Bytes& out, std::string_view text);

std::optional<std::uint8_t> ReadByte(ByteReader& in);
std::optional<int> ReadInt(ByteReader& in);
std::optional<std::int64_t> ReadLong(ByteReader& in);
std::optional<double> ReadDouble(ByteReader& in);
std::optional<float> ReadFloat(ByteReader& in);
std::optional<platform::Bytes> ReadBytes(ByteReader& in);
std::optional<std::string> ReadString(ByteReader& in);

// A kind byte and its payload. An unknown kind reads as a none value; a record reads as the bytes of its body.
void WriteObjectAndTypeToStream(platform::Bytes& out, const Value& value);
std::optional<Value> ReadTypeAndObjectFromStream(ByteReader& in);

// A list body: the element kind, the count and the bare elements.
void WriteToList(platform::Bytes& out, const Value& list);
std::optional<Value> ReadList(ByteReader& in);
Value MakeEmptyList(MSDBKind elementKind);

// Writes a length and then lets `write` append what it counts.
void WriteCounted(platform::Bytes& out, const std::function<void()>& write);

template <IMemoryStreamObject T>
const MemoryStreamInfo& GetCreateMemoryStreamInfo() {
    [[clang::no_destroy]] static const MemoryStreamInfo info = MemoryStreamInfo::Of<T>();
    return info;
}

// A record body.
template <IMemoryStreamObject T>
void WriteToComT(platform::Bytes& out, const T& record) {
    GetCreateMemoryStreamInfo<T>().WriteToStream(out, &record);
}
// Fills `record`; members that the body lacks keep their values, and those read before a failure stay set.
template <IMemoryStreamObject T>
bool ReadComType(ByteReader& in, T& record) {
    return GetCreateMemoryStreamInfo<T>().ReadFromStream(in, &record);
}
template <IMemoryStreamObject T>
std::optional<T> ReadComT(ByteReader& in) {
    T record{};
    if (!ReadComType(in, record)) return std::nullopt;
    return record;
}

template <IMemoryStreamObject T>
platform::Bytes ConvertObjToBytes(const T& record) {
    platform::Bytes body;
    WriteToComT(body, record);
    return body;
}
template <IMemoryStreamObject T>
std::optional<T> ConvertBytesToObj(platform::ByteView body) {
    ByteReader in(body);
    return ReadComT<T>(in);
}

// A deep copy of the tagged members.
template <IMemoryStreamObject T>
std::optional<T> CloneNewData(const T& from) {
    return ConvertBytesToObj<T>(ConvertObjToBytes(from));
}

std::optional<platform::Bytes> ConvertToBytes(const std::function<bool(platform::Bytes&)>& writer);
bool ConvertToObject(const std::function<bool(ByteReader&)>& reader, platform::ByteView bytes);

}  // namespace MemoryStreamEx
}  // namespace QZBase
