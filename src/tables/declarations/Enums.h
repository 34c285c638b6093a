// The enumerations whose values the cells of the game tables hold.
#pragma once

#include "tables/store/TableEnum.h"

namespace QZ::Game {

// clang-format off

// Battle

// The player classes. Screens call 3 and 5 by other names: see `TableDef::GetWorkName`.
TABLE_ENUM(UserWork,
    全职业 = 0,  // all classes
    战士 = 1,    // warrior
    法师 = 2,    // mage
    牧师 = 3,    // priest
    刺客 = 4,    // assassin
    学士 = 5)    // scholar

TABLE_ENUM(SKILLTarget,
    自身释放 = 1,      // cast on self
    所有友方 = 2,      // all allies
    单个敌人 = 101,    // one enemy
    所有敌人 = 102,    // all enemies
    脚本选怪 = 350,    // targets chosen by script
    被动技能 = 400,    // passive skill
    三路塔技能 = 500)  // three-lane tower skill

// Flags.
TABLE_ENUM(ActorState,
    空状态 = 0,       // none
    死亡状态 = 1,     // dead
    封印状态 = 2,     // sealed
    沉默状态 = 4,     // silenced
    瘫痪状态 = 8,     // paralysed
    眩晕状态 = 16,    // stunned
    麻痹状态 = 32,    // numbed
    冰冻状态 = 64,    // frozen
    迟钝状态 = 128,   // slowed
    恐惧状态 = 256,   // feared
    中毒状态 = 512,   // poisoned
    流血状态 = 1024)  // bleeding

// Flags: the damage rules that an effect ignores.
TABLE_ENUM(DamageAccept,
    空状态 = 0,         // none
    不可免疫 = 1,       // ignores immunities
    不可闪避 = 2,       // no dodge
    不可抵消 = 4,       // no offsetting
    不可暴击 = 8,       // no critical
    不可加深 = 16,      // no deepening
    不可浮动 = 32,      // no random spread
    不可触发效果 = 64,  // triggers no effects
    不可PVP衰减 = 128,  // no player-versus-player reduction
    不可吸收 = 256,     // no absorption
    必定暴击 = 512)     // always critical

// Flags.
TABLE_ENUM(BUFFKind,
    空状态 = 0,       // none
    不能驱散 = 1,     // cannot be dispelled
    同组唯一 = 2,     // unique in its group
    减益BUFF = 4,     // harmful
    隐藏BUFF = 8,     // hidden
    死亡删除 = 16,    // removed on death
    下线删除 = 32,    // removed on logging out
    触发后删除 = 64)  // removed after triggering

// Flags.
TABLE_ENUM(DamageImmuneState,
    空状态 = 0,          // none
    单体攻击免疫 = 1,    // single-target attacks
    群体攻击免疫 = 2,    // area attacks
    持续性伤害免疫 = 4,  // damage over time
    异常状态免疫 = 8,    // abnormal states
    物理攻击免疫 = 16,   // physical attacks
    魔法攻击免疫 = 32,   // magic attacks
    致命一击免疫 = 64)   // critical strikes

TABLE_ENUM(BUFFType,
    通用战斗Buff = 0,      // ordinary battle buff
    非战斗属性Buff = 100)  // non-battle attribute buff

TABLE_ENUM(NPCMakerNPCOrder, InOrder = 0, Random = 1)

TABLE_ENUM(MakerType, NPC = 1, NPCGroup = 2, PPlayer = 3)

TABLE_ENUM(GameDungeonType,
    单人副本 = 0,    // single-player dungeon
    多人副本 = 1,    // multi-player dungeon
    PVP副本 = 1001)  // player-versus-player dungeon

TABLE_ENUM(GameDungeonComplete, KillAll = 0, KillNPC = 1, SurvivalByTime = 2)

// Items, equipment and companions

TABLE_ENUM(ItemQuality,
    Null = 0,
    白色 = 1,  // white
    绿色 = 2,  // green
    蓝色 = 3,  // blue
    金色 = 4,  // gold
    橙色 = 5,  // orange
    紫色 = 6)  // purple

TABLE_ENUM(ItemInnerKind,
    通用物品 = 0,      // general item
    符文 = 1,          // rune
    镶嵌宝石 = 2,      // inset gem
    援助信物 = 3,      // companion token
    福袋 = 4,          // lucky bag
    命纹 = 5,          // life pattern
    动态套装宝石 = 6)  // dynamic suit gem

TABLE_ENUM(EquipParts,
    衣服 = 1,   // clothes
    头盔 = 2,   // helmet
    护肩 = 3,   // shoulder guards
    腰带 = 4,   // belt
    护腿 = 5,   // leg guards
    护臂 = 6,   // arm guards
    手套 = 7,   // gloves
    鞋子 = 8,   // shoes
    背饰 = 9,   // back ornament
    项链 = 10,  // necklace
    戒指 = 11,  // ring
    耳环 = 12,  // earring
    武器 = 13,  // weapon
    时装 = 14,  // outfit
    金佩 = 18,  // gold pendant
    银佩 = 19)  // silver pendant

TABLE_ENUM(EquipAdvancedTreeType,
    坐骑 = 1,       // mount
    翅膀 = 2,       // wings
    时装 = 3,       // outfit
    时装武器 = 4,   // outfit weapon
    HeadFrama = 5)  // head frame

// Flags.
TABLE_ENUM(EquipAffixFlag,
    空状态 = 0,        // none
    不受档次影响 = 1,  // not scaled by grade
    不受强化影响 = 2)  // not scaled by enhancement

TABLE_ENUM(AffixKind,
    装备前缀 = 1,  // prefix
    装备后缀 = 2)  // suffix

// The attributes that an affix may raise.
TABLE_ENUM(DefHelperAttr,
    力量 = 1,            // strength
    耐力 = 2,            // stamina
    智力 = 3,            // intelligence
    敏捷 = 4,            // agility
    幸运 = 5,            // luck
    生命 = 6,            // life
    魔法 = 7,            // mana
    物攻 = 8,            // physical attack
    物防 = 9,            // physical defence
    命中 = 10,           // hit
    闪避 = 11,           // dodge
    暴击 = 12,           // critical
    攻速 = 13,           // attack speed
    魔攻 = 14,           // magic attack
    魔防 = 15,           // magic defence
    物理受伤加成 = 18,   // physical damage taken
    魔法受伤加成 = 19,   // magic damage taken
    移动速度 = 20,       // movement speed
    抗晕 = 31,           // stun resistance
    抗冰 = 32,           // freeze resistance
    抗毒 = 33,           // poison resistance
    抗封 = 34,           // seal resistance
    打击恢复 = 41,       // recovery on hit
    伤害减免 = 42,       // damage reduction
    攻击加成 = 43,       // attack bonus
    魔法抵消 = 44,       // magic offset
    吸血 = 101,          // life steal
    吸蓝 = 102,          // mana steal
    反伤 = 103,          // damage reflection
    状态 = 104,          // state
    装攻百分比 = 105,    // equipment attack percentage
    装防百分比 = 106,    // equipment defence percentage
    寻宝值 = 107,        // treasure-hunt value
    无形的 = 108,        // intangible
    无极属性 = 109,      // boundless attribute
    体力恢复速度 = 110,  // stamina recovery speed
    特定寻宝值 = 111)    // specific treasure-hunt value

// The attributes that a rune may raise.
TABLE_ENUM(RuneAttr,
    力量 = 1,            // strength
    耐力 = 2,            // stamina
    智力 = 3,            // intelligence
    敏捷 = 4,            // agility
    幸运 = 5,            // luck
    生命 = 6,            // life
    魔法 = 7,            // mana
    物攻 = 8,            // physical attack
    物防 = 9,            // physical defence
    命中 = 10,           // hit
    闪避 = 11,           // dodge
    暴击 = 12,           // critical
    攻速 = 13,           // attack speed
    魔攻 = 14,           // magic attack
    魔防 = 15,           // magic defence
    物理受伤加成 = 18,   // physical damage taken
    魔法受伤加成 = 19,   // magic damage taken
    移动速度 = 20,       // movement speed
    抗晕 = 31,           // stun resistance
    抗冰 = 32,           // freeze resistance
    抗毒 = 33,           // poison resistance
    抗封 = 34,           // seal resistance
    打击恢复 = 41,       // recovery on hit
    伤害减免 = 42,       // damage reduction
    攻击加成 = 43,       // attack bonus
    魔法抵消 = 44,       // magic offset
    寻宝值 = 107,        // treasure-hunt value
    体力恢复速度 = 110,  // stamina recovery speed
    危险度 = 201)        // danger

// The view of a figure for which a model part is drawn.
TABLE_ENUM(RoleSkeloType,
    Null = 0,
    正面身体 = 1,  // body seen from the front
    侧面身体 = 2,  // body seen from the side
    正面武器 = 3,  // weapon seen from the front
    侧面武器 = 4,  // weapon seen from the side
    武器特效 = 5)  // weapon effect

TABLE_ENUM(HelperParts,
    勇者 = 1,   // hero
    魔女 = 2,   // witch
    射手 = 3,   // archer
    神官 = 4,   // priestess
    教师 = 5,   // teacher
    侠盗 = 6,   // rogue
    刺客 = 7,   // assassin
    学者 = 8,   // scholar
    女仆 = 9,   // maid
    护士 = 10,  // nurse
    富商 = 11,  // merchant
    学生 = 12,  // student
    舞姬 = 13,  // dancer
    军警 = 14,  // soldier
    技师 = 15,  // mechanic
    厨师 = 16)  // cook

TABLE_ENUM(SuitShowKind, EquipSuit = 0, HelperSuit = 1)

TABLE_ENUM(StarSoulType,
    英雄 = 0,   // hero
    智慧 = 1,   // wisdom
    和平 = 2,   // peace
    温暖 = 3,   // warmth
    活力 = 4,   // vitality
    矫健 = 5,   // vigour
    细腻 = 6,   // finesse
    幸运 = 7,   // luck
    激情 = 8,   // passion
    伶俐 = 9,   // cleverness
    热忱 = 10,  // zeal
    混沌 = 11)  // chaos

// Flags.
TABLE_ENUM(AlchemyBoxKindFlag,
    Null = 0,
    隐藏公式 = 1,    // hidden formula
    未开放公式 = 2)  // formula not yet open

TABLE_ENUM(AlchemyBoxScript,
    通用炼金合成公式 = 0,  // general alchemy synthesis
    装备随机属性 = 1)      // random equipment attributes

// Flags.
TABLE_ENUM(DropTableFlag,
    Null = 0,
    不受寻宝值影响 = 1)  // not affected by the treasure-hunt value

// Events, tasks, the guide and the puzzle

TABLE_ENUM(GameEventKind,
    怪物 = 1,        // monster
    解谜 = 2,        // puzzle
    BOSS = 3,
    三选一 = 4,      // pick one of three
    宝箱 = 5,        // chest
    高级三选一 = 6,  // advanced pick one of three
    爬塔 = 7,        // tower
    黑市商人 = 8,    // black market trader
    PVP3V3 = 9,      // three-against-three
    对话 = 10)       // dialogue

// Flags.
TABLE_ENUM(GameEventCtlFlag, Null = 0, SkipAwardShow = 1)

TABLE_ENUM(TaskKind, MainStory = 0)

TABLE_ENUM(TaskConditionType,
    击杀怪物 = 1,      // kill monsters
    完成事件 = 2,      // finish an event
    需求物品 = 3,      // hand in items
    完成事件类型 = 4,  // finish events of a kind
    玩家等级 = 5,      // player level
    拥有物品 = 6,      // hold items
    拥有装备 = 7,      // hold equipment
    拥有战宠 = 8,      // hold a battle pet
    拥有援助 = 9)      // hold a companion

TABLE_ENUM(NoviceGuideKind,
    新手引导 = 0,  // guide step
    新手提示 = 1,  // hint
    操作引导 = 2,  // operation guide
    文本提示 = 3)  // text tip

TABLE_ENUM(NoviceGuideSkipKind,
    操作后完成引导 = 0,    // finished after the player's operation
    触发后即完成引导 = 1)  // finished on being triggered

// Flags.
TABLE_ENUM(MapKind, Null = 0, Guide = 1, Gold = 2)

TABLE_ENUM(ResCombineType,
    场景组合资源 = 1)  // scene resource combination

// Currencies, the shop and activities

TABLE_ENUM(CurrencyType,
    Null = 0, Gold = 1, Diamonds = 2, Physical = 3, HelperFragment = 11, LadderMedal = 12, SweepTicket = 13)

TABLE_ENUM(ShopCurrency,
    金币 = 1,       // gold
    钻石 = 2,       // diamonds
    留念水晶 = 11,  // souvenir crystals
    挑战勋章 = 12,  // challenge medals
    充值 = 100)     // recharge

TABLE_ENUM(ShopItemKind, Item = 1, Equip = 2, Helper = 3, Pet = 5, DropTab = 241, RechargeTab = 244)

TABLE_ENUM(ShopShowLimit, Null = 0, MinLevel = 1, MaxLevel = 2, DayOfWeek = 3, DayOfMonth = 4, Month = 5)

TABLE_ENUM(ActivityTextAlignment,
    居左对齐 = 0,  // left
    居右对齐 = 1,  // right
    居中对齐 = 2)  // centred

TABLE_ENUM(GrowthRoadTaskType,
    RoleLevel = 1, RoleFightPower = 2, HelperLevel = 3, HelperGetTimes = 4, HelperWenShenTimes = 5,
    EquipJingLianLevel = 6, EquipTiPingTimes = 7, EquipXiLianTimes = 8, PetLevel = 9, PetTiLingTimes = 10,
    PveMonster = 11, PveEvent = 12, PveEventType = 13, PVPTimes = 14, WorldBossTimes = 15, TowerLevel = 16)

// clang-format on

}  // namespace QZ::Game
