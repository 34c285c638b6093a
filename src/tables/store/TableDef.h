// The loading of all tables, short ways to read them, and the game's shared constants and resource paths.
// The table names (`TableDef::ITEM`) come with the column enumerations.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/util/DateTime.h"
#include "tables/declarations/Columns.h"
#include "tables/declarations/Enums.h"
#include "tables/store/TabCell.h"

namespace QZ::Game::TableDef {

inline constexpr int GlobalEventTotalCount = 100000;
inline constexpr std::string_view BeginTaskSysName = "初始";
inline constexpr std::string_view EndTaskSysName = "空";
inline constexpr int MaxUserLevel = 200;
inline constexpr std::string_view defaultFrameIcon = "headframeicon:1000";
inline constexpr int MaxHelperLevel = 200;
inline constexpr int MaxHelperAppendLevel = 15;
inline constexpr int MaxPetLevel = 200;
inline constexpr float PetSpiritualAttrRate = 0.1f;
inline constexpr int UserPointPerLevel = 12;
inline constexpr int UserTripAddPoint = 3;
inline constexpr int MaxInUseSkillCount = 3;
inline constexpr int LadderChallengeCount = 12;
inline constexpr int DrawCardDayMaxCount = 9999;
inline constexpr int EquipBagNormalCount = 72;
inline constexpr int EquipBagMonthCardCount1 = 28;
inline constexpr int EquipBagMonthCardCount3 = 128;
inline constexpr int StarSoulNormalCount = 36;
inline constexpr int PetBagNormalCount = 72;
inline constexpr std::string_view DateTimeFormatStr = "yyyy-MM-dd HH:mm:ss";
inline constexpr int EventBossDayMaxCount = 10;
inline constexpr std::string_view WORLDKEY_EVENT = "EVENT_DUNGEON_WORLD";
inline constexpr std::string_view WORLDKEY_EVENTGROUPBOSS = "WORLDKEY_EVENTGROUPBOSS";
inline constexpr std::string_view WORLDKEY_LADDER = "LADDER_DUNGEON_WORLD";
inline constexpr std::string_view DownloadDirName = "download";
inline constexpr std::string_view UploadDirName = "update";

// What higher layers do once the tables are loaded, in this order. Each may be left out.
struct LoadSteps {
    std::function<void()> CreateShopItemCache;    // parameters still read as 0 or none here
    std::function<void()> RegisterRowChangePush;  // for `GameTableManager::OnNetTableChgNotify`
    std::function<void()> InitHelperSkillList;
};

// Registers and loads every table with `Tables()`, from the folder that `TableHost` names.
void LoadAllTable(const LoadSteps& steps = {});

// The same as on `Tables()`.
int GetTableInt(std::string_view tab, int ikey, TabColumn field);
bool GetTableIntAsBool(std::string_view tab, int ikey, TabColumn field);
std::string GetTableString(std::string_view tab, int ikey, TabColumn field);
std::optional<platform::Bytes> GetTableBytes(std::string_view tab, int ikey, TabColumn field);
std::optional<TabRow> GetAllTable(std::string_view tab, int ikey);

// The name of a class as the player sees it.
std::string GetWorkName(int work);
inline std::string GetWorkName(UserWork work) { return GetWorkName(static_cast<int>(work)); }

std::string GetSkeloUIPlayerPath(int work);
std::string GetSkeloRenderPlayerPath(int work);
std::string GetHelperSkeloPath(int helperId);
// The skeleton of a battle pet whose model is one, by the column `Model` of its row.
std::string GetSkeloPetPath(std::string_view model);
// Empty for a number that is no class.
std::string GetWorkModelPath(int work);

inline bool IsSameDay(QZBase::DateTime a, QZBase::DateTime b) { return a.Date() == b.Date(); }

}  // namespace QZ::Game::TableDef

namespace QZ::Game::TableComTipsDef {

std::string LockDoubleClick();

}  // namespace QZ::Game::TableComTipsDef
