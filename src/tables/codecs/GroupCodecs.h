// The cells that sort a table's rows into the named groups of a list screen.
#pragma once

#include <string>

#include "tables/codecs/CellCodec.h"

namespace QZ::Game {

// group|group order|order within the group
struct ComGroupKindVO {
    std::string Group;
    int GroupSort = 0;
    int Sort = 0;
    std::string GroupSys;  // set only by `SpecificAnalyzeStr`

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields('|', Group, GroupSort, Sort); }

protected:
    bool Read(const CellFields& fields, std::size_t mostFields);
};

// ...[|group key]
struct TreasureGroupKindVO : ComGroupKindVO {
    std::string GroupKey;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields('|', ComGroupKindVO::MakeStr(), GroupKey); }
};

// ...[|level]
struct AlchemyGroupKindVO : ComGroupKindVO {
    int Level = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields('|', ComGroupKindVO::MakeStr(), Level); }
};

template <class Record>
class GroupKindCodec : public RecordCodec<Record, Normalise::Always> {
public:
    using RecordCodec<Record, Normalise::Always>::RecordCodec;

    // For a group written sys:name. `GroupSys` is then the whole of it and `Group` the name.
    static Record SpecificAnalyzeStr(const CellText& text) {
        auto kind = ReadRecord<Record>(text);
        kind.GroupSys = kind.Group;
        if (const auto names = CellText(kind.Group).Split(':'); names.size() > 1) kind.Group = names[1].Str();
        return kind;
    }
};

using GSDBComGroupKind = GroupKindCodec<ComGroupKindVO>;
using GSDBTreasureGroupKind = GroupKindCodec<TreasureGroupKindVO>;
using GSDBAlchemyGroupKind = GroupKindCodec<AlchemyGroupKindVO>;

}  // namespace QZ::Game
