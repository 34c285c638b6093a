/*
 * Manages the worn star souls and the keys of the constellation sets they activate. The static
 * helpers work out keys from the constellation table, while the stored keys say what is active
 * now. `CalcBuffList` joins the buffs of the worn souls with those of the stored sets, so it has
 * to run again after a change of either. An absent slot is passed over or reported as null
 * throughout.
 */
#include "player/records/UserStarSoulEquipList.h"

#include <algorithm>

#include <fmt/format.h>

#include "player/records/AttrRules.h"
#include "staticdata/growth/ConstellationStaticInfo.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

std::string_view ColourWord(int quality) {
    switch (static_cast<ItemQuality>(quality)) {
        case ItemQuality::绿色:
            return "绿";
        case ItemQuality::蓝色:
            return "蓝";
        case ItemQuality::金色:
            return "金";
        case ItemQuality::橙色:
            return "橙";
        case ItemQuality::紫色:
            return "紫";
        default:
            return "";
    }
}

// None when a type is missing.
std::optional<int> LowestQuality(const StarFortuneVO& fortune, const std::map<int, int>& qualities) {
    // The first type found sets the value and the others can only lower it: qualities 4, 2 and 3
    // give 2.
    std::optional<int> lowest;
    for (const StarSoulType type : {fortune.Type1, fortune.Type2, fortune.Type3}) {
        const auto have = qualities.find(static_cast<int>(type));
        if (have == qualities.end()) return std::nullopt;
        lowest = std::min(lowest.value_or(have->second), have->second);
    }
    return lowest;
}

const ConstellationStaticInfo* FindConstellation(std::string_view skey) {
    // The table is asked first, so that `Get` runs only for a key that exists and callers can test
    // for null.
    return Tables().HasTab(ConstellationStaticInfo::kTable, skey) ? &ConstellationStaticInfo::Get(skey) : nullptr;
}

}  // namespace

void UserStarSoulEquipList::ForAll(const std::function<void(int, const StarSoulEquipPart*)>& action) const {
    // The action also gets the absent slots, as null, and has to check for that.
    for (int pos = 0; pos < kSlots; ++pos) action(pos, Item(pos));
}

int UserStarSoulEquipList::GetPosByData(const StarSoulEquipPart& slot) const {
    for (int pos = 0; pos < kSlots; ++pos) {
        // Slots are compared by address, so a copy of a slot gives -1 even when its content is
        // equal.
        if (Item(pos) == &slot) return pos;
    }
    return -1;
}

bool UserStarSoulEquipList::IsHasEmptyPos() const {
    // An absent slot is not counted as empty. Neither is one that holds an invalid star soul,
    // since only the pointer is tested.
    return std::ranges::any_of(AllList, [](const auto& slot) { return slot && !slot->ItemData; });
}

ActiveConstellationKeys UserStarSoulEquipList::GetActiveDataByConSkey(std::string_view constellSkey,
                                                                      std::string_view ownSkey) const {
    // The stored keys are returned as they stand and are not worked out again from the worn souls.
    if (constellSkey == ownSkey) return {BaseConstellationSkey, StarFortuneSkeyDic.GetAllKey(), UniverseSkey};

    constexpr int kUsualMaxLevel = 5;
    const int maxLevel = Tables().GetParameter<int>("星座_星魂_最大等级");
    // A configured level below 1 is replaced by 5, so the key doesn't end in a useless level.
    return {GetBaseConSkey(constellSkey), {}, GetUniverseSkey(constellSkey, maxLevel < 1 ? kUsualMaxLevel : maxLevel)};
}

std::string UserStarSoulEquipList::GetBaseConSkey(std::string_view constellSkey) {
    return ConstellationStaticInfo::Get(constellSkey).ConAttrSys;
}

std::string UserStarSoulEquipList::GetUniverseSkey(std::string_view constellSkey, int activeLv) {
    const ConstellationStaticInfo* info = FindConstellation(constellSkey);
    // The level becomes the end of the row's key: a `UniAttrSys` of "X" at level 5 gives "X_5".
    return info ? fmt::format("{}_{}", info->UniAttrSys, activeLv) : "";
}

std::vector<std::string> UserStarSoulEquipList::GetStarFortuneSkeys(std::string_view constellSkey,
                                                                    const std::map<int, int>& haveStarTypes) {
    const ConstellationStaticInfo* info = FindConstellation(constellSkey);
    if (!info) return {};
    std::vector<std::string> keys;
    for (const StarFortuneVO& fortune : info->StarFortuneList) {
        // A fortune that lacks one of its types yields no key at all. Otherwise the lowest quality
        // picks the colour: a `SkeyPart` of "A" with blue as the lowest gives "A_蓝".
        if (const auto quality = LowestQuality(fortune, haveStarTypes))
            keys.push_back(fmt::format("{}_{}", fortune.SkeyPart, ColourWord(*quality)));
    }
    return keys;
}

void UserStarSoulEquipList::CalcBuffList() {
    // The list is rebuilt from nothing, or the same buffs would be added again at each call.
    AllBuffList.clear();
    for (const auto& slot : AllList) {
        // `HasData` also rejects an invalid star soul, which the slot's own `AddBuffToList` would
        // let through.
        if (slot && slot->HasData()) slot->AddBuffToList(AllBuffList);
    }

    const auto addSet = [this](const std::string& key) {
        // A row without a bonus adds nothing.
        if (const auto& bonus = ConstellationAttrStaticInfo::Get(key).ConstelltionAttrs) AddBuffToList(*bonus);
    };
    addSet(BaseConstellationSkey);
    addSet(UniverseSkey);
    std::ranges::for_each(StarFortuneSkeyDic.GetAllKey(), addSet);
}

void UserStarSoulEquipList::AddBuffToList(const ConstelltionAttrDB& bonus) {
    AttrRules::AddKnownBuffs(bonus, AllBuffList);
}

void UserStarSoulEquipList::Tags(QZBase::RecordTags& tag) {
    tag(1, StarFortuneSkeyDic);
    tag(2, UniverseSkey);
    tag(3, BaseConstellationSkey);
    // The slots take the tags 101 to 104, in order of position, so reordering them would change
    // which slot a stored soul belongs to.
    for (int pos = 0; pos < kSlots; ++pos) tag(101 + pos, AllList[pos]);
}

}  // namespace QZ::Game
