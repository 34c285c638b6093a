// The records of the four blob columns. The comment on each gives its text form in a table's source,
// where a kind may be written as its name or its number.
#pragma once

#include <string>

#include "tables/codecs/BlobCodec.h"
#include "tables/store/GSDBFieldBytesVO.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

// start level,every so many levels,attribute,growth
class AttrGrowthVO : public GSDBFieldBytesVO {
public:
    bool ReadFromStream(QZBase::ByteReader& in) override;
    void WriteToStream(platform::Bytes& out) const override;
    std::string ShowLabel() const override;
    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(',', StartLevel, EachLevel, AttrType, AttrValue); }

    int StartLevel = 1;
    int EachLevel = 1;
    int AttrType = 0;
    int AttrValue = 0;
};

// skill effect: what a buff applies over time
class BuffDHOTEffect : public GSDBFieldBytesVO {
public:
    bool ReadFromStream(QZBase::ByteReader& in) override;
    void WriteToStream(platform::Bytes& out) const override;
    std::string ShowLabel() const override { return EffSys; }
    bool Init(const CellText& text);
    std::string MakeStr() const { return EffSys; }

    std::string EffSys;
};

// who:on what:on whom:chance:skill effect
class BuffTakeSkillEffect : public GSDBFieldBytesVO {
public:
    bool ReadFromStream(QZBase::ByteReader& in) override;
    void WriteToStream(platform::Bytes& out) const override;
    std::string ShowLabel() const override { return EffSys; }
    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', TriggerWho, Trigger, Target, RandomVal, EffSys); }

    AtkTriggerWho TriggerWho{};
    AtkTrigger Trigger{};
    AtkTriggerTarget Target{};
    int RandomVal = 0;  // out of 100000
    std::string EffSys;
};

// kind:key:probability[:min[:max]], as in a common drop list. Its bytes have no check byte.
struct DropTabDataVO {
    DropKind Kind{};
    std::string ItemSys;  // a row of the kind's table, or a drop group
    int MinCount = 0;
    int MaxCount = 0;
    int Probability = 0;  // out of 100000

    bool ReadFromStream(QZBase::ByteReader& in);
    void WriteToStream(platform::Bytes& out) const;
    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Kind, ItemSys, Probability, MinCount, MaxCount); }
};

using DropTabData = BlobListCodec<DropTabDataVO>;

}  // namespace QZ::Game
