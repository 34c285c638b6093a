// The puzzle maps of table "pushboxmap": which rows are maps, the highest puzzle number, the row of the player's
// current puzzle, and a fresh map built from a row. It keeps no play state; the puzzle screen asks it for the
// current map each time it opens. The agent activation, which may ask the player to buy one, runs here too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/managers/BaseManager.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"
#include "puzzle/GameMap.h"
#include "tables/store/TableEvents.h"

namespace QZ::Game {

class PushBoxManager : public BaseManager {
public:
    using Routine = platform::Routine;

    static constexpr char kMapKeyPrefix[] = "系统地图_";
    static constexpr char kBuyHelperCost[] = "解谜事件_购买特工花费";
    static constexpr char kTipCost[] = "解谜事件_观看提示花费";
    static constexpr char kRollBackCost[] = "解谜事件_失败回退消耗";
    static constexpr char kGoldRateParameter[] = "解谜关卡_金币关卡_获取金币倍率";

    void OnInit();
    void OnPushBoxMapTableOK();

    // −1 until the table has loaded.
    int MaxPuzzleID() const { return mMaxPuzzleID; }
    const std::vector<int>& AllMapKeys() const { return mAllIkeyList; }
    // The row key of puzzle `puzzle`, and of the player's current one.
    static int MapKeyOf(int puzzle);
    int GetCurMapID() const;
    // A new map of that row, not yet reset, its notifications raised on the event bus; none without such a row.
    std::shared_ptr<GameMap> TryGetData(int ikey) const;
    int GetRandomMap() const;
    // The price in gold of an item group of the puzzle: its last gold entry, 0 without one.
    static int GoldPriceOf(const std::string& sys);

    // Activates an agent on `map`: a free use, or after the player agrees to buy one. `action` hears the outcome,
    // except when agents are not allowed (a red message) or one is still active. A map dropped meanwhile gets none.
    Routine TryActivePushBoxHelperCount(std::weak_ptr<GameMap> map, platform::Handler<bool> action);
    Routine TryBuyPushBoxHelperCount(std::weak_ptr<GameMap> map, platform::Handler<bool> action);
    // A bought agent's charge has been asked for and not yet answered.
    bool IsBuyingHelper() const { return mHelperPurchases > 0; }

private:
    TabLoadCallback mTableOK;
    std::vector<int> mAllIkeyList;
    int mMaxPuzzleID = -1;
    int mHelperPurchases = 0;
};

}  // namespace QZ::Game
