// So many of one thing that has dropped or is given, and the operations on lists of these.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Bytes.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

struct DropResult {
    DropKind Kind{};
    int ID = 0;  // the row key in the table of that kind
    int Count = 0;

    bool operator==(const DropResult&) const = default;

    static bool IsSameKind(const DropResult& a, const DropResult& b) { return a.Kind == b.Kind && a.ID == b.ID; }
    // Sums the counts of the same thing in its first entry.
    static void CombineSameData(std::vector<DropResult>& list);
    // What is left of `list` without `subList`. An entry with nothing left stays only with `keepInList`.
    static std::vector<DropResult> SubDropList(std::vector<DropResult> list, std::vector<DropResult> subList,
                                               bool keepInList);

    // Ten bytes an entry, without a count. Reading stops at the first damaged entry and keeps those before it.
    static platform::Bytes ListToBytes(std::span<const DropResult> list);
    static std::vector<DropResult> BytesToList(platform::ByteView bytes);

    // kind,id,count|... The kind is written as its name, and read as its name or number.
    static std::string ListIntIDToStr(std::span<const DropResult> list);
    static std::vector<DropResult> StrToListIntID(std::string_view text);

    // For the log.
    std::string DebugPrintInfo() const;
};

}  // namespace QZ::Game
