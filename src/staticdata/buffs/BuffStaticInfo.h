// A row of the buff table, and the arithmetic by which a buff adds to its bearer's attributes.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "staticdata/buffs/BuffFinalData.h"
#include "staticdata/cache/StaticInfo.h"
#include "tables/declarations/Enums.h"
#include "tables/values/TabBuffLevelEnhance.h"

namespace QZ::Game {

// kind,attribute,value
struct ActorBuffAttrVO {
    DefPercent AKind{};
    int Attr = 0;
    int Value = 0;

    // None for the empty text. From the first field that is no number on, all are 0.
    static std::optional<ActorBuffAttrVO> Get(std::string_view text);
};

struct BuffStaticInfo : StaticInfo<BuffStaticInfo> {
    static constexpr std::string_view kTable = TableDef::BUFF;
    explicit BuffStaticInfo(int id);

    // Adds `count` stacks of the buff at that level. The servers check the result, so the order of the steps is fixed.
    void AddCalc(BuffFinalData& sum, int level, bool clear, int count) const;
    // A fraction; negative well below an enhancement's start level.
    float GetAddEnhanceRate(int level, BUFFLevelEnhance type) const;
    bool HasAnyFlag(std::initializer_list<BUFFKind> kinds) const;
    bool HasAllFlag(std::initializer_list<BUFFKind> kinds) const;

    std::string SKey;
    int BuffID;
    int CoverGroup;  // 0: none
    int CoverLv;
    int Flag;           // `BUFFKind` flags
    int DHOTInterval;   // between two ticks over time; the largest integer for a buff that never ticks
    int ImmuneState;    // `DamageImmuneState` flags
    int AbnormalState;  // `ActorState` flags
    int MaxCount;       // of stacks
    BUFFType BuffType;
    std::vector<ActorBuffAttrVO> AttrList;
    std::vector<TabBuffLevelEnhance> LevelEnhanceList;
    std::string Icon;
    std::string Effect;
    bool IsShowIconOrEffect;
};

// A buff that is to be added.
struct BuffAddDB {
    int BuffID = 0;
    int Level = 0;

    bool operator==(const BuffAddDB&) const = default;

    static BuffAddDB Get(int buffId, int level) { return {buffId, level}; }
    // At any level.
    static bool IfBuffInList(std::span<const BuffAddDB> list, int buffId);
    static bool IfBuffInList(std::span<const BuffAddDB> list, std::string_view buffSys);
};

}  // namespace QZ::Game
