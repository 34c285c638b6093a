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
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

constexpr int kMapColumns = static_cast<int>(TABPushBoxMap::Flag) + 1;

int IntAt(const TabRow& row, TABPushBoxMap column) { return CellToInt(row[static_cast<std::size_t>(column)]); }
std::string TextAt(const TabRow& row, TABPushBoxMap column) {
    return CellToString(row[static_cast<std::size_t>(column)]);
}

// A size that a board can show; anything else keeps the default.
bool IsBoardSize(int size) { return size >= 1 && size <= 64; }

}  // namespace

void PushBoxManager::OnInit() {
    mTableOK = std::make_shared<const std::function<void()>>([this] { OnPushBoxMapTableOK(); });
    Tables().RegTabOKAction(TableDef::PUSHBOXMAP, mTableOK);
}

void PushBoxManager::OnPushBoxMapTableOK() {
    mAllIkeyList.clear();
    std::vector<std::string> names;
    Tables().ForAllTable(TableDef::PUSHBOXMAP, [&](int ikey, const TabRow& cells) {
        if (std::ssize(cells) != kMapColumns) return;
        mAllIkeyList.push_back(ikey);
        names.push_back(platform::ReplaceAll(TextAt(cells, TABPushBoxMap::SKey), kMapKeyPrefix, ""));
    });
    GameLog("地图数量：{}", mAllIkeyList.size());
    mMaxPuzzleID = -1;
    const std::optional<int> last = names.empty() ? std::nullopt : platform::ParseInt(names.back());
    mMaxPuzzleID = last && *last > 0 ? *last : static_cast<int>(mAllIkeyList.size());
}

int PushBoxManager::MapKeyOf(int puzzle) { return QZBase::StringEx::ToInt(kMapKeyPrefix + std::to_string(puzzle)); }

int PushBoxManager::GetCurMapID() const { return MapKeyOf(API().GameEventMgr->CurEventPuzzleID()); }

std::shared_ptr<GameMap> PushBoxManager::TryGetData(int ikey) const {
    if (ikey == 0) return nullptr;
    const std::optional<TabRow> row = Tables().GetAllTable(TableDef::PUSHBOXMAP, ikey);
    if (!row || std::ssize(*row) != kMapColumns) return nullptr;
    auto map = std::make_shared<GameMap>();
    map->SetMapName(TextAt(*row, TABPushBoxMap::ShowName));
    map->SetMapID(IntAt(*row, TABPushBoxMap::IKey));
    map->IconSize = GameMap::kTableIconSize;
    if (const int w = IntAt(*row, TABPushBoxMap::SizeW); IsBoardSize(w)) map->MapSizeW = w;
    if (const int h = IntAt(*row, TABPushBoxMap::SizeH); IsBoardSize(h)) map->MapSizeH = h;
    map->Style = TextAt(*row, TABPushBoxMap::MapStyle);
    map->Step = IntAt(*row, TABPushBoxMap::Step);
    map->MapTime = IntAt(*row, TABPushBoxMap::Sec);
    map->Kind = IntAt(*row, TABPushBoxMap::Kind);
    map->SetFlag(TextAt(*row, TABPushBoxMap::Flag));
    map->BuildEmptyMapData(map->MapSizeW, map->MapSizeH);
    map->ReadMapText(TextAt(*row, TABPushBoxMap::MapData));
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
    if (index < 0 || index >= std::ssize(mAllIkeyList)) return 0;
    const int ikey = mAllIkeyList[static_cast<std::size_t>(index)];
    GameLog("选中解谜地图:{}", Tables().GetTableString(TableDef::PUSHBOXMAP, ikey, TABPushBoxMap::SKey));
    return ikey;
}

int PushBoxManager::GoldPriceOf(const std::string& sys) {
    const int key = QZBase::StringEx::ToInt(sys);
    if (!Tables().HasTab(TableDef::ITEMGROUP, key)) return 0;
    const int gold = QZBase::StringEx::ToInt("特殊物品_金币");
    int price = 0;
    for (const ItemGroupVO& entry : ItemGroupStaticInfo::Get(key).ItemList)
        if (entry.Kind == static_cast<int>(DEFBagKind::Item) && entry.ID == gold) price = entry.Count;
    return price;
}

PushBoxManager::Routine PushBoxManager::TryActivePushBoxHelperCount(std::weak_ptr<GameMap> weak,
                                                                    platform::Handler<bool> action) {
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
            break;
    }
    const std::string text = platform::ReplaceAll(Lan::Str("是否花费$Gold$金币购买特工？"), "$Gold$",
                                                  std::to_string(GoldPriceOf(kBuyHelperCost)));
    API().SysMessageBox(text, Lan::Str("提示"),
                        {this,
                         [this, weak, action](int result) {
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
    co_await API().MyUser->OnComCost(kBuyHelperCost, [&bought](bool ok) { bought = ok; });
    const std::shared_ptr<GameMap> map = weak.lock();
    if (!map) co_return;
    if (bought) map->GrantBoughtHelper();
    action(bought);
}

}  // namespace QZ::Game
