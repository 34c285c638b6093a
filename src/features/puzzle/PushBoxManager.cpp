/*
 * Keeps an index of the puzzle map rows and builds maps from them on request. The index is rebuilt
 * by a callback when the table reports that it is loaded; until then the key list is empty. Agent
 * activation runs as a routine that either finishes at once or asks the player and hands over to a
 * purchase routine. Both routines hold the map weakly across their waits, so a closed puzzle is
 * not kept alive by an open question or charge.
 */
#include "features/puzzle/PushBoxManager.h"

#include "app/GlobalAPI.h"
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "player/MyUserData.h"
#include "puzzle/TableMaps.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

// `Flag` is taken as the last column, so a column added after it has to be reflected here, or
// every row fails the size check.
constexpr int kMapColumns = static_cast<int>(TABPushBoxMap::Flag) + 1;

}  // namespace

void PushBoxManager::OnInit() {
    mTableOK = std::make_shared<const std::function<void()>>([this] { OnPushBoxMapTableOK(); });
    Tables().RegTabOKAction(TableDef::PUSHBOXMAP, mTableOK);
}

void PushBoxManager::OnPushBoxMapTableOK() {
    // Emptied first so that a repeated load does not enter each key twice.
    mAllIkeyList.clear();
    std::vector<std::string> names;
    Tables().ForAllTable(TableDef::PUSHBOXMAP, [&](int ikey, const TabRow& cells) {
        if (std::ssize(cells) != kMapColumns) return;
        mAllIkeyList.push_back(ikey);
        names.push_back(
            platform::ReplaceAll(CellToString(cells[static_cast<int>(TABPushBoxMap::SKey)]), kMapKeyPrefix, ""));
    });
    GameLog("地图数量：{}", mAllIkeyList.size());
    mMaxPuzzleID = -1;
    // The last visited row decides, so row order matters: "系统地图_120" gives 120. If its name leaves
    // no positive number, the count of maps is used instead.
    const std::optional<int> last = names.empty() ? std::nullopt : platform::ParseInt(names.back());
    mMaxPuzzleID = last && *last > 0 ? *last : static_cast<int>(mAllIkeyList.size());
}

int PushBoxManager::MapKeyOf(int puzzle) { return PuzzleMapKey(puzzle); }

int PushBoxManager::GetCurMapID() const { return MapKeyOf(API().GameEventMgr->CurEventPuzzleID()); }

std::shared_ptr<GameMap> PushBoxManager::TryGetData(int ikey) const {
    std::shared_ptr<GameMap> map = MakeTableMap(Tables(), ikey);
    if (!map) return nullptr;
    // The handler captures nothing and looks up the bus when it is called, so a map does not
    // depend on this manager's lifetime. An empty value is sent as a notification without an
    // argument.
    map->Notify = [](const char* key, const std::string& value) {
        if (value.empty()) {
            API().NotifyMgr->Notify(key);
        } else {
            API().NotifyMgr->Notify(key, value);
        }
    };
    return map;
}

int PushBoxManager::GetRandomMap() const {
    const int index = QZBase::QZRandom::NextInt(static_cast<int>(mAllIkeyList.size()));
    // With no maps loaded no index passes this test, and 0 stands for no map.
    if (index < 0 || index >= std::ssize(mAllIkeyList)) return 0;
    const int ikey = mAllIkeyList[static_cast<std::size_t>(index)];
    GameLog("选中解谜地图:{}", Tables().GetTableString(TableDef::PUSHBOXMAP, ikey, TABPushBoxMap::SKey));
    return ikey;
}

int PushBoxManager::GoldPriceOf(const std::string& sys) {
    const int key = QZBase::StringEx::ToInt(sys);
    // An unknown group costs 0, the same answer as a group without gold.
    if (!Tables().HasTab(TableDef::ITEMGROUP, key)) return 0;
    const int gold = QZBase::StringEx::ToInt("特殊物品_金币");
    int price = 0;
    for (const ItemGroupVO& entry : ItemGroupStaticInfo::Get(key).ItemList)
        if (entry.Kind == static_cast<int>(DEFBagKind::Item) && entry.ID == gold) price = entry.Count;
    return price;
}

PushBoxManager::Routine PushBoxManager::TryActivePushBoxHelperCount(std::weak_ptr<GameMap> weak,
                                                                    platform::Handler<bool> action) {
    // Locked only while this routine runs; the question box below captures the weak pointer.
    const std::shared_ptr<GameMap> map = weak.lock();
    if (!map) co_return;
    switch (map->TryActivateHelper()) {
        case HelperActivation::NotAllowed:
            API().SysMessage_Red(Lan::Str("该地图无法使用特工道具"));
            co_return;
        case HelperActivation::AlreadyActive:
            co_return;
        case HelperActivation::Activated:
            action(true);
            co_return;
        case HelperActivation::NeedsPurchase:
            // The one outcome that goes on to the question; the others have ended the routine by
            // now.
            break;
    }
    const std::string text = Lan::Marked("是否花费$Gold$金币购买特工？", "$Gold$", GoldPriceOf(kBuyHelperCost));
    API().SysMessageBox(text, Lan::Str("提示"),
                        {this,
                         [this, weak, action](int result) {
                             // Agreement leaves the answer to the purchase routine, so `action` is
                             // not called here as well. Any other result reports false at once.
                             if (result == 1) {
                                 API().StartRoutine(TryBuyPushBoxHelperCount(weak, action));
                             } else {
                                 action(false);
                             }
                         }},
                        Lan::Str("确定"), Lan::Str("取消"), true);
}

PushBoxManager::Routine PushBoxManager::TryBuyPushBoxHelperCount(std::weak_ptr<GameMap> weak,
                                                                 platform::Handler<bool> action) {
    bool bought = false;
    {
        // Counted while the charge is out, also when the routine is stopped before it answers.
        struct Pending {
            int& Count;
            explicit Pending(int& count) : Count(count) { ++Count; }
            ~Pending() { --Count; }
            // A copy would lower the count a second time when destroyed.
            Pending(const Pending&) = delete;
            Pending& operator=(const Pending&) = delete;
        } pending(mHelperPurchases);
        // `bought` lives in the routine's frame, which lasts across the wait, so the callback can
        // write to it.
        co_await API().MyUser->OnComCost(kBuyHelperCost, [&bought](bool ok) { bought = ok; });
    }
    // The counter's block has closed before this point, so `action` no longer finds this purchase
    // counted in `IsBuyingHelper`.
    const std::shared_ptr<GameMap> map = weak.lock();
    if (!map) co_return;
    // The agent is granted before `action` runs, so the listener already sees it on the map.
    if (bought) map->GrantBoughtHelper();
    action(bought);
}

}  // namespace QZ::Game
