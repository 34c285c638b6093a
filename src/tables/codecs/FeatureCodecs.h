// The cells that belong to one feature each: alchemy, suits, constellations, trips, resources and client updates.
#pragma once

#include <string>
#include <vector>

#include "tables/codecs/CellCodec.h"
#include "tables/declarations/Enums.h"
#include "tables/values/CellEnums.h"
#include "tables/values/ResourceVO.h"

namespace QZ::Game {

// kind:key:count:proportion
struct AlchemyCostVO {
    AlchemyBoxCostKind CostKind = AlchemyBoxCostKind::Item;
    // Meaningful only together with `CostKind`, which decides how the key is looked up; change
    // both at once.
    std::string SysName;
    // `Init` also falls back to 1 here.
    int Count = 1;
    int CostProportion = 0;

    // Returns false without touching the record unless the four fields are there.
    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', CostKind, SysName, Count, CostProportion); }
};

using GSDBAlchemyCost = ListCodec<AlchemyCostVO>;

// part|part|...: rows of the equipment or the companion table, as the watched `SuitShowKind` column says
class GSDBSuitPart : public CellCodec {
public:
    using CellCodec::CellCodec;

    // Leaves `CatchValue` as it is, whereas the list template may rewrite it after parsing.
    void BuildCatch() override;
    // Writes the part names alone. Whether they are equipment or companions stays in the watched
    // column and is not part of this text.
    void BuildListCatchString() override { CatchValue = JoinList(PartList); }

    // Plain names in cell order, not looked up while editing; that happens in `Audit`.
    std::vector<std::string> PartList;

protected:
    // Unlike the template codecs, this one uses `watched`: the same text can link to other rows
    // once that column changes, so pass the value from the same row.
    void Audit(const CellText& text, const TabCell& watched) const override;
};

// type:type:type: the star souls that activate a constellation attribute
struct ConAttrScriptVO {
    // `Init` fills the three by position, and `MakeStr` writes them in the same order without
    // sorting.
    StarSoulType Type1{};
    StarSoulType Type2{};
    StarSoulType Type3{};

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Type1, Type2, Type3); }
};

using GSDBTabConAttrScript = ListCodec<ConAttrScriptVO, KeepEntries::All>;

// constellation attribute:type:type:type
struct ConstellationScriptVO {
    // A name stem, not a full row name: a level must be appended before it can be used to find a
    // row.
    std::string SysPart;
    StarSoulType Type1{};
    StarSoulType Type2{};
    StarSoulType Type3{};

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', SysPart, Type1, Type2, Type3); }
};

using GSDBTabConstellationScript = ListCodec<ConstellationScriptVO, KeepEntries::All>;

// One row name of the trip table. It has no fields of its own, so the text between two bars is
// taken whole.
struct NextTripVO {
    std::string NextTripSys;

    bool Init(const CellText& text);
    std::string MakeStr() const { return NextTripSys; }
};

using GSDBNextLevelCountryTrip = ListCodec<NextTripVO, KeepEntries::All>;

// `Init` turns cell text into these members, so a changed name or number can change what existing
// cells mean.
TABLE_ENUM(GameResourceType, Null = 0, SceneEff = 1, SceneObj = 2)

// type:name
struct GameResourceVO {
    GameResourceType Type = GameResourceType::Null;
    // Kept as text for each type, without a link to a table.
    std::string StrValue;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Type, StrValue); }
};

using GameResourceShow = ListCodec<GameResourceVO>;

using GSDBCombineResList = ListCodec<CombineResVO, KeepEntries::Usable, Normalise::Never>;

using GSDBAudioFile = RecordCodec<AudioResVO, Normalise::Never>;

TABLE_ENUM(PKGPlatform, All = 0, Windows = 1, IOS = 2, Android = 3)
TABLE_ENUM(PKGKind, HTTP = 0, ServerDown = 1)

// platform,kind,file,size,digest
struct ClnVerPkgVO {
    // `Init` assigns the record as a braced list, so these members must stay in the order of the
    // cell's fields.
    PKGPlatform Platform = PKGPlatform::All;
    PKGKind PkgKind = PKGKind::HTTP;
    std::string FileName;
    int FileSize = 0;
    std::string MD5;

    bool Init(const CellText& text);
    // Commas part the fields and bars the entries of the list, so a file name must contain
    // neither.
    std::string MakeStr() const { return JoinFields(',', Platform, PkgKind, FileName, FileSize, MD5); }
};

using GSDBClnVerPkgs = ListCodec<ClnVerPkgVO, KeepEntries::All>;

}  // namespace QZ::Game
