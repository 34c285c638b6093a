// The enumerations that occur inside structured cells. Those that fill a column are in declarations/Enums.h.
#pragma once

#include "tables/store/TableEnum.h"

namespace QZ::Game {

// clang-format off

// Goods

TABLE_ENUM(DropKind,
    Item = 1, Equip = 2, Helper = 3, Ride = 4, Pet = 5, StarSoul = 6, DropGroup = 101, ShopTab = 242, SuitTab = 243)

TABLE_ENUM(ItemInnerScriptDBKind, Null = 0, Item = 1, Equip = 2, Helper = 3, Pet = 5, DropTab = 241)

TABLE_ENUM(AlchemyBoxCostKind, Item = 1, Equip = 2, Pet = 5, DropTab = 241)

// Who hands out a piece of equipment or a companion in a preset state.
TABLE_ENUM(EquipCustomizedKind, Null = 0, Task = 1, Shop = 2, Email = 3, TolRec = 4)
using HelperCustomizedKind = EquipCustomizedKind;

TABLE_ENUM(MonthCardKind, Card1 = 1, Card2 = 2, Card3 = 3, ALL = 999)

// Attributes

TABLE_ENUM(DefPercent,
    固定值 = 1,  // a fixed amount
    百分比 = 2)  // a percentage

// Skills and buffs

TABLE_ENUM(DamageKind,
    Null = 0,
    致命一击 = 1,    // deadly strike
    损失魔法 = 2,    // mana loss
    物理伤害 = 3,    // physical damage
    魔法伤害 = 4,    // magic damage
    治疗 = 100,      // healing
    回蓝 = 101,      // mana recovery
    复活治疗 = 201,  // revival
    吸血 = 500,      // life steal
    吸蓝 = 501)      // mana steal

// What a term of a damage formula is based on.
TABLE_ENUM(DamageTarget,
    基于自身 = 0,  // an attribute of the skill's user
    基于目标 = 1,  // an attribute of the target
    固定数值 = 2)  // a fixed amount

// The attribute kinds (see `ALLAttrDef`) that a damage formula may name.
TABLE_ENUM(DamageCalcAttr,
    力量 = 1, 耐力 = 2, 智力 = 3, 敏捷 = 4, 幸运 = 5, 生命 = 6, 魔法 = 7, 物攻 = 8, 物防 = 9, 命中 = 10, 闪避 = 11,
    暴击 = 12, 攻速 = 13, 魔攻 = 14, 魔防 = 15, 物理受伤加成 = 18, 魔法受伤加成 = 19, 移动速度 = 20,
    抗晕 = 31, 抗冰 = 32, 抗毒 = 33, 抗封 = 34, 打击恢复 = 41, 伤害减免 = 42, 攻击加成 = 43, 魔法抵消 = 44,
    战斗触发_当前血量 = 1001, 战斗触发_当前魔法 = 1002, 战斗触发_伤害 = 1003)

TABLE_ENUM(SkillEffectKind,
    Null = 0,
    跟随_人物特效 = 1,    // follows the figure
    全屏特效 = 2,         // fills the screen
    指向性_人物特效 = 3,  // aimed from the figure
    不跟随_人物特效 = 4)  // stays where the figure was

TABLE_ENUM(SkillEffTarget,
    不改变技能目标 = 0,       // the skill's own targets
    单个友方_自身目标 = 101,  // the user
    单个友方_血量最低 = 102,  // the ally with the least life
    单个友方_血量最高 = 103,  // the ally with the most life
    单个友方_随机目标 = 104,  // a random ally
    多个友方_全部友方 = 201,  // all allies
    单个敌方_顺序选择 = 501,  // the next enemy in order
    单个敌方_血量最低 = 502,  // the enemy with the least life
    单个敌方_血量最高 = 503,  // the enemy with the most life
    单个敌方_随机目标 = 504,  // a random enemy
    多个敌方_全部敌方 = 601)  // all enemies

TABLE_ENUM(AtkTriggerWho,
    自身攻击 = 10000,    // the bearer attacks
    自身被攻击 = 20000,  // the bearer is attacked
    队友攻击 = 30000,    // an ally attacks
    队友被攻击 = 40000,  // an ally is attacked
    敌人攻击 = 50000,    // an enemy attacks
    敌人被攻击 = 60000)  // an enemy is attacked

TABLE_ENUM(AtkTrigger,
    攻击命中 = 1,    // a hit
    闪避 = 2,        // a dodge
    暴击 = 3,        // a critical hit
    命中未暴击 = 4,  // a hit that is not critical
    治疗 = 5,        // healing
    死亡 = 6)        // a death

TABLE_ENUM(AtkTriggerTarget,
    触发自身 = 1,    // the bearer
    触发攻击者 = 2,  // the attacker
    触发被击者 = 3)  // the one who is hit

TABLE_ENUM(BUFFLevelEnhance,
    Null = 0,
    属性增强 = 1,          // raises the attributes
    战斗触发概率增强 = 2)  // raises the chance of the triggers

// Events and the guide

TABLE_ENUM(GameEventBtnStyle,
    通用样式 = 0)  // the common style

TABLE_ENUM(GameEventResetCostKind, Item = 1, Gold = 1000, Diamond = 1001)

TABLE_ENUM(GameEventOverCondition,
    击杀怪物 = 0,  // kill the monsters
    开启宝箱 = 1)  // open the chest

TABLE_ENUM(GameEventShowCondition,
    Null = 0,
    等级不小于 = 1,       // level at least
    等级不大于 = 2,       // level at most
    体力不小于 = 3,       // stamina at least
    金币不小于 = 4,       // gold at least
    钻石不小于 = 5,       // diamonds at least
    体力不大于 = 6,       // stamina at most
    当前战力不小于 = 31,  // power at least
    当前战力不大于 = 32,  // power at most
    拥有月卡 = 36,        // holds a month card
    已经完成任务 = 51,    // task finished
    当前任务 = 52,        // current task
    未完成任务 = 53,      // task not finished
    不连续出现 = 61,      // not twice in a row
    已经加入帝国 = 70)    // has joined an empire

TABLE_ENUM(NoviceGuideTrigger,
    打开界面 = 1,  // a screen opens
    完成引导 = 2,  // a guide step is finished
    自定义 = 3,    // custom
    关闭界面 = 4)  // a screen closes

TABLE_ENUM(NoviceGuideCondition,
    Null = 0,
    完成任务 = 1,        // task finished
    达到等级 = 2,        // level reached
    界面元素可见 = 3,    // an element is visible
    需要显示的界面 = 4,  // a screen is shown
    上阵援助 = 11)       // a companion is in the formation

TABLE_ENUM(NoviceGuideOverKind,
    点击屏幕任意位置 = 1,  // tap anywhere
    打开界面 = 2,          // open a screen
    点击指定位置 = 3,      // tap the target
    左滑 = 4,              // swipe left
    右滑 = 5,              // swipe right
    上下滑动 = 6)          // swipe up or down

// clang-format on

}  // namespace QZ::Game
