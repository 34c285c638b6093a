/*
 * Loads a drop row and rolls it. `GetDrop` adds the general and the affix bonus into one rate,
 * then tries the entries in order until the row's limit is reached. An entry that names a group
 * passes its own chance first, and the group then draws the thing and its count. Only that first
 * chance is raised by the rate, through the curve in `GetMFValueRate`, which the offline hunt also
 * uses.
 */
#include "staticdata/drops/DropStaticInfo.h"

#include <cmath>

#include "foundation/records/MemoryStreamEx.h"
#include "platform/base/Numbers.h"
#include "staticdata/cache/RowReader.h"
#include "staticdata/cache/WeightedList.h"
#include "staticdata/drops/DropGroupCache.h"
#include "tables/codecs/BlobRecords.h"
#include "tables/declarations/Enums.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

using namespace QZBase;
using platform::ToInt;

// Beyond this, which is a treasure-finding value of 1600 %, more brings nothing.
constexpr float kHighestMFRate = 16;

// Zero and negative values give way to `usual`, so a parameter used as a divisor cannot be zero.
template <class Number>
Number PositiveParameter(std::string_view name, Number usual) {
    const Number value = Tables().GetParameter<Number>(name);
    return value > 0 ? value : usual;
}

std::vector<DropVO> ReadEntries(platform::ByteView blob) {
    ByteReader in(blob);
    std::vector<DropVO> entries;
    for (int count = MemoryStreamEx::ReadInt(in).value_or(0); count > 0; --count) {
        DropTabDataVO entry;
        // One unreadable entry discards those already read too, whereas an entry with ID 0 is
        // merely left out.
        if (!entry.ReadFromStream(in)) return {};
        const int id = StringEx::ToInt(entry.ItemSys);
        if (id != 0)
            entries.push_back({entry.Kind, entry.ItemSys, id, entry.MinCount, entry.MaxCount, entry.Probability});
    }
    return entries;
}

struct ProrateMFPartRate {
    int MinProrate;
    float Rate;
};

// The highest threshold first.
struct PartRates {
    PartRates() {
        // The numbers come in pairs of threshold and rate; a last one without a partner is
        // ignored.
        const auto numbers = Tables().GetParameter<std::vector<int>>("寻宝值调节系数").value_or(std::vector<int>());
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
            List.push_back({numbers[i], static_cast<float>(numbers[i + 1]) / kCertain});
        if (List.empty()) List.push_back({50000, 0.45f});
        // `GetProratePartVal` takes the first match, so it relies on this order. Of equal
        // thresholds, the one listed first wins.
        std::ranges::stable_sort(List, std::greater(), &ProrateMFPartRate::MinProrate);
    }

    std::vector<ProrateMFPartRate> List;
};

}  // namespace

std::optional<DropResult> DropVO::Drop(float prorate) const {
    const bool isGroup = Kind == DropKind::DropGroup;
    // Drawn for every entry that is tried, even a certain one, so the order of entries affects a
    // seeded roll.
    const int draw = QZRandom::NextInt(kCertain);
    if (draw > (isGroup ? DropStaticInfo::CalcRealProrate(Probability, prorate) : Probability)) return std::nullopt;
    // An entry that passes can still give nothing, when its group has nothing to draw. The entry's
    // own counts are not used for a group.
    if (isGroup) return DropGroupCache::Get(ItemSys)->TryRandomDrop();
    return DropResult{Kind, ItemID, QZRandom::NextInt(MinCount, MaxCount)};
}

DropStaticInfo::DropStaticInfo(int id) : ID(id) {
    const RowReader row(kTable, id);
    List = ReadEntries(row.Blob(TABDrop::Items));
    MaxCount = row.Int(TABDrop::MaxCount);
    Grade = row.Int(TABDrop::Grade);
    Flag = row.Int(TABDrop::Flag);
    AffixList = row.Names(TABDrop::AffixExture, platform::EmptyPieces::Keep);
}

std::vector<DropResult> DropStaticInfo::GetDrop(const DropMFValue& dmf) const {
    // The rate is a fraction: a general value of 150 and affix values of 50 give 1.5 + 0.5 = 2.
    const float prorate = CalcExtureProbability(dmf) + CalcAffixExtureProbability(dmf, AffixList);
    std::vector<DropResult> results;
    for (const DropVO& entry : List) {
        const auto result = entry.Drop(prorate);
        if (!result) continue;
        results.push_back(*result);
        // Later entries are not even rolled once the limit is reached, so earlier ones take
        // precedence.
        if (std::ssize(results) >= MaxCount) break;
    }
    return results;
}

