/*
 * Packs the cells of a row into one string and reads them back. Append turns a cell into its
 * content bytes and puts a head with size and kind before them; TakeCell undoes one head and moves
 * its view on to the next cell. There is no index of columns, so At and Unpack both walk from the
 * front. The kind is the variant's index, which ties the stored form to the order of the
 * alternatives.
 */
#include "tables/store/PackedRow.h"

#include <cstring>

namespace QZ::Game {

namespace {

// In the order of the alternatives of `TabCell` and `TabCellView`.
enum class Kind { Null, Int, Long, Real, Text, Blob };

// Three bits hold the kinds 0 to 5, so the size starts at bit 3 of the head.
constexpr unsigned kKindBits = 3;
constexpr unsigned kDigitBits = 7;
constexpr unsigned kMoreBit = 1 << kDigitBits;

struct Content {
    std::string_view operator()(std::monostate) const { return {}; }
    std::string_view operator()(std::string_view text) const { return text; }
    std::string_view operator()(platform::ByteView bytes) const { return platform::AsText(bytes); }
    template <class Number>
        requires std::is_arithmetic_v<Number>
    std::string_view operator()(const Number& number) const {
        // This views the caller's number itself, hence the reference parameter: a view of a local
        // copy would dangle once returned. On a little-endian machine the int 300 is 2C 01 00 00
        // and keeps two bytes, while 0 keeps none.
        std::string_view bytes(reinterpret_cast<const char*>(&number), sizeof number);
        while (bytes.ends_with('\0')) bytes.remove_suffix(1);
        return bytes;
    }
};

struct PackedCell {
    template <class Number>
    Number As() const {
        // Starting from zero brings back the zero bytes that were cut from the end.
        Number number = 0;
        std::memcpy(&number, Content.data(), Content.size());
        return number;
    }

    TabCell Unpack() const {
        switch (Type) {
            case Kind::Int:
                return As<int>();
            case Kind::Long:
                return As<std::int64_t>();
            case Kind::Real:
                return As<double>();
            case Kind::Text:
                return std::string(Content);
            case Kind::Blob:
                return platform::ToBytes(Content);
            case Kind::Null:
                break;
        }
        return {};
    }

    Kind Type;
    std::string_view Content;
};

PackedCell TakeCell(std::string_view& rest) {
    const char* next = rest.data();
    std::size_t head = 0;
    // Low digits come first, and a set top bit says that another follows. `rest` must not be empty
    // and must begin at a head, as nothing here checks its length.
    for (unsigned shift = 0, digit = kMoreBit; digit & kMoreBit; shift += kDigitBits) {
        digit = static_cast<unsigned char>(*next++);
        head |= std::size_t{digit & ~kMoreBit} << shift;
    }
    const std::size_t size = head >> kKindBits;
    rest.remove_prefix(next + size - rest.data());
    return {static_cast<Kind>(head % (1 << kKindBits)), {next, size}};
}

}  // namespace

PackedRow::PackedRow(const TabRow& cells) {
    for (const TabCell& cell : cells) std::visit([this](const auto& content) { Append(content); }, cell);
}

void PackedRow::Append(const TabCellView& cell) {
    const std::string_view content = std::visit(Content{}, cell);
    std::size_t head = content.size() << kKindBits | cell.index();
    // A text of 20 bytes has the head 20 * 8 + 4 = 164, written as A4 01. Reading gives 36 + 1 *
    // 128 = 164, thus size 20 and kind 4.
    for (; head >= kMoreBit; head >>= kDigitBits) mBytes += static_cast<char>(head | kMoreBit);
    mBytes += static_cast<char>(head);
    if (!content.empty()) mBytes += content;
}

TabCell PackedRow::At(TabColumn column) const {
    std::string_view rest = mBytes;
    for (int index = 0; !rest.empty(); ++index) {
        const PackedCell cell = TakeCell(rest);
        // The cells passed on the way are only skipped by their size; just the wanted one is
        // copied out.
        if (index == column.Index) return cell.Unpack();
    }
    return {};
}

TabRow PackedRow::Unpack() const {
    TabRow cells;
    for (std::string_view rest = mBytes; !rest.empty();) cells.push_back(TakeCell(rest).Unpack());
    return cells;
}

}  // namespace QZ::Game
