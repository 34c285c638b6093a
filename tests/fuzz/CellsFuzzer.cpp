// Feeds one text, or blob, to a cell codec or a parameter type; the first byte says to which.
// Nothing may crash, packing may throw only `BadCell`, and what it accepts must survive being written back.
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "tables/codecs/AmountCodecs.h"
#include "tables/codecs/AttributeCodecs.h"
#include "tables/codecs/BlobRecords.h"
#include "tables/codecs/DropCodecs.h"
#include "tables/codecs/EventCodecs.h"
#include "tables/codecs/FeatureCodecs.h"
#include "tables/codecs/GenericCodecs.h"
#include "tables/codecs/GroupCodecs.h"
#include "tables/codecs/ItemCodecs.h"
#include "tables/codecs/SkillCodecs.h"
#include "tables/parameters/EnhanceParameters.h"
#include "tables/parameters/ParameterColumns.h"
#include "tables/parameters/TabParamDBTypeVO.h"
#include "tables/values/ActorAttr.h"
#include "tables/values/DropResult.h"

namespace QZ::Game {
namespace {

using Target = std::function<void(const std::string& input)>;

void Require(bool holds) {
    if (!holds) std::abort();
}

std::optional<TabCell> TryPack(const GameSqliteDBField& column, const std::string& text, const TabCell& watched = {}) {
    try {
        return column.Pack(text, watched);
    } catch (const BadCell&) {
        return std::nullopt;
    }
}

std::string WrittenBack(CellCodec& codec, const std::string& text) {
    codec.CatchValue = text;
    codec.BuildCatch();
    codec.BuildListCatchString();
    return codec.CatchValue;
}

void FuzzColumn(GameSqliteDBField& column, const std::string& text) {
    const auto links = column.Links(text, {});
    const bool sound = !text.empty() && TryPack(column, text);
    auto* codec = dynamic_cast<CellCodec*>(&column);
    if (!codec) return;

    const std::string written = WrittenBack(*codec, text);
    if (!sound || written.empty()) return;
    Require(TryPack(column, written).has_value());
    Require(column.Links(written, {}) == links);
    Require(WrittenBack(*codec, written) == written);
}

template <class Record>
void FuzzBlob(const std::string& input) {
    BlobListCodec<Record> column("column", "");
    column.Links(platform::ToBytes(input), {});
    if (column.FromBytesArr(platform::AsBytes(input))) {
        const platform::Bytes written = column.ToBytesArr();
        column.BuildList(written);
        Require(column.ToBytesArr() == written);
    }
    if (const auto packed = TryPack(column, input)) Require(column.FromBytesArr(std::get<platform::Bytes>(*packed)));
}

void FuzzParameter(const std::string& code, const std::string& text) {
    const SqlTabParameterData column("sdata", "");
    TabParamDBTypeVO::GetAnalyzeParamValue(code, text);
    TryPack(column, text, code);
    column.Links(text, code);
}

void FuzzReaders(const std::string& input) {
    GSDBTreasureGroupKind::SpecificAnalyzeStr(input);
    GSDBComCurrency::AnalyzeStr(input);
    ReadRecord<TabSuitPartValue>(input).AttrData.BuildCache();
    DropResult::SubDropList(DropResult::StrToListIntID(input), DropResult::BytesToList(platform::AsBytes(input)), true);

    const int level = input.empty() ? 0 : input.back();
    STabParamHelperBaseEnhance::TryGetEnhanceValue(level, STabParamHelperBaseEnhance::AnalyzeData(input));
    STabParamHelperAppendEnhance::TryGetEnhanceValue(level, STabParamHelperAppendEnhance::AnalyzeData(input));
    ActorAttr attrs;
    attrs.FromBytesArr(platform::AsBytes(input));
    STabParamHelperJingLianBase::TryGetEnhanceValue(level, STabParamHelperJingLianBase::AnalyzeData(input), attrs);
}

template <class Field, class... Extra>
Target Column(Extra... extra) {
    const auto column = std::make_shared<Field>("column", "", extra...);
    return [column](const std::string& text) { FuzzColumn(*column, text); };
}

template <class... Fields>
std::vector<Target> Columns() {
    return {Column<Fields>()...};
}

std::vector<Target> AllTargets() {
    auto targets = Columns<
        GSDBFieldSingleEnum<ItemQuality>, GSDBFieldMulEnum<BUFFKind>, GSDBFieldStringVector2, GSDBFieldStringVector3,
        GSDBFieldActorAttr<GSDBAttrCell>, GSDBAttrRange<RuneAttr>, GSDBAttrTransAttrList, GSDBSuitAttrConfig,
        EquipAttrGroupData, GSDBCommonDropList, GSDBCountryBusi, GSDBDropGroup, GSDBDropAffixExture, GSDBEquipAffix,
        GSDBEquipCustomized, GSDBHelperSkill, GSDBHelperCollectionGroup, GSDBItemGroup, GSDBTabItemScript,
        GSDBAlchemyCost, GSDBSuitPart, GSDBTabConAttrScript, GSDBTabConstellationScript, GSDBNextLevelCountryTrip,
        GameResourceShow, GSDBCombineResList, GSDBAudioFile, GSDBClnVerPkgs, GSDBComGroupKind, GSDBTreasureGroupKind,
        GSDBAlchemyGroupKind, GSDBComCurrency, GSDBComIntRange, GSDBComFloatRange, GSDBSkillActionPlay, GSDBSkillEffect,
        GSDBSkillEffDes, GSDBSkillEffShow, GSDBFieldDamageCalc, GSDBSkillEffAddBuff, GSDBBuffLevelEnhance,
        GSDBGameEventModelShow, GSDBGameEventBtnShow, GSDBGameEventMaker, GSDBGameEventShowCondition,
        GSDBGameEventResetCost, GSDBNoviceGuideTrigger, GSDBNoviceGuideCondition, GSDBNoviceGuideOver>();
    targets.insert(targets.end(),
                   {Column<GSDBFieldTabSysList>("SqlTabBuff"), Column<GSDBCurrencyOrItemCost<CurrencyType>>(2),
                    FuzzBlob<AttrGrowthVO>, FuzzBlob<BuffDHOTEffect>, FuzzBlob<BuffTakeSkillEffect>,
                    FuzzBlob<DropTabDataVO>, FuzzReaders});
    for (const TabParamDBTypeVO& type : TabParamDBTypeVO::AllList()) {
        targets.push_back(std::bind_front(FuzzParameter, std::string(type.DBType)));
    }
    return targets;
}

}  // namespace
}  // namespace QZ::Game

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto targets = QZ::Game::AllTargets();
    if (size > 0) targets[data[0] % targets.size()](std::string(data + 1, data + size));
    return 0;
}
