/*
 * Defines the constructors of the table classes and creates one object of each class. The
 * constructors are generated by expanding AllTables.inc with macros that differ from those in
 * Columns.h and Declarations.h, so one list yields the column enumerations, the classes and their
 * bodies. The codec headers are needed here because the column declarations run as code in those
 * bodies.
 */
#include "tables/declarations/Declarations.h"

#include "tables/codecs/AmountCodecs.h"
#include "tables/codecs/AttributeCodecs.h"
#include "tables/codecs/BlobCodec.h"
#include "tables/codecs/BlobRecords.h"
#include "tables/codecs/DropCodecs.h"
#include "tables/codecs/DungeonCodecs.h"
#include "tables/codecs/EquipCodecs.h"
#include "tables/codecs/EventCodecs.h"
#include "tables/codecs/FeatureCodecs.h"
#include "tables/codecs/GenericCodecs.h"
#include "tables/codecs/GroupCodecs.h"
#include "tables/codecs/ItemCodecs.h"
#include "tables/codecs/PotencyCodecs.h"
#include "tables/codecs/ShopCodecs.h"
#include "tables/codecs/SkillCodecs.h"
#include "tables/codecs/StoryCodecs.h"
#include "tables/declarations/Columns.h"
#include "tables/declarations/Enums.h"
#include "tables/parameters/ParameterColumns.h"

namespace QZ::Game {

// Drops the member name and turns the rest of the entry into a statement. Columns.h keeps just the
// name, so statements and enumerators follow the same order.
#define COLUMN(Member, ...) __VA_ARGS__;
// The trailing arguments are the table's COLUMN entries, which become the constructor body; #Class
// passes the class name as a string.
#define TABLE(Class, Columns, Constant, name, file, ...) \
    Class::Class() : GameBaseTable(#Class, name, file) { __VA_ARGS__ }
#include "tables/declarations/AllTables.inc"

namespace {

// The comma fold runs from left to right, so the vector keeps the order of the template arguments.
// Pushing one by one is needed because a unique_ptr cannot be copied out of an initializer list.
template <class... Table>
std::vector<std::unique_ptr<GameBaseTable>> Make() {
    std::vector<std::unique_ptr<GameBaseTable>> tables;
    (tables.push_back(std::make_unique<Table>()), ...);
    return tables;
}

}  // namespace

// This list is kept by hand, apart from AllTables.inc: a table declared only there still compiles
// but is not created here. The order matters, as it is the loading order.
std::vector<std::unique_ptr<GameBaseTable>> MakeAllTables() {
    return Make<SqlTabNPC, SqlTabSkill, SqlTabSkillEff, SqlTabBuff, SqlTabAttrGrowth, SqlTabAttrTrans, SqlTabEquipAffix,
                SqlTabItem, SqlTabItemGroup, SqlTabEquip, SqlTabEquipAttrGroup, SqlTabDrop, SqlTabNPCMaker,
                SqlTabGameEvent, SqlTabChapter, SqlTabDungeon, SqlTabTask, SqlTabHelper, SqlTabLevelExp, SqlTabPushBox,
                SqlTabSuit, SqlTabFightPet, SqlTabParameter, SqlTabRune, SqlTabShopItem, SqlTabRecharge,
                SqlTabEquipAdvanced, SqlTabCombineRes, SqlTabNoviceGuide, SqlTabClnVersion, SqlTabAudio, SqlTabCountry,
                SqlTabAlchemyBox, SqlTabActivity, SqlTabStarSoul, SqlTabConstellation, SqlTabConstellationAttr,
                SqlTabCountryTrip, SqlTabOfflineTreasure, SqlTabPotency, SqlTabPotencyChart, SqlTabDynamicSuitEffect,
                SqlTabActivity_GrowthRoad>();
}

}  // namespace QZ::Game
