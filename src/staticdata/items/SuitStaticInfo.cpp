/*
 * Builds suits from a table row or from a player's effects, and shows their bonuses and parts as
 * coloured text. Both constructors pass each bonus through Keep into one array, so a filled entry
 * has data and sits at the index of its own PartCount. What is worn is not stored: each query asks
 * the SuitWearer it is given. IsDynSuit decides how worn pieces are counted, and that count
 * decides which lines appear as active.
 */
#include "staticdata/items/SuitStaticInfo.h"

#include <algorithm>

#include "staticdata/cache/RowReader.h"
#include "tables/store/TabLan.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

namespace {

constexpr std::string_view kActiveTag = "<color=#24d41e>";
constexpr std::string_view kOwnedTag = "<color=#2B631D>";
constexpr std::string_view kInactiveTag = "<color=#7C7C7C>";
constexpr std::string_view kLegendTag = "<color=#fcfc6c>";

// Bonuses of table suits start at this many parts, and an extra part counts only from here on.
constexpr int kLeastParts = 2;

std::string Coloured(std::string_view tag, const std::string& text) { return std::string(tag) + text + "</color>"; }

std::string PartName(const std::string& name, bool worn, bool owned) {
    // Worn takes precedence, so the owned flag matters only for parts that are not worn.
    if (worn) return Coloured(kActiveTag, TabLan::Str(name));
    return Coloured(owned ? kOwnedTag : kInactiveTag, TabLan::Str(name));
}

// A suit name on the piece itself overrides the one in its equipment row.
std::string SuitOf(const SuitWearer::WornEquip& equip) {
    return equip.Suit.empty() ? TableDef::GetTableString(TableDef::EQUIP, equip.EquipID, TABEquip::Suit) : equip.Suit;
}

}  // namespace

std::string SuitPartAttrDataStaticInfo::GetAttrShow() const {
    using platform::ReplaceAll;
    // With the pattern as written, a bonus for 2 parts starts as "2件：$val$", while a legend bonus
    // has no count in front.
    const std::string frame =
        ReplaceAll(TabLan::Str(IsLegend() ? "$val$" : "$n$件：$val$"), "$n$", std::to_string(PartCount));
    const std::string des = ShowDes();
    // A description takes the place of the listed attributes: it is appended to the frame, and the
    // value mark is removed wherever it stands.
    if (!des.empty()) return ReplaceAll(frame + TabLan::Str(des), "$val$", "");
    return ReplaceAll(frame, "$val$", Describe(" "));
}

SuitStaticInfo::SuitStaticInfo(int id) : IKey(id) {
    const RowReader row(kTable, id);
    SKey = row.Str(TABSuit::SKey);
    ShowName = row.Str(TABSuit::ShowName);
    SuitPartList = platform::Split(row.Str(TABSuit::Parts), "|");
    for (const std::string& part : SuitPartList) SuitPartIDList.push_back(QZBase::StringEx::ToInt(part));
    TolCount = static_cast<int>(SuitPartList.size());
    for (int count = kLeastParts; count <= kMostParts; ++count) {
        // The bonus columns must lie side by side in rising order: count 2 reads Attr2 itself, and
        // count 10 the eighth column after it.
        const int column = TabColumn(TABSuit::Attr2).Index + count - kLeastParts;
        Keep({count, row.Str(column), false, 0});
    }
}

SuitStaticInfo::SuitStaticInfo(std::string_view dynSuitName, const SuitEffectDic& effects)
    : IsDynSuit(true), ShowName(dynSuitName), DynSuitName(dynSuitName) {
    for (const auto& [slot, effect] : effects) {
        const auto& [itemId, text] = effect;
        // The slot is checked before Keep, which uses it as an array index without a check of its
        // own. Slot 0 or 11 is therefore skipped, as is a slot whose item id is 0.
        if (slot < 1 || slot > kMostParts || itemId == 0) continue;
        // Only slots whose text gave data are counted, so TolCount can be smaller than the number
        // of effects.
        if (Keep({slot, text, true, itemId})) ++TolCount;
    }
}

// Returns whether the bonus was stored. A later bonus for the same count replaces the earlier one.
bool SuitStaticInfo::Keep(SuitPartAttrDataStaticInfo bonus) {
    if (!bonus.HasData()) return false;
    auto& entry = SuitPartAttrs[bonus.PartCount];
    entry = std::move(bonus);
    return true;
}

const SuitPartAttrDataStaticInfo* SuitStaticInfo::GetPartAttr(int count) const {
    return count >= 1 && count <= kMostParts && SuitPartAttrs[count] ? &*SuitPartAttrs[count] : nullptr;
}

