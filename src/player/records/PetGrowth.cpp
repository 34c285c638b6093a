/*
 * Picks the cost row of each growth step and uses these rows in both directions: forwards to see
 * how far the owned goods reach, backwards to refund the last steps. `MaxLevel` and
 * `MaxSpiritCount` walk step by step over one running balance that `PayStep` lowers, so goods
 * spent on one step are gone for the next. Only that local balance changes; the caller gets
 * numbers, skill lists or drops to act on.
 */
#include "player/records/PetGrowth.h"

#include <algorithm>
#include <set>

#include "platform/base/Strings.h"
#include "player/records/BagItem.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game::PetGrowth {
namespace {

constexpr int kDefaultCostLevel = 99;

// A parameter that counts only from 1: below that it is the default.
int AtLeastOne(std::string_view name, int fallback) {
    const int value = Tables().GetParameter<int>(name);
    return value < 1 ? fallback : value;
}

bool HasGroup(const std::string& key) { return Tables().HasTab(TableDef::ITEMGROUP, key); }

}  // namespace

std::string LevelCostKey(int level) {
    std::string key = "战宠升级消耗_" + std::to_string(level);
    // With no row for level 120 and no usable parameter, this gives the row of level 99. The
    // fallback row itself is not checked, so its goods may turn out empty.
    if (!HasGroup(key)) key = "战宠升级消耗_" + std::to_string(AtLeastOne("战宠_升级_默认消耗等级", kDefaultCostLevel));
    return key;
}

int HighestSpiritTier() { return Tables().GetParameter<int>("战宠_灵性_默认消耗档位"); }

std::string SpiritCostKey(int raisesDone) {
    // Raises beyond the top tier keep paying its price: with a highest tier of 5, the key for 8
    // raises done ends in 5.
    return "战宠提灵消耗_" + std::to_string(std::min(raisesDone, HighestSpiritTier()));
}

const std::vector<ItemGroupVO>& Cost(const std::string& key) { return ItemGroupStaticInfo::Get(key).ItemList; }

namespace {

// Takes one step's goods from what is left; false when something runs short. An item never counted yet starts from
// what the player owns.
bool PayStep(const std::vector<ItemGroupVO>& goods, const Owned& owned, std::map<int, long long>& left,
             const std::function<void()>& notAnItem = {}) {
    for (const ItemGroupVO& entry : goods) {
        if (entry.Kind != DEFBagKind::Item && notAnItem) notAnItem();
        // `left` outlives the call, so `owned` is asked once per item over the whole walk, and two
        // entries for the same item draw on one balance.
        auto [it, isNew] = left.try_emplace(entry.ID, 0);
        if (isNew) {
            it->second = owned(entry.ID);
            if (it->second <= 0) return false;
        }
        it->second -= entry.Count;
        // Goods already deducted for this step are not put back, so `left` is of no use after a
        // failure; both callers stop there.
        if (it->second < 0) return false;
    }
    return true;
}

}  // namespace

int MaxLevel(int level, const Owned& owned, const std::function<void(int level)>& notAnItem) {
    std::map<int, long long> left;
    // With 25 of an item and steps that cost 10 each, a start at level 4 leaves 15, then 5, and
    // the third step fails, so the result is 6. When not even the first step can be paid, the
    // given level comes back.
    for (;; ++level) {
        if (level >= kMaxLevel) return kMaxLevel;
        const auto& goods = Cost(LevelCostKey(level));
        // `PayStep` succeeds on an empty list, so without this test a missing row would count as a
        // free level.
        if (goods.empty()) return -1;
        const auto heard = [&notAnItem, level] {
            if (notAnItem) notAnItem(level);
        };
        if (!PayStep(goods, owned, left, heard)) return level;
    }
}

int MaxSpiritCount(int raisesDone, int maxCount, const Owned& owned) {
    std::map<int, long long> left;
    for (;; ++raisesDone) {
        // A start already beyond `maxCount` gives `maxCount`, which is then lower than
        // `raisesDone`.
        if (raisesDone >= maxCount) return maxCount;
        if (!PayStep(Cost(SpiritCostKey(raisesDone)), owned, left)) return raisesDone;
    }
}

std::vector<int> InnateSkills(int petId) {
    // Empty pieces are dropped before the limit applies, so "12||15" gives two skills and an empty
    // cell none.
    const auto names = platform::Split(TableDef::GetTableString(TableDef::FIGHTPET, petId, TABFightPet::Skills), "|",
                                       platform::EmptyPieces::Drop);
    std::vector<int> skills;
    for (std::size_t i = 0; i < std::min(names.size(), kMaxSkills); ++i)
        skills.push_back(QZBase::StringEx::ToInt(names[i]));
    return skills;
}

std::vector<int> RollableSkills(const PetItem& pet) {
    const auto innate = InnateSkills(pet.PetID);
    // The set lists a skill shared by several pets once, which gives it the same weight as the
    // others, and puts the list in ascending order.
    std::set<int> pool;
    Tables().ForAllTable(TableDef::FIGHTPET, [&pool](int petId, const TabRow&) {
        for (const int skill : InnateSkills(petId)) pool.insert(skill);
    });
    std::vector<int> list;
    for (const int skill : pool) {
        if (std::ranges::count(pet.SkillList, skill) == 0 && std::ranges::count(innate, skill) == 0)
            list.push_back(skill);
    }
    return list;
}

RefundRule RefundRule::Read() {
    return {.LimitLevel = AtLeastOne("战宠_升级_返还饲料限制等级", 10),
            .Multiple = AtLeastOne("战宠_升级_返还饲料倍数", 3),
            .LimitSpirit = AtLeastOne("战宠_灵性_返还启蒙石限制灵性", 50),
            .RaisesReturned = AtLeastOne("战宠_灵性_返还启蒙石范畴", 3),
            .HighestTier = HighestSpiritTier()};
}

std::vector<DropResult> DismissRefund(const PetItem& pet, const RefundRule& rule) {
    std::vector<DropResult> drops;
    const auto add = [&](const std::string& key, int multiple) {
        for (const ItemGroupVO& entry : Cost(key))
            drops.push_back({static_cast<DropKind>(entry.Kind), entry.ID, entry.Count * multiple});
    };
    // The step to the present level was paid from the row of the level below: a pet at level 12
    // gets the row of 11 back, times the multiple.
    if (pet.Level >= rule.LimitLevel) add(LevelCostKey(pet.Level - 1), rule.Multiple);
    if (pet.FinalSpiritual() >= rule.LimitSpirit) {
        const int raises = std::min(pet.UpSpiritualCount, rule.RaisesReturned);
        // The n-th raise was paid at tier n - 1, so this counts back from the last one: five
        // raises with three returned give tiers 4, 3 and 2, or 3, 3 and 2 when the highest tier is
        // 3.
        for (int i = 1; i <= raises; ++i)
            add("战宠提灵消耗_" + std::to_string(std::min(pet.UpSpiritualCount - i, rule.HighestTier)), 1);
    }
    const int price = TableDef::GetTableInt(TableDef::FIGHTPET, pet.PetID, TABFightPet::Price);
    if (price >= 1) drops.push_back({DropKind::Item, SpecialItem::GoldID(), price});
    DropResult::CombineSameData(drops);
    return drops;
}

}  // namespace QZ::Game::PetGrowth
