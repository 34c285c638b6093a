// The cells that give attributes to buffs, monsters, pets, gems, runes and equipment.
#pragma once

#include <string>
#include <vector>

#include "tables/codecs/CellCodec.h"
#include "tables/values/AttrTransAttrVO.h"
#include "tables/values/CellEnums.h"
#include "tables/values/TabSuitPartValue.h"

namespace QZ::Game {

// kind,attribute,value, where the kind is one digit
struct GSDBAttrCell {
    DefPercent Kind{};  // 0 when the cell names neither kind
    int AttrType = 0;
    int Value = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(',', Kind, AttrType, Value); }
};

// The three differ only in how an editor shows them.
struct GSDBBuffAttrCell : GSDBAttrCell {};
struct GSDBNPCAttrCell : GSDBAttrCell {};
struct GSDBJewelAttrCell : GSDBAttrCell {};

template <class Cell>
using GSDBFieldActorAttr = KeepingNull<ListCodec<Cell, KeepEntries::Usable, Normalise::Never>>;

// attribute,min,max, where `Attr` lists the attribute kinds that are allowed
template <class Attr>
struct AttrRangeVO {
    int AttrType = 0;
    int ValueMin = 0;
    int ValueMax = 0;

    bool Init(const CellText& text) {
        const auto fields = text.Split(',');
        fields.Expect(3, 3);
        *this = {static_cast<int>(fields[0].Enum<Attr>()), fields[1].Int(), fields[2].Int()};
        RaiseToMin(text, ValueMin, ValueMax);
        return !text.Empty();
    }
    std::string MakeStr() const { return JoinFields(',', AttrType, ValueMin, ValueMax); }
};

template <class Attr>
using GSDBAttrRange = ListCodec<AttrRangeVO<Attr>>;

using GSDBAttrTransAttrList = ListCodec<AttrTransAttrVO>;

using GSDBSuitAttrConfig = RecordCodec<TabSuitPartValue, Normalise::Never>;

// Whose random attributes a pool serves.
TABLE_ENUM(AttrGroupKind, Equip = 0, Helper = 1)
// Prefix or suffix, prefix only, suffix only.
TABLE_ENUM(AttrPrefixSuffix, 前后缀通用 = 0, 仅前缀 = 1, 仅后缀 = 2)

// group kind|attribute,weight[,position]|...
struct EquipAttrPool {
    struct VO {
        int IAttr = 0;
        int Weight = 1;
        AttrPrefixSuffix APSType = AttrPrefixSuffix::前后缀通用;

        bool Init(const CellText& text);
        std::string MakeStr() const { return JoinFields(',', IAttr, Weight, APSType); }
    };

    AttrGroupKind AGKind = AttrGroupKind::Equip;
    std::vector<VO> List;

    bool Init(const CellText& text);
    std::string MakeStr() const;
};

using EquipAttrGroupData = RecordCodec<EquipAttrPool>;

}  // namespace QZ::Game
