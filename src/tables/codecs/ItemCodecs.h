// The cells of items, equipment and companions: affixes, presets, skills, goods lists and item scripts.
#pragma once

#include <array>
#include <string>

#include "tables/codecs/CellCodec.h"
#include "tables/declarations/Enums.h"
#include "tables/values/CellEnums.h"
#include "tables/values/GoodsVO.h"

namespace QZ::Game {

// affix,rate
struct AffixData {
    std::string Affix;
    float AffixRate = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(',', Affix, AffixRate); }
};

using GSDBEquipAffix = ListCodec<AffixData, KeepEntries::Usable, Normalise::Never>;
using GSDBHelperAffix = GSDBEquipAffix;

// kind:quality:level:append level:grade level[:affix,rate]...: the state in which one source hands a thing out
struct CustomizedData {
    EquipCustomizedKind Kind = EquipCustomizedKind::Null;
    ItemQuality Quality = ItemQuality::Null;
    int Level = 0;
    int AppendLevel = 0;
    int GradeLevel = 0;
    std::array<AffixData, 6> Affixes;  // an unused slot has no name, and is not written

    bool Init(const CellText& text);
    std::string MakeStr() const;
};

using GSDBEquipCustomized = ListCodec<CustomizedData, KeepEntries::Usable, Normalise::Never>;
using GSDBHelperCustomized = GSDBEquipCustomized;

// skill[:atlas:icon]
struct HelperSkillData {
    std::string SkillSys;
    std::string Atlas;
    std::string SkillIcon;

    bool Init(const CellText& text);
    std::string MakeStr() const;
};

using GSDBHelperSkill = RecordCodec<HelperSkillData, Normalise::Never>;

// group|index: a companion's place in the collection book
struct HelperCollectionGroupVO {
    std::string Group;
    int GroupIndex = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields('|', Group, GroupIndex); }
};

using GSDBHelperCollectionGroup = RecordCodec<HelperCollectionGroupVO>;

using GSDBItemGroup = ListCodec<GoodsVO>;

// kind:key:count: what an item turns into
struct ItemScriptVO {
    ItemInnerScriptDBKind DBKind = ItemInnerScriptDBKind::Null;
    std::string Sys;
    int Count = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', DBKind, Sys, Count); }
};

using GSDBTabItemScript = ListCodec<ItemScriptVO, KeepEntries::All>;

}  // namespace QZ::Game
