/*
 * Maps a type code from the parameter table to its display text and to the object that converts
 * its data. One constant array holds the whole mapping, and the lookups share Find, which decides
 * what counts as a known code. Nothing here changes at run time, so calls need no order and no
 * setup.
 */
#include "tables/parameters/TabParamDBTypeVO.h"

#include <algorithm>

#include "tables/parameters/EnhanceParameters.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/parameters/PlainParameters.h"
#include "tables/parameters/RecordParameters.h"

namespace QZ::Game {

namespace {

// One constant object per converter type. CurType is a reference, so what it refers to must live
// as long as the array; these have static storage and do.
template <class Type>
constexpr Type kInstance{};

// Find takes the first match, so a code repeated further down would never be reached. Codes must
// be spelled exactly as the data has them, mixed case included, as in "RechargeAward". The
// position of a line also sets its place in AllList.
constexpr TabParamDBTypeVO kTypes[] = {
    {"INT", "Int", kInstance<SqlTabParameterDataTypeInt>},
    {"STRING", "String", kInstance<SqlTabParameterDataTypeString>},
    {"FLOAT", "Float", kInstance<SqlTabParameterDataTypeFloat>},
    {"INTLIST", "IntList", kInstance<SqlTabParameterDataTypeIntList>},
    {"FLOATLIST", "FloatList", kInstance<SqlTabParameterDataTypeFloatList>},
    {"STRINGLIST", "StringList", kInstance<SqlTabParameterDataTypeStringList>},
    {"DUNGEONPOSEFF", "战斗位置效果", kInstance<STabParamDunPosEff>},
    {"HELPER_BASEENHANCE", "援助级别加成系数", kInstance<STabParamHelperBaseEnhance>},
    {"HELPER_APPENDENHANCE", "援助前缀级别加成系数", kInstance<STabParamHelperAppendEnhance>},
    {"HELPER_JINGLIANBASE", "援助精炼基数", kInstance<STabParamHelperJingLianBase>},
    {"LADDER_AWARD", "天梯赛奖励", kInstance<STabParamLadderAward>},
    {"SHOPPING_TAB", "商城界面标签", kInstance<STabParamShoppingTab>},
    {"SHOPPING_PRIZEDRAW", "我要界面抽卡定义", kInstance<STabParamShopPrizeDraw>},
    {"QUALITYDROP", "品质掉落几率", kInstance<SqlTabParameterDataTypeQualityDrop>},
    {"WORLDBOSS", "世界BOSS", kInstance<SqlTabParameterDataTypeWorldBoss>},
    {"RANKAWARD", "通用排名奖励", kInstance<SqlTabParameterDataTypeRankAward>},
    {"DMGDROP", "阶段伤害掉落", kInstance<SqlTabParameterDataTypeDmgAward>},
    {"POS2LIST", "二维坐标组", kInstance<SqlTabParameterDataTypePOS2List>},
    {"RechargeAward", "累计充值奖励", kInstance<SqlTabParameterDataTypeRechargeAward>},
    {"SYSNAME_PROBABILITY", "String概率", kInstance<SqlTabParameterDataTypeStringProbabilityList>},
    {"INT_PROBABILITY", "Int概率", kInstance<SqlTabParameterDataTypeIntProbabilityList>},
    {"PHYSICAL_STRENGTH_ADDER_LIMIT", "魔能上限增量数据", kInstance<SqlTabParameterDataTypePhysicalStrengthAdderLimit>},
    {"PVE_ENEMY_CHECK_DATA", "PVE敌人校验数据", kInstance<SqlTabParameterDataTypePVEEnemyCheckData>},
    {"LADDER_PVE_CHECK_DATA", "天梯玩家战斗校验数据", kInstance<SqlTabParameterDataTypeLadderPVECheckData>},
    {"TREASURE_TAB", "宝鉴界面标签", kInstance<SqlTabParamTreasureTab>},
    {"INT_ENHANCEPROBABILITY", "装备强化概率", kInstance<SqlTabParameterDataTypeEnhanceProbability>},
    {"MAINVIEWENTRANCEBTN", "主界面入口按钮", kInstance<SqlTabParameterDataTypeMainViewEntrancebtn>},
    {"ITEMCONVERTTOTIME", "物品兑换时间", kInstance<STPItemToTime>},
    {"RECHARGECONFIG", "充值跳转定义", kInstance<STPRechargeConfig>},
    {"INT_STRING", "IntStringList", kInstance<SqlTabParamIntString>},
};

}  // namespace

// A view of the constant array, valid for the whole run; nothing is copied.
std::span<const TabParamDBTypeVO> TabParamDBTypeVO::AllList() { return kTypes; }

const TabParamDBTypeVO* TabParamDBTypeVO::Find(std::string_view dbType) {
    // A linear search that compares the DBType member of each entry by content, so "int" does not
    // find "INT".
    const TabParamDBTypeVO* found = std::ranges::find(kTypes, dbType, &TabParamDBTypeVO::DBType);
    return found == std::end(kTypes) ? nullptr : found;
}

std::any TabParamDBTypeVO::GetAnalyzeParamValue(std::string_view dbType, std::string_view data) {
    const TabParamDBTypeVO* type = Find(dbType);
    // For a known code the entry's converter does the work. For an unknown one data is not looked
    // at and the result is an empty std::any, so test has_value() before a cast.
    return type ? type->CurType.ConvertValue(data) : std::any();
}

std::string TabParamDBTypeVO::GetParamTypeShow(std::string_view dbType) {
    const TabParamDBTypeVO* type = Find(dbType);
    // Builds a string of its own, so the result does not depend on the lifetime of dbType: "INT"
    // gives "Int", while an unlisted "FOO" comes back as "FOO".
    return std::string(type ? type->Show : dbType);
}

}  // namespace QZ::Game
