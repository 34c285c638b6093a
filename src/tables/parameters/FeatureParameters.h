// Parameters that each configure one feature.
#pragma once

#include <any>
#include <array>
#include <string>
#include <vector>

#include "tables/declarations/Enums.h"
#include "tables/parameters/ParameterType.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

// clang-format off
TABLE_ENUM(MainViewEntranceType,
    Null = 0,
    单一关卡 = 1,          // goes to one chapter
    可选择关卡 = 2,        // offers a range of chapters
    单独界面事件类型 = 3,  // shows a kind of event on a card of its own
    打开界面 = 4)          // opens a screen

TABLE_ENUM(TreasureKindFlag,
    装备 = 0,  // equipment
    套装 = 1,  // suits
    战宠 = 2,  // battle pets
    神纹 = 3,  // runes
    配饰 = 4)  // accessories

TABLE_ENUM(ShoppingKind,
    通用商店 = 0,  // goods
    我要援助 = 1,  // companion draws
    月卡 = 4,      // month cards
    内容定制 = 5,  // custom content, which the shop skips
    每周礼包 = 6)  // weekly packs
// clang-format on

// type:label:x:y:target:first chapter:last chapter:event kind[:effect]
struct EntranceBtnVO {
    MainViewEntranceType EntranceType = MainViewEntranceType::Null;
    std::string ShowNameID;
    int PosX = 0;
    int PosY = 0;
    std::string SysName;
    int StartChapter = 0;
    int EndChapter = 0;
    GameEventKind GEKind{};  // 0 for a button that shows no event
    std::string Effect;

    bool Init(const CellText& text);
    std::string MakeStr() const;
};

using SqlTabParameterDataTypeMainViewEntrancebtn = RecordListParameter<EntranceBtnVO>;

// kind,title,group
struct TreasureTabVO {
    TreasureKindFlag TreasureKind = TreasureKindFlag::装备;
    std::string ShowName;
    std::string GroupKey;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(',', TreasureKind, ShowName, GroupKey); }
};

using SqlTabParamTreasureTab = RecordListParameter<TreasureTabVO, KeepEntries::Usable>;

// kind,title,key
struct ShoppingTabVO {
    ShoppingKind ShopKind = ShoppingKind::通用商店;
    std::string ShowName;
    std::string SysKey;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(',', ShopKind, ShowName, SysKey); }
};

using STabParamShoppingTab = RecordListParameter<ShoppingTabVO, KeepEntries::Usable>;

// The page of the companion draw.
class STabParamShopPrizeDraw : public ISqlTabParameterDataGUI {
public:
    // The fields in this order, separated by "|"; the last two may be left off.
    struct DataVO {
        std::string ImgBK;
        std::string Des;
        std::string DTStart;
        std::string DTEnd;
        std::string DropOne;
        std::string DropTen;
        std::string BigImgBK;
        std::string BigDes;

        bool Init(const CellText& text);
        std::string MakeStr() const;
    };
    using Value = DataVO;

    static DataVO AnalyzeData(const CellText& text) { return ReadRecord<DataVO>(text); }
    std::any ConvertValue(const CellText& data) const override { return AnalyzeData(data); }
};

// recharge row;page;icon
struct RechargeConfigVO {
    std::string RecSysName;
    std::string Icon;
    std::string JumpPage;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(';', RecSysName, JumpPage, Icon); }
};

using STPRechargeConfig = RecordListParameter<RechargeConfigVO>;

// The price of skipping a wait. Its value is the text itself, which a reader hands to `AnalyzeData`.
class STPItemToTime : public ISqlTabParameterDataGUI {
public:
    // kind:item:count:seconds. Kind 1 costs `CostCount` of the item for every `TimeSec` begun.
    struct Exchange {
        int Kind = 1;
        std::string SysName;
        int CostCount = 0;
        int TimeSec = 0;
    };
    using Value = std::string;

    static Exchange AnalyzeData(const CellText& text);
    std::any ConvertValue(const CellText& data) const override;
};

// The effects of the six battle positions, separated by "|" in the order left top to right bottom.
class STabParamDunPosEff : public ISqlTabParameterDataGUI {
public:
    // cooldown[,skill effect[,icon]]
    struct VO {
        int IntPos = 0;
        std::string Pos;
        int CD = 0;
        std::string EffSys;
        std::string Icon;

        bool Init(const CellText& text);
        std::string MakeStr() const { return JoinFields(',', CD, EffSys, Icon); }
    };
    using Value = std::vector<VO>;

    static Value AnalyzeData(const CellText& text);
    std::any ConvertValue(const CellText& data) const override { return AnalyzeData(data); }
};

// A list of slices, of which an empty text gives none.
template <CellRecord Slice>
class SliceListParameter : public RecordListParameter<Slice, KeepEntries::NotEmpty, WhenEmpty::NoValue> {
public:
    using DataSlice = Slice;

    static std::vector<Slice> DeserializeData(const CellText& text) { return SliceListParameter::AnalyzeData(text); }
    static std::string SerializeData(const std::vector<Slice>& list) { return JoinList(list); }
};

// card:limit:recovery limit: what a month card, given by name or number, adds to the stamina limits
struct StrengthAdderSlice {
    MonthCardKind RequiredMonthCardKind{};
    int LimitAdder = 0;
    int RecoverLimitAdder = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const;
};

using SqlTabParameterDataTypePhysicalStrengthAdderLimit = SliceListParameter<StrengthAdderSlice>;

// key:least life:greatest hit[:nine attribute bounds]: the bounds against which a server may check a fight
template <class KeyType, class Damage>
struct FightCheckSlice {
    KeyType Key{};
    int MinTotalHealth = 0;
    Damage MaxInjuryFromOneAttack = 0;
    std::array<int, 9> AttrBounds{};  // seven minimums, then two maximums

    bool Init(const CellText& text) {
        constexpr std::size_t kFirstBound = 3;
        const auto fields = text.Split(':');
        if (fields.size() < kFirstBound) return fields.Has(kFirstBound);
        *this = {fields[0].As<KeyType>(), fields[1].Int(), fields[2].As<Damage>()};
        if (fields.size() > kFirstBound && fields.Has(kFirstBound + AttrBounds.size())) {
            for (std::size_t i = 0; i < AttrBounds.size(); ++i) AttrBounds[i] = fields[kFirstBound + i].Int();
        }
        return true;
    }
    std::string MakeStr() const {
        std::string text = JoinFields(':', Key, MinTotalHealth, MaxInjuryFromOneAttack);
        for (const int bound : AttrBounds) text += ':' + FieldStr(bound);
        return text;
    }
};

// By the monster's system name; the hit is a fraction of its life.
using SqlTabParameterDataTypePVEEnemyCheckData = SliceListParameter<FightCheckSlice<std::string, float>>;
// By ladder group.
using SqlTabParameterDataTypeLadderPVECheckData = SliceListParameter<FightCheckSlice<int, int>>;

}  // namespace QZ::Game