// The flag switches off only the general value; `GetDrop` still adds the affix part.
float DropStaticInfo::CalcExtureProbability(const DropMFValue& dmf) const {
    return HasFlag(Flag, DropTableFlag::不受寻宝值影响) ? 0 : static_cast<float>(dmf.ComMFValue) / 100;
}

float DropStaticInfo::CalcAffixExtureProbability(const DropMFValue& dmf, const std::vector<std::string>& list) {
    int sum = 0;
    for (const std::string& affix : list) {
        // A name listed twice counts twice. Values of 30 and 45 give 0.75.
        if (const auto value = dmf.MFDic.find(affix); value != dmf.MFDic.end()) sum += value->second;
    }
    return static_cast<float>(sum) / 100;
}

int DropStaticInfo::CalcRealProrate(int probability, float mfrate) {
    if (probability >= kCertain || mfrate <= 0) return probability;
    // A rate of 0.225 turns 1000 into 1225. The result may exceed `kCertain`, and the entry is
    // then certain.
    return ToInt((GetMFValueRate(mfrate) + 1) * static_cast<float>(probability));
}

float DropStaticInfo::GetMFValueRate(float mfrate) {
    const float x = std::clamp(mfrate, 0.0f, kHighestMFRate);
    const float rate =
        PositiveParameter("寻宝值调节_系数", 0.225f) * std::pow(x, PositiveParameter("寻宝值调节_指数", 1.25f));
    // Above 10 the curve rises a quarter as fast. With the usual parameters it reaches about 4 at
    // 10, where both branches meet, and 4.8 at 16. The branches meet only where the rate is 4, so
    // other parameters make a jump at 10.
    return std::min(x > 10 ? rate * 0.25f + 3 : rate, 5.0f);
}

int DropStaticInfo::GetRealOfflineProrate(float mfValue, int maxpower) {
    const float value = mfValue / 100;
    // A value of 0 or below counts as 100 %.
    const float rate = GetMFValueRate(value <= 0 ? 1 : value);
    const float efficiency = PositiveParameter("躺赢寻宝_寻宝效率调节系数", 1.0f);
    const float strength =
        static_cast<float>(maxpower) / static_cast<float>(PositiveParameter("躺赢寻宝_标准战力", 100000));
    // With the usual parameters, a value of 1600 at a power of 100000 gives about (4.8 + 1) * 100
    // = 580. Power counts up to one and a half times the standard.
    return ToInt((rate * efficiency * std::clamp(strength, 0.01f, 1.5f) + 1) * 100);
}

float DropStaticInfo::GetProratePartVal(int probability) {
    // With the usual single pair, 60000 gives 0.45 and 40000 gives 1.
    for (const ProrateMFPartRate& part : PerTables<PartRates>().List) {
        if (part.MinProrate <= probability) return part.Rate;
    }
    return 1;
}

void DropStaticInfo::ExportAllToDropList(std::vector<DropResult>& drlist) const {
    for (const DropVO& entry : List) {
        if (entry.Kind == DropKind::DropGroup) {
            DropGroupCache::Get(entry.ItemSys)->ExportAllToDropList(drlist);
        } else {
            drlist.push_back({entry.Kind, entry.ItemID, entry.MaxCount});
        }
    }
}

// Groups are left out here, not expanded into their members.
void DropStaticInfo::ExportShowDropList(std::vector<DropResult>& drlist) const {
    for (const DropVO& entry : List) {
        const bool shown = entry.Kind == DropKind::Item || entry.Kind == DropKind::Equip || entry.Kind == DropKind::Pet;
        if (shown) drlist.push_back({entry.Kind, entry.ItemID, entry.MinCount});
    }
}

void DropComStringDrop::ConvertStrToDropList(std::string_view dropstr, std::vector<DropResult>& list) {
    for (const CellText& entry : CellText(dropstr).Split('|')) {
        const auto fields = entry.Split(':');
        // The tests run from left to right, so an entry without a name or a chance uses up no
        // random number.
        if (fields.size() < 3 || fields[1].Empty() || QZRandom::NextInt(kCertain) >= fields[2].Int()) continue;
        const int min = fields[3].Int(1);
        const int max = fields.size() > 4 ? fields[4].Int(min) : 1;
        list.push_back({fields[0].Enum(DropKind::Item), StringEx::ToInt(fields[1].Str()),
                        min + (max == min ? 0 : QZRandom::NextInt(max - min))});
    }
}

}  // namespace QZ::Game
