// The text cells of skills, skill effects and buffs. The two blob cells of a buff are in BlobRecords.h.
#pragma once

#include <string>

#include "tables/codecs/CellCodec.h"
#include "tables/codecs/GenericCodecs.h"
#include "tables/values/CellEnums.h"
#include "tables/values/TabBuffLevelEnhance.h"

namespace QZ::Game {

// in place:action:effect kind:effect:delay:sound, of which the last ones may be left off
struct SkillActionData {
    bool IsInSitu = false;  // otherwise the attacker moves to the first target
    std::string ActionName;
    SkillEffectKind EffKind = SkillEffectKind::Null;
    std::string SkillEffect;
    int DelayMSec = 0;
    std::string AudioName;

    bool Init(const CellText& text);
    std::string MakeStr() const;
};

class GSDBSkillActionPlay : public RecordCodec<SkillActionData, Normalise::Never> {
public:
    using Data = SkillActionData;
    using RecordCodec::RecordCodec;

    static Data Analyze(const CellText& text) { return AnalyzeStr(text); }
};

// [target:]skill effect
struct SkillEffectVO {
    SkillEffTarget Target = SkillEffTarget::不改变技能目标;
    std::string EffectSysName;

    bool Init(const CellText& text);
    std::string MakeStr() const;
};

class GSDBSkillEffect : public ListCodec<SkillEffectVO, KeepEntries::All, Normalise::Never> {
public:
    using ListCodec::ListCodec;

    static SkillEffTarget StrToTarget(const CellText& text) { return text.Enum<SkillEffTarget>(); }
};

// icon[|description key]
struct SkillEffDesVO {
    std::string Icon;
    std::string DesID;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields('|', Icon, DesID); }
};

class GSDBSkillEffDes : public RecordCodec<SkillEffDesVO, Normalise::Always> {
public:
    using RecordCodec::RecordCodec;

    static VO AnalyzeSkillEffShow(const CellText& text) { return AnalyzeStr(text); }
};

// effect delay|effect|the targets' action|damage delay|sound, of which the last ones may be left off
struct SkillEffShowVO {
    int EffDelay = 0;  // milliseconds
    std::string Effect;
    std::string Action;
    int DmgDelay = 0;  // milliseconds
    std::string AudioName;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields('|', EffDelay, Effect, Action, DmgDelay, AudioName); }
};

class GSDBSkillEffShow : public RecordCodec<SkillEffShowVO, Normalise::Always> {
public:
    using RecordCodec::RecordCodec;

    static VO AnalyzeSkillEffShow(const CellText& text) { return AnalyzeStr(text); }
};

using GSDBSkillEffDamageKind = GSDBFieldSingleEnum<DamageKind>;

// One term of a damage formula: attribute*factor of the user, #attribute*factor of the target, or a fixed amount.
struct GSDBDamageCell {
    DamageTarget Target = DamageTarget::基于自身;
    DamageCalcAttr AttrType{};
    float Value = 0;
    int IValue = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const;
    std::string GetValStr() const;
};

using GSDBFieldDamageCalc = KeepingNull<ListCodec<GSDBDamageCell, KeepEntries::Usable, Normalise::Never, '+'>>;

// buff:weight, where the buff "null" stands for none
struct AddBuffVO {
    std::string BuffSys;
    int Weight = 1;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', BuffSys, Weight); }
};

using GSDBSkillEffAddBuff = ListCodec<AddBuffVO>;

using GSDBBuffLevelEnhance = ListCodec<TabBuffLevelEnhance>;

}  // namespace QZ::Game
