/*
 * Merges and subtracts lists of drops, and converts them to and from bytes and text. Entries count
 * as the same thing when both kind and ID match, and merging and subtracting find such pairs
 * through `FindSame`. The two readers treat bad input differently: `BytesToList` stops at it,
 * while `StrToListIntID` skips the entry and reads on.
 */
#include "tables/values/DropResult.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/records/MemoryStreamEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

namespace {

namespace Stream = QZBase::MemoryStreamEx;

// Starts each entry: one marker byte, one for the kind, then four each for ID and count.
constexpr std::uint8_t kMarker = 0xFC;
// `BytesToList` gives at most this many entries and leaves the rest unread.
constexpr std::size_t kMostEntries = 10000;

// The pointer goes into `list` and is void once the list grows, so use it before the next
// insertion. It is null when there is no match.
DropResult* FindSame(std::vector<DropResult>& list, const DropResult& drop) {
    const auto same =
        std::ranges::find_if(list, [&](const auto& other) { return DropResult::IsSameKind(other, drop); });
    return same == list.end() ? nullptr : &*same;
}

std::string SysNameOf(const DropResult& drop) {
    switch (drop.Kind) {
        case DropKind::Item:
            return TableDef::GetTableString(TableDef::ITEM, drop.ID, TABItem::SKey);
        case DropKind::Equip:
            return TableDef::GetTableString(TableDef::EQUIP, drop.ID, TABEquip::SKey);
        case DropKind::Helper:
            return TableDef::GetTableString(TableDef::HELPER, drop.ID, TABHelper::SKey);
        case DropKind::Pet:
            return TableDef::GetTableString(TableDef::FIGHTPET, drop.ID, TABFightPet::SKey);
        case DropKind::ShopTab:
            return TableDef::GetTableString(TableDef::SHOPITEM, drop.ID, TABShopItem::SKey);
        // Kinds without a lookup above show their bare ID.
        default:
            return std::to_string(drop.ID);
    }
}

}  // namespace

void DropResult::CombineSameData(std::vector<DropResult>& list) {
    // Things keep the order in which they first appear: 5 x2, 7 x1, 5 x3 of one kind becomes 5 x5,
    // 7 x1.
    std::vector<DropResult> combined;
    for (const DropResult& drop : list) {
        if (DropResult* same = FindSame(combined, drop)) {
            same->Count += drop.Count;
        } else {
            combined.push_back(drop);
        }
    }
    list = std::move(combined);
}

std::vector<DropResult> DropResult::SubDropList(std::vector<DropResult> list, std::vector<DropResult> subList,
                                                bool keepInList) {
    // Both lists are merged first, because `FindSame` sees only the first match. Taking 5 from
    // entries of 3 and 4 gives 7 - 5 = 2; unmerged, each entry would lose 5 and end at -2 and -1.
    CombineSameData(list);
    CombineSameData(subList);
    for (DropResult& drop : list) {
        if (const DropResult* taken = FindSame(subList, drop)) drop.Count -= taken->Count;
    }
    // With `keepInList` a shortfall stays visible as a negative count, such as 2 - 5 = -3. Things
    // found only in `subList` never enter the result.
    if (!keepInList) std::erase_if(list, [](const DropResult& drop) { return drop.Count <= 0; });
    return list;
}

platform::Bytes DropResult::ListToBytes(std::span<const DropResult> list) {
    platform::Bytes bytes;
    for (const DropResult& drop : list) {
        Stream::WriteToByte(bytes, kMarker);
        // The kind gets a single byte, so only values from 0 to 255 come back unchanged.
        Stream::WriteToByte(bytes, static_cast<std::uint8_t>(drop.Kind));
        Stream::WriteToInt(bytes, drop.ID);
        Stream::WriteToInt(bytes, drop.Count);
    }
    return bytes;
}

std::vector<DropResult> DropResult::BytesToList(platform::ByteView bytes) {
    std::vector<DropResult> list;
    QZBase::ByteReader in(bytes);
    while (list.size() < kMostEntries && Stream::ReadByte(in) == kMarker) {
        const auto kind = Stream::ReadByte(in);
        const auto id = Stream::ReadInt(in);
        const auto count = Stream::ReadInt(in);
        // This asks whether a value was read, not whether it is zero. An entry cut short is
        // dropped whole.
        if (!kind || !id || !count) break;
        list.push_back({static_cast<DropKind>(*kind), *id, *count});
    }
    return list;
}

std::string DropResult::ListIntIDToStr(std::span<const DropResult> list) {
    std::string text;
    for (const DropResult& drop : list) {
        if (!text.empty()) text += '|';
        text += fmt::format("{},{},{}", EnumName(drop.Kind), drop.ID, drop.Count);
    }
    return text;
}

std::vector<DropResult> DropResult::StrToListIntID(std::string_view text) {
    std::vector<DropResult> list;
    for (const std::string& entry : platform::Split(text, "|")) {
        const auto fields = platform::Split(entry, ",");
        // Fields after the third are ignored.
        if (fields.size() < 3) continue;
        const auto kind = ParseMember(EnumMembers<DropKind>(), fields[0]);
        const auto id = platform::ParseInt(fields[1]);
        const auto count = platform::ParseInt(fields[2]);
        if (kind && id && count) list.push_back({static_cast<DropKind>(*kind), *id, *count});
    }
    return list;
}

std::string DropResult::DebugPrintInfo() const {
    return fmt::format("Kind={} SYS:{} Count:{}", EnumName(Kind), SysNameOf(*this), Count);
}

}  // namespace QZ::Game
