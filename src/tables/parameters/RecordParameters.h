// Parameters that list small records: weighted choices, positions and awards.
// An entry with too few fields stays in its list, with the record's defaults.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tables/parameters/ParameterType.h"
#include "tables/values/DropResult.h"
#include "tables/values/GoodsVO.h"

namespace QZ::Game {

// weight:value
struct IntProbabilityVO {
    int Probability = 0;
    int Value = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Probability, Value); }
};

using SqlTabParameterDataTypeIntProbabilityList = RecordListParameter<IntProbabilityVO>;

// weight:system name
struct StringProbabilityVO {
    int Probability = 0;
    std::string System;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Probability, System); }
};

using SqlTabParameterDataTypeStringProbabilityList = RecordListParameter<StringProbabilityVO>;

// number:text
struct IntStringVO {
    int Value = 0;
    std::string StrValue;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Value, StrValue); }
};

using SqlTabParamIntString = RecordListParameter<IntStringVO>;

// x:y
struct MapPosVO {
    int MapX = 0;
    int MapY = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', MapX, MapY); }
};

using SqlTabParameterDataTypePOS2List = RecordListParameter<MapPosVO>;

// first rank:last rank:item group
struct RankAwardVO {
    int Min = 0;
    int Max = 0;
    std::string ItemGroupSys;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Min, Max, ItemGroupSys); }
};

using SqlTabParameterDataTypeRankAward = RecordListParameter<RankAwardVO>;

// damage:award
struct DmgAwardVO {
    int Dmg = 0;
    std::string AwardSys;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Dmg, AwardSys); }
};

using SqlTabParameterDataTypeDmgAward = RecordListParameter<DmgAwardVO>;

// weight:event:monster:life:rank awards:damage awards, of which the last two name other parameters
struct WorldBossVO {
    int Weight = 0;
    std::string EventID;
    std::string NPCID;
    std::int64_t TolHP = 0;
    std::string RankAward;
    std::string DmgAward;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Weight, EventID, NPCID, TolHP, RankAward, DmgAward); }
};

using SqlTabParameterDataTypeWorldBoss = RecordListParameter<WorldBossVO>;

// key:needed:shown from:item group:background:icon[:hours[:shown item group]]
struct RechargeAwardVO {
    int GiftKey = 0;
    int TolRec = 0;      // the accumulated amount that the gift needs
    int ShowTolRec = 0;  // below this amount the gift is not listed
    int LimitHour = 0;
    std::string ItemGroupSys;
    std::string BackGround;
    std::string IconName;
    std::string ShowItemGroupSys;

    bool Init(const CellText& text);
    std::string MakeStr() const;
};

using SqlTabParameterDataTypeRechargeAward = RecordListParameter<RechargeAwardVO>;

// first rank:last rank:goods:goods:...
struct LadderAward {
    int RankMin = 0;
    int RankMax = 0;
    std::vector<GoodsVO> Items;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', RankMin, RankMax, JoinList(Items, ':')); }
    std::vector<DropResult> MakeDropList() const;
};

using STabParamLadderAward = RecordListParameter<LadderAward>;

}  // namespace QZ::Game