int SuitStaticInfo::GetMaxSuitCount() const {
    // Fixed for a dynamic suit, whatever slots are filled; a table suit gives its highest count
    // with a bonus, or 0 if it has none.
    if (IsDynSuit) return DynMaxSuitRequiredAmount;
    int count = kMostParts;
    while (count > 0 && !SuitPartAttrs[count]) --count;
    return count;
}

bool SuitStaticInfo::HasData() const {
    return std::ranges::any_of(SuitPartAttrs, [](const auto& bonus) { return bonus.has_value(); });
}

int SuitStaticInfo::GetActiveSuitCount(const SuitWearer& wearer) const {
    return IsDynSuit ? GetActiveSuitCountDyn(wearer) : GetActiveSuitCountNonDyn(wearer);
}

int SuitStaticInfo::GetActiveSuitCountDyn(const SuitWearer& wearer) const {
    // An empty name would match every dynamic piece whose own name is empty.
    if (DynSuitName.empty()) return 0;
    return static_cast<int>(std::ranges::count_if(wearer.WornEquips(), [&](const SuitWearer::WornEquip& equip) {
        return TableDef::GetTableIntAsBool(TableDef::EQUIP, equip.EquipID, TABEquip::IsDynamicSuit) &&
               TableDef::GetTableString(TableDef::EQUIP, equip.EquipID, TABEquip::DynamicSuitName) == DynSuitName;
    }));
}

int SuitStaticInfo::GetActiveSuitCountNonDyn(const SuitWearer& wearer) const {
    // Or a suit that does not exist would count everything that is in no suit.
    if (SKey.empty()) return 0;
    const auto suitOfHelper = [](int id) { return TableDef::GetTableString(TableDef::HELPER, id, TABHelper::Suit); };
    // Companions and equipment are added together, and each worn piece counts, even two of the
    // same id.
    return static_cast<int>(std::ranges::count(wearer.WornHelperIDs(), SKey, suitOfHelper) +
                            std::ranges::count(wearer.WornEquips(), SKey, SuitOf));
}

// Looks the part ids up as companions, whereas GetEquipPartNameList looks up the same ids as
// equipment, so the caller must pick the one that fits the suit. A dynamic suit has no part ids
// and gives an empty list in both.
std::vector<std::string> SuitStaticInfo::GetPartNameList(const SuitWearer& wearer) const {
    const std::vector<int> worn = wearer.WornHelperIDs();
    std::vector<std::string> names;
    for (const int id : SuitPartIDList) {
        const std::string name = TableDef::GetTableString(TableDef::HELPER, id, TABHelper::ShowName);
        names.push_back(PartName(name, std::ranges::count(worn, id) > 0, wearer.IsHelperInBag(id)));
    }
    return names;
}

std::vector<std::string> SuitStaticInfo::GetEquipPartNameList(const SuitWearer& wearer) const {
    const std::vector<SuitWearer::WornEquip> worn = wearer.WornEquips();
    std::vector<std::string> names;
    for (const int id : SuitPartIDList) {
        const std::string name = TableDef::GetTableString(TableDef::EQUIP, id, TABEquip::ShowName);
        const bool isWorn = std::ranges::count(worn, id, &SuitWearer::WornEquip::EquipID) > 0;
        names.push_back(PartName(name, isWorn, wearer.IsHasEquip(id)));
    }
    return names;
}

std::vector<std::string> SuitStaticInfo::GetAllPartAttrList(const SuitWearer& wearer, int extraActiveCount,
                                                            bool isLegendAttrRequired) const {
    int active = GetActiveSuitCount(wearer);
    // Any positive extra adds just one: 2 worn parts with an extra of 3 count as 3, and 1 worn
    // part stays 1.
    if (extraActiveCount > 0 && active >= kLeastParts) ++active;

    std::vector<std::string> lines;
    for (const auto& bonus : SuitPartAttrs) {
        if (!bonus || bonus->IsLegend() != isLegendAttrRequired) continue;
        const std::string text = bonus->GetAttrShow();
        if (text.empty()) continue;
        // With 3 active parts, the bonuses for 2 and 3 are shown as active and the one for 4 as
        // inactive. A legend line has its own colour and ignores the count.
        const std::string_view countTag = active < bonus->PartCount ? kInactiveTag : kActiveTag;
        lines.push_back(Coloured(bonus->IsLegend() ? kLegendTag : countTag, text));
    }
    return lines;
}

}  // namespace QZ::Game
