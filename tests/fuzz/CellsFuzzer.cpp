// Feeds one text, or blob, to a cell codec or a parameter type; the first byte says to which.
// Nothing may crash, packing may throw only `BadCell`, and what it accepts must survive being written back.
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <typeindex>

#include "platform/base/Log.h"
#include "tables/codecs/AmountCodecs.h"
#include "tables/codecs/BlobRecords.h"
#include "tables/codecs/DropCodecs.h"
#include "tables/codecs/FeatureCodecs.h"
#include "tables/codecs/GenericCodecs.h"
#include "tables/codecs/GroupCodecs.h"
#include "tables/declarations/Declarations.h"
#include "tables/parameters/EnhanceParameters.h"
#include "tables/parameters/ParameterColumns.h"
#include "tables/parameters/TabParamDBTypeVO.h"
#include "tables/values/ActorAttr.h"
#include "tables/values/DropResult.h"
#include "tables/values/TabSuitPartValue.h"

namespace QZ::Game {
namespace {

using Target = std::function<void(const std::string& input)>;

// Aborting ends the run at the failing input, and unlike `assert` it also works in builds that
// define `NDEBUG`.
void Require(bool holds) {
    if (!holds) std::abort();
}

// `BadCell` means that the text was refused and gives an empty result. Any other exception passes
// through and ends the run as a failure.
std::optional<TabCell> TryPack(const GameSqliteDBField& column, const std::string& text, const TabCell& watched = {}) {
    try {
        return column.Pack(text, watched);
    } catch (const BadCell&) {
        return std::nullopt;
    }
}

// `CatchValue` is both input and output: `BuildCatch` reads it, then `BuildListCatchString`
// replaces it with text made from what was read. The order of the calls therefore matters.
std::string WrittenBack(CellCodec& codec, const std::string& text) {
    codec.CatchValue = text;
    codec.BuildCatch();
    codec.BuildListCatchString();
    return codec.CatchValue;
}

void FuzzColumn(GameSqliteDBField& column, const std::string& text) {
    // Runs on text that may be malformed, outside any `try`, so finding links must not throw at
    // all.
    const auto links = column.Links(text, {});
    // Empty text counts as unsound without being packed, so no round trip is asked of it.
    const bool sound = !text.empty() && TryPack(column, text);
    auto* codec = dynamic_cast<CellCodec*>(&column);
    if (!codec) return;

    // Unsound text is parsed and written too, since the codec must survive it; just the checks
    // below are skipped.
    const std::string written = WrittenBack(*codec, text);
    if (!sound || written.empty()) return;
    Require(TryPack(column, written).has_value());
    Require(column.Links(written, {}) == links);
    // The first writing may differ from the input, for instance in its spelling, so the second is
    // compared with the first: from there on the text must no longer change.
    Require(WrittenBack(*codec, written) == written);
}

// Takes the input in two ways: as the blob's bytes, and as the cell text from which a blob is
// packed.
template <class Record>
void FuzzBlob(const std::string& input) {
    BlobListCodec<Record> column("column", "");
    column.Links(platform::ToBytes(input), {});
    if (column.FromBytesArr(platform::AsBytes(input))) {
        const platform::Bytes written = column.ToBytesArr();
        column.BuildList(written);
        // Compared with the first writing, not with the input, which may hold the same records in
        // another form.
        Require(column.ToBytesArr() == written);
    }
    // A blob that the column packs itself must be readable by it. `std::get` throws if packing
    // gave another type of cell, which also fails the run.
    if (const auto packed = TryPack(column, input)) Require(column.FromBytesArr(std::get<platform::Bytes>(*packed)));
}

// The type code goes in as the watched cell, which tells the column how to read the text.
void FuzzParameter(const std::string& code, const std::string& text) {
    const SqlTabParameterData column("sdata", "");
    TabParamDBTypeVO::GetAnalyzeParamValue(code, text);
    TryPack(column, text, code);
    column.Links(text, code);
}

// Results are dropped here: a reader fails by crashing or by letting an exception out.
void FuzzReaders(const std::string& input) {
    GSDBTreasureGroupKind::SpecificAnalyzeStr(input);
    GSDBComCurrency::AnalyzeStr(input);
    ReadRecord<TabSuitPartValue>(input).AttrData.BuildCache();
    DropResult::SubDropList(DropResult::StrToListIntID(input), DropResult::BytesToList(platform::AsBytes(input)), true);

    // The last byte serves as the level. Where `char` is signed it may be negative, so levels
    // below zero are tried as well.
    const int level = input.empty() ? 0 : input.back();
    STabParamHelperBaseEnhance::TryGetEnhanceValue(level, STabParamHelperBaseEnhance::AnalyzeData(input));
    STabParamHelperAppendEnhance::TryGetEnhanceValue(level, STabParamHelperAppendEnhance::AnalyzeData(input));
    ActorAttr attrs;
    attrs.FromBytesArr(platform::AsBytes(input));
    STabParamHelperJingLianBase::TryGetEnhanceValue(level, STabParamHelperJingLianBase::AnalyzeData(input), attrs);
}

// For a kind that no table declares.
template <class Field>
void FuzzKind(const std::string& text) {
    // New for each input, whereas the declared columns are shared by all inputs and keep their
    // state between them.
    Field column("column", "");
    FuzzColumn(column, text);
}

// One column of each kind that the tables declare.
void AddDeclaredColumns(std::vector<Target>& targets) {
    // Static because the targets hold references to these columns and are used for the rest of the
    // process.
    static const auto tables = MakeAllTables();
    std::set<std::type_index> kinds;
    for (const auto& table : tables) {
        for (const auto& field : table->GetFieldShows()) {
            GameSqliteDBField& column = *field;
            // `typeid` on the reference gives the column's dynamic type, so the first column of
            // each class becomes a target and later ones are passed over.
            if (kinds.insert(typeid(column)).second) targets.push_back(std::bind_front(FuzzColumn, std::ref(column)));
        }
    }
}

std::vector<Target> AllTargets() {
    std::vector<Target> targets = {
        FuzzKind<GSDBFieldStringVector3>,
        FuzzKind<GameResourceShow>,
        FuzzKind<GSDBComGroupKind>,
        FuzzKind<GSDBDropGroup>,  // with counts, unlike the first such column
        FuzzBlob<AttrGrowthVO>,
        FuzzBlob<BuffDHOTEffect>,
        FuzzBlob<BuffTakeSkillEffect>,
        FuzzBlob<DropTabDataVO>,
        FuzzReaders,
    };
    AddDeclaredColumns(targets);
    for (const TabParamDBTypeVO& type : TabParamDBTypeVO::AllList()) {
        // The code is copied into the target, which then owns it.
        targets.push_back(std::bind_front(FuzzParameter, std::string(type.DBType)));
    }
    // One byte picks the target, so a 257th could never be reached.
    Require(targets.size() <= 256);
    return targets;
}

}  // namespace
}  // namespace QZ::Game

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](platform::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto targets = QZ::Game::AllTargets();
    // With 40 targets, a first byte of 83 would pick number 3. A change in the number of targets
    // therefore changes what stored inputs test. One byte alone gives empty text.
    if (size > 0) targets[data[0] % targets.size()](std::string(data + 1, data + size));
    return 0;
}
