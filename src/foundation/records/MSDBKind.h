// The kinds of the binary record format, and the C++ type that stands for each.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Bytes.h"

namespace QZBase {

class MemoryStreamDic;
class MemoryStreamIntDic;
class RecordTags;

enum class MSDBKind : std::uint8_t {
    Byte = 0,    // std::uint8_t; std::byte as the element of a list
    Int = 1,     // int
    Long = 2,    // std::int64_t
    Float = 3,   // float
    Double = 4,  // double
    String = 5,  // std::string
    Bytes = 6,   // platform::Bytes
    MemoryStreamDic = 101,
    MemoryStreamIntDic = 102,
    List = 103,  // std::vector
    IMemoryStreamObject = 104,
    END = 255,
};

// Only a list of plain elements carries them.
constexpr bool IsPlain(MSDBKind kind) { return kind <= MSDBKind::Bytes; }

// A record: a type that names its serialised members in `Tags` (see Record.h).
template <class T>
concept IMemoryStreamObject = requires(T& record, RecordTags& tag) { record.Tags(tag); };

// std::optional and the smart pointers.
template <class T>
concept Nullable = requires(T& maybe) {
    *maybe;
    maybe.reset();
};

template <class T>
concept Kindless = std::same_as<T, bool> || std::is_enum_v<T>;

template <class T>
constexpr MSDBKind GetTKind() {
    if constexpr (std::same_as<T, std::uint8_t> || std::same_as<T, std::byte>) return MSDBKind::Byte;
    if constexpr (std::same_as<T, int>) return MSDBKind::Int;
    if constexpr (std::same_as<T, std::int64_t>) return MSDBKind::Long;
    if constexpr (std::same_as<T, float>) return MSDBKind::Float;
    if constexpr (std::same_as<T, double>) return MSDBKind::Double;
    if constexpr (std::same_as<T, std::string>) return MSDBKind::String;
    if constexpr (std::same_as<T, platform::Bytes>) return MSDBKind::Bytes;
    if constexpr (std::same_as<T, MemoryStreamDic>) return MSDBKind::MemoryStreamDic;
    if constexpr (std::same_as<T, MemoryStreamIntDic>) return MSDBKind::MemoryStreamIntDic;
    if constexpr (requires { requires std::same_as<T, std::vector<typename T::value_type>>; }) return MSDBKind::List;
    if constexpr (IMemoryStreamObject<T>) return MSDBKind::IMemoryStreamObject;
    return MSDBKind::END;
}

template <class T>
concept HasKind = !Kindless<T> && GetTKind<T>() != MSDBKind::END;

}  // namespace QZBase
