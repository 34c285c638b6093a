// The cells of adventure events and guide steps.
#pragma once

#include <string>

#include "platform/base/Math.h"
#include "tables/codecs/CellCodec.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

// model[:scale]
struct EventModelVO {
    std::string ModelName;
    float Scale = 1;

    bool Init(const CellText& text);
    std::string MakeStr() const { return Scale == 1 ? ModelName : JoinFields(':', ModelName, Scale); }
};

using GSDBGameEventModelShow = RecordCodec<EventModelVO, Normalise::Never>;

// label[,colour[,style]], where the colour is 0xRRGGBB or 0xAARRGGBB
struct EventBtnVO {
    std::string BtnShow;
    platform::Color BtnColor = platform::Color::FromBytes(243, 241, 215);
    GameEventBtnStyle BtnStyle = GameEventBtnStyle::通用样式;

    bool Init(const CellText& text);
    std::string MakeStr() const;
};

class GSDBGameEventBtnShow : public RecordCodec<EventBtnVO> {
public:
    using RecordCodec::RecordCodec;

    // An editor starts an empty cell in black, not in the colour that the game gives it.
    void BuildCatch() override;
};

struct EventMakerVO {
    std::string MakerSys;

    bool Init(const CellText& text);
    std::string MakeStr() const { return MakerSys; }
};

using GSDBGameEventMaker = ListCodec<EventMakerVO, KeepEntries::All>;

// kind:datum
struct EventShowConditionVO {
    GameEventShowCondition Kind = GameEventShowCondition::Null;
    std::string Data;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Kind, Data); }
};

using GSDBGameEventShowCondition = ListCodec<EventShowConditionVO, KeepEntries::All>;

// most resets|cost kind|item|count: the price of buying an event's daily count again
struct EventResetCostVO {
    int MaxResetTime = 0;
    GameEventResetCostKind CostKind = GameEventResetCostKind::Item;
    std::string SysName;
    int Count = 0;

    bool Init(const CellText& text);
    // Empty when no reset is allowed.
    std::string MakeStr() const;
};

class GSDBGameEventResetCost : public RecordCodec<EventResetCostVO, Normalise::Always> {
public:
    GSDBGameEventResetCost(std::string name, std::string show);
};

// No table has a column of this kind, and it has no grammar.
class GSDBGameEventOverCondition : public GSDBFieldString {
public:
    using GSDBFieldString::GSDBFieldString;

    GameEventOverCondition Type = GameEventOverCondition::击杀怪物;
    std::string Data;
};

// trigger:datum
struct GuideTriggerVO {
    NoviceGuideTrigger Trigger = NoviceGuideTrigger::完成引导;
    std::string Data;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Trigger, Data); }
};

using GSDBNoviceGuideTrigger = ListCodec<GuideTriggerVO>;

// kind:datum
struct GuideConditionVO {
    NoviceGuideCondition ConditionKind = NoviceGuideCondition::Null;
    std::string Data;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', ConditionKind, Data); }
};

using GSDBNoviceGuideCondition = ListCodec<GuideConditionVO>;

// kind|datum
struct GuideOverVO {
    NoviceGuideOverKind OverKind = NoviceGuideOverKind::点击屏幕任意位置;
    std::string Data;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields('|', OverKind, Data); }
};

using GSDBNoviceGuideOver = RecordCodec<GuideOverVO, Normalise::Always>;

}  // namespace QZ::Game
