/*
 * Fills the shared table manager at start-up, then offers short reads that pass straight through
 * to it. The readers hold no state of their own, so what they find depends on `LoadAllTable`
 * having run. The names and paths below are computed from their arguments alone, apart from the
 * translation that `TabLan` applies.
 */
#include "tables/store/TableDef.h"

#include <array>

#include <fmt/format.h>

#include "tables/declarations/Declarations.h"
#include "tables/parameters/TabParamDBTypeVO.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TabLan.h"

namespace QZ::Game::TableDef {

namespace {

// 3 and 5 are shown under other names than `UserWork` gives them.
constexpr std::array kWorkNames{"全职业", "战士", "法师", "圣骑", "刺客", "射手"};

}  // namespace

void LoadAllTable(const LoadSteps& steps) {
    GameTableManager& manager = Tables();
    for (auto& table : MakeAllTables()) {
        // Copied before the call, because the table is moved away in the same argument list and
        // could be gone before its name was read.
        const std::string name = table->TableName();
        manager.AddTable(name, std::move(table));
    }
    if (steps.CreateShopItemCache) steps.CreateShopItemCache();
    // Set between the two steps on purpose: the cache step before it runs without the parameter
    // analysis, and the later steps run with it.
    manager.FuncAnalyzeParamValue = TabParamDBTypeVO::GetAnalyzeParamValue;
    if (steps.RegisterRowChangePush) steps.RegisterRowChangePush();
    if (steps.InitHelperSkillList) steps.InitHelperSkillList();
}

int GetTableInt(std::string_view tab, int ikey, TabColumn field) { return Tables().GetTableInt(tab, ikey, field); }

bool GetTableIntAsBool(std::string_view tab, int ikey, TabColumn field) {
    return Tables().GetTableIntAsBool(tab, ikey, field);
}

std::string GetTableString(std::string_view tab, int ikey, TabColumn field) {
    return Tables().GetTableString(tab, ikey, field);
}

std::optional<platform::Bytes> GetTableBytes(std::string_view tab, int ikey, TabColumn field) {
    return Tables().GetTableBytes(tab, ikey, field);
}

std::optional<TabRow> GetAllTable(std::string_view tab, int ikey) { return Tables().GetAllTable(tab, ikey); }

std::string GetWorkName(int work) {
    // The number is the index into the names: 3 gives "圣骑", while 6 and -1 give the fallback text.
    // Either one is translated at each call.
    return TabLan::Str(work >= 0 && work < std::ssize(kWorkNames) ? kWorkNames[work] : "未开放");
}

std::string GetSkeloUIPlayerPath(int work) {
    return fmt::format("prefibs/skeloprefabs/Playerskelo/SkeloRenderUIPlayer_{}", work);
}

std::string GetSkeloRenderPlayerPath(int work) {
    return fmt::format("prefibs/skeloprefabs/Playerskelo/SkeloRenderPlayer_{}", work);
}

std::string GetHelperSkeloPath(int helperId) {
    return fmt::format("prefibs/skeloprefabs/HelperSkelo/HelperSkelo_{}", helperId);
}

std::string GetSkeloPetPath(std::string_view model) { return fmt::format("prefibs/skeloprefabs/Petskelo/{}", model); }

std::string GetWorkModelPath(int work) {
    // 0 has a name but no model, so only 1 to 5 give a path.
    if (work < 1 || work >= std::ssize(kWorkNames)) return {};
    return fmt::format("prefibs/sceneobj/player/guge/player{}", work);
}

}  // namespace QZ::Game::TableDef

namespace QZ::Game::TableComTipsDef {

std::string LockDoubleClick() { return TabLan::Str("点击过快了，慢点呦~"); }

}  // namespace QZ::Game::TableComTipsDef
