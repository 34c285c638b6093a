/*
 * Builds the keys of the levelling cost groups and walks them level by level, either to spend a
 * stock or to add up a refund. Levelling picks its group with CostGroupKey, which tests whether
 * the row exists; the refund instead caps the step at the default cost level.
 */
#include "staticdata/companions/HelperGrowthCosts.h"

#include <algorithm>
#include <map>

#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game::HelperGrowthCosts {
namespace {

constexpr char kCostGroup[] = "援助升级消耗_";
constexpr int kFallbackCostLevel = 99;

std::string GroupOf(int level) { return kCostGroup + std::to_string(level); }

}  // namespace

int DefaultCostLevel() {
    const int level = Tables().GetParameter<int>("援助_升级_默认消耗等级");
    return level < 1 ? kFallbackCostLevel : level;
}

std::string CostGroupKey(int level) {
    std::string key = GroupOf(level);
    if (Tables().HasTab(TableDef::ITEMGROUP, key)) return key;
    return GroupOf(DefaultCostLevel());
}

int LevelLead() { return std::max(Tables().GetParameter<int>("援助等级差值"), 0); }

int MaxAffordableLevel(int level, const std::function<int(int itemId)>& stock,
                       const std::function<void(int level)>& notAnItem) {
    std::map<int, int> balance;
    for (int at = level;; ++at) {
        if (at >= kMaxLevel) return kMaxLevel;
        const auto& entries = ItemGroupStaticInfo::Get(CostGroupKey(at)).ItemList;
        if (entries.empty()) return -1;
        for (const ItemGroupVO& entry : entries) {
            if (entry.Kind != DEFBagKind::Item && notAnItem) notAnItem(at);
            auto held = balance.find(entry.ID);
            // The stock is asked once per item and the remainder carries over. With 10 held and
            // steps costing 4 from level 1, the balance runs 6, 2, -2, and the result is 3.
            if (held == balance.end()) {
                const int count = stock(entry.ID);
                if (count <= 0) return at;
                held = balance.emplace(entry.ID, count).first;
            }
            held->second -= entry.Count;
            if (held->second < 0) return at;
        }
    }
}

int ResetRefundRatio() { return std::clamp(Tables().GetParameter<int>("援助_重塑_返还奶昔比例"), 10, 100); }

int ResetRefund(int level) {
    const int defaultLevel = DefaultCostLevel();
    int sum = 0;
    for (int step = 1; step < level; ++step) {
        // With default level 3, a reset at level 6 adds up the groups 1, 2, 3, 3, 3.
        for (const ItemGroupVO& entry : ItemGroupStaticInfo::Get(GroupOf(std::min(step, defaultLevel))).ItemList)
            sum += entry.Count;
    }
    // The cast cuts off, so the added half does the rounding: 50 percent of 5 is 2.5, which
    // becomes 3.
    const float refund = static_cast<float>(ResetRefundRatio()) / 100.0f * static_cast<float>(sum) + 0.5f;
    return static_cast<int>(refund);
}

}  // namespace QZ::Game::HelperGrowthCosts
