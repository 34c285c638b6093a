/*
 * Turns action packages into a compact byte form and back, and keeps used packages in a shared
 * pool. ToBytesArr writes the record count, then for each record its kind, its value count and its
 * values, each led by a tag byte. FromBytesArr walks the same order and gives up at the first read
 * that fails. WriteValue and ReadValue are two halves of one format, so a change of a tag or a
 * width in one needs the same change in the other.
 */
#include "battle/actions/AckPkg.h"

#include "foundation/records/MemoryStreamEx.h"

namespace QZ::Game {
namespace {

namespace Stream = QZBase::MemoryStreamEx;
using QZBase::ByteReader;

// Merges several lambdas into one callable, so std::visit picks the lambda whose parameter matches
// the type that the variant holds.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

void WriteValue(platform::Bytes& ms, const AckPkg::Value& value) {
    // The shared layout of the array kinds: tag, item count, then the items. A vector<int> of {7,
    // 9} goes out as 203, 2, 7, 9, with the tag as a byte and the rest as ints.
    const auto array = [&](std::uint8_t tag, const auto& items, auto write) {
        Stream::WriteToByte(ms, tag);
        Stream::WriteToInt(ms, static_cast<int>(items.size()));
        for (const auto item : items) write(item);
    };
    const auto byte = [&](auto item) { Stream::WriteToByte(ms, static_cast<std::uint8_t>(item)); };
    std::visit(Overloaded{
                   [&](std::monostate) { Stream::WriteToByte(ms, AckPkg::VDNULL); },
                   [&](std::uint8_t v) {
                       Stream::WriteToByte(ms, AckPkg::VDBYTE);
                       byte(v);
                   },
                   [&](char16_t v) {
                       Stream::WriteToByte(ms, AckPkg::VDCHAR);
                       // 0x0141 goes out as 0x41, so characters above 0xFF come back changed.
                       byte(v & 0xFF);
                   },
                   [&](int v) {
                       Stream::WriteToByte(ms, AckPkg::VDINT);
                       Stream::WriteToInt(ms, v);
                   },
                   [&](std::int64_t v) {
                       Stream::WriteToByte(ms, AckPkg::VDLONG);
                       Stream::WriteToLong(ms, v);
                   },
                   [&](const platform::Bytes& v) { array(AckPkg::VDBYTEARR, v, byte); },
                   [&](const std::u16string& v) { array(AckPkg::VDCHARARR, v, [&](char16_t c) { byte(c & 0xFF); }); },
                   [&](const std::vector<int>& v) {
                       array(AckPkg::VDINTARR, v, [&](int item) { Stream::WriteToInt(ms, item); });
                   },
                   [&](const std::vector<std::int64_t>& v) {
                       array(AckPkg::VDLONGARR, v, [&](std::int64_t item) { Stream::WriteToLong(ms, item); });
                   },
                   [&](const std::string& v) {
                       Stream::WriteToByte(ms, AckPkg::VDSTRING);
                       Stream::WriteToString(ms, v);
                   },
               },
               value);
}

// A count that the bytes left cannot hold is refused before anything is made of it.
std::optional<int> ReadCount(ByteReader& ms, int elementSize) {
    const auto count = Stream::ReadInt(ms);
    if (!count) return std::nullopt;
    // A zero or negative count is a valid empty list; an empty optional is kept for bytes that run
    // out or a count that is too large.
    if (*count <= 0) return 0;
    // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 10 bytes
    // left and 4-byte elements the limit is 10 / 4 = 2, so a count of 3 is refused.
    if (static_cast<std::size_t>(*count) > ms.Rest().size() / static_cast<std::size_t>(elementSize))
        return std::nullopt;
    return *count;
}

// Fails as a whole when one item cannot be read, so a caller never gets a shortened array. The
// reserve is bounded by the bytes left, because ReadCount has already checked the count.
template <class T>
std::optional<AckPkg::Value> ReadArray(ByteReader& ms, int elementSize, auto read) {
    const auto count = ReadCount(ms, elementSize);
    if (!count) return std::nullopt;
    T items;
    items.reserve(*count);
    for (int i = 0; i < *count; ++i) {
        const auto item = read();
        if (!item) return std::nullopt;
        // The cast widens each byte to char16_t when T is a u16string.
        items.push_back(static_cast<typename T::value_type>(*item));
    }
    return items;
}

// An empty optional means that the read failed, while a VDNULL tag gives a present value that
// holds monostate. Callers must test the optional and not the value inside it.
std::optional<AckPkg::Value> ReadValue(ByteReader& ms) {
    const auto tag = Stream::ReadByte(ms);
    if (!tag) return std::nullopt;
    const auto byte = [&] { return Stream::ReadByte(ms); };
    const auto int32 = [&] { return Stream::ReadInt(ms); };
    const auto int64 = [&] { return Stream::ReadLong(ms); };
    const auto as = [](auto read) -> std::optional<AckPkg::Value> {
        auto value = read();
        if (!value) return std::nullopt;
        return *value;
    };
    switch (*tag) {
        case AckPkg::VDNULL:
            return std::monostate();
        case AckPkg::VDBYTE:
            return as(byte);
        case AckPkg::VDCHAR: {
            const auto c = byte();
            if (!c) return std::nullopt;
            // The cast chooses the char16_t alternative; without it the variant would not hold a
            // character, and Val<char16_t> would answer with its default.
            return static_cast<char16_t>(*c);
        }
        case AckPkg::VDINT:
            return as(int32);
        case AckPkg::VDLONG:
            return as(int64);
        case AckPkg::VDBYTEARR:
            return ReadArray<platform::Bytes>(ms, 1, byte);
        case AckPkg::VDCHARARR:
            return ReadArray<std::u16string>(ms, 1, byte);
        case AckPkg::VDINTARR:
            return ReadArray<std::vector<int>>(ms, 4, int32);
        case AckPkg::VDLONGARR:
            return ReadArray<std::vector<std::int64_t>>(ms, 8, int64);
        // VDSTRING lands here, and so does a tag that has no case of its own.
        default:
            return as([&] { return Stream::ReadString(ms); });
    }
}

}  // namespace

void AckPkg::VO::WriteToStream(platform::Bytes& ms) const {
    Stream::WriteToInt(ms, static_cast<int>(Kind));
    if (!Values || Values->empty()) {
        Stream::WriteToInt(ms, 0);
        return;
    }
    Stream::WriteToInt(ms, static_cast<int>(Values->size()));
    for (const Value& value : *Values) WriteValue(ms, value);
}

// Kind and Values change only once both leading numbers have been read. The values gather in a
// local vector, so a failure halfway leaves Values as none and not half filled.
bool AckPkg::VO::ReadFromStream(ByteReader& ms) {
    const auto kind = Stream::ReadInt(ms);
    if (!kind) return false;
    // Every value takes at least its tag byte.
    const auto count = ReadCount(ms, 1);
    if (!count) return false;
    Kind = static_cast<AckPkg::Kind>(*kind);
    Values.reset();
    if (*count == 0) return true;
    std::vector<Value> values;
    values.reserve(*count);
    for (int i = 0; i < *count; ++i) {
        auto value = ReadValue(ms);
        if (!value) return false;
        values.push_back(std::move(*value));
    }
    Values = std::move(values);
    return true;
}

QZBase::ObjectPool<AckPkg>& AckPkg::Pool() {
    // Built on first use and not destroyed at exit, so a package handed back during shutdown still
    // finds its pool.
    [[clang::no_destroy]] static QZBase::ObjectPool<AckPkg> pool;
    return pool;
}

std::shared_ptr<AckPkg> AckPkg::Get() { return Pool().TryDequeue(); }

// Clearing before queueing is what lets Get hand out a package without old records. The caller
// should hold no other pointer to it, since the next Get may give it to someone else.
void AckPkg::Set(std::shared_ptr<AckPkg> sap) {
    if (!sap) return;
    sap->Clear();
    Pool().Enqueue(std::move(sap));
}

void AckPkg::Add(Kind kind, std::vector<Value> vals) { List.push_back({kind, std::move(vals)}); }

// The records are copies, so changing them leaves List as it was. With no match the result is
// empty.
std::vector<AckPkg::VO> AckPkg::FindAll(Kind kind) const {
    std::vector<VO> found;
    for (const VO& vo : List) {
        if (vo.Kind == kind) found.push_back(vo);
    }
    return found;
}

platform::Bytes AckPkg::ToBytesArr() const {
    platform::Bytes ms;
    Stream::WriteToInt(ms, static_cast<int>(List.size()));
    for (const VO& vo : List) vo.WriteToStream(ms);
    return ms;
}

bool AckPkg::FromBytesArr(platform::ByteView arr) {
    if (arr.empty()) return false;
    ByteReader ms(arr);
    const auto count = Stream::ReadInt(ms);
    // Refuses a missing or oversized count before List is touched, so the old records survive that
    // failure.
    if (!count || *count > kMaxRecords) return false;
    // A negative count becomes an empty list and succeeds. The list takes its full size before the
    // records are read, so a failure at the third of five still leaves five entries, the last two
    // at their defaults.
    List.assign(std::max(*count, 0), VO());
    for (VO& vo : List) {
        if (!vo.ReadFromStream(ms)) return false;
    }
    return true;
}

}  // namespace QZ::Game
