/*
 * Reads and writes the cells of skill actions, effects and their display, damage terms and added
 * buffs. Where a cell may be written short, Init chooses the meaning by the number of fields, and
 * the matching MakeStr leaves out what Init can supply again. A damage formula is split at '+' by
 * its list codec, so GSDBDamageCell sees one term at a time.
 */
#include "tables/codecs/SkillCodecs.h"

#include "platform/base/Strings.h"

namespace QZ::Game {

bool SkillActionData::Init(const CellText& text) {
    const auto fields = text.Split(':');
    fields.Expect(1, 6);
    const int inPlace = fields[0].Int();
    fields[0].Expect(inPlace == 0 || inPlace == 1, "is neither 0 nor 1");
    // Only 1 sets the flag; another number is reported by the check above and then counts as 0.
    IsInSitu = inPlace == 1;
    ActionName = fields[1].Str();
    EffKind = fields[2].Enum<SkillEffectKind>();
    SkillEffect = fields[3].Str();
    DelayMSec = fields[4].Int();
    AudioName = fields[5].Str();
    // Missing fields do not fail the record; only an empty cell does.
    return !text.Empty();
}

std::string SkillActionData::MakeStr() const {
    const std::string text = JoinFields(':', IsInSitu ? 1 : 0, ActionName, EffKind, SkillEffect, DelayMSec);
    // Only the sound is left off when empty; the five fields before it are always written.
    return AudioName.empty() ? text : JoinFields(':', text, AudioName);
}

bool SkillEffectVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    fields.Expect(1, 2);
    const bool hasTarget = fields.size() >= 2;
    Target = hasTarget ? GSDBSkillEffect::StrToTarget(fields[0]) : SkillEffTarget::不改变技能目标;
    // With a target the effect is the second field, without one it is the first.
    EffectSysName = fields[hasTarget ? 1 : 0].Key("SqlTabSkillEff");
    return true;
}

std::string SkillEffectVO::MakeStr() const {
    // The default target is left out, so a cell that spelled it out is written back as the effect
    // alone.
    return Target == SkillEffTarget::不改变技能目标 ? EffectSysName : JoinFields(':', Target, EffectSysName);
}

bool SkillEffDesVO::Init(const CellText& text) {
    const auto fields = text.Split('|');
    *this = {fields[0].Str(), fields[1].Str()};
    // The members are already assigned here, so they change even when the result is false.
    return fields.Has(1, 2);
}

bool SkillEffShowVO::Init(const CellText& text) {
    const auto fields = text.Split('|');
    *this = {fields[0].Int(), fields[1].Str(), fields[2].Str(), fields[3].Int(), fields[4].Str()};
    return fields.Has(1, 5);
}

// Only a term with '*' has an attribute. "#A*1.5" gives the target's attribute A and Value 1.5,
// "A*1.5" the user's, and "250" a fixed IValue of 250.
bool GSDBDamageCell::Init(const CellText& text) {
    if (text.Empty()) return false;
    const bool ofTarget = text.Str().starts_with('#');
    const CellText term = text.From(ofTarget ? 1 : 0);
    const auto fields = term.Split('*');
    fields.Expect(1, 2);
    if (fields.size() >= 2) {
        Target = ofTarget ? DamageTarget::基于目标 : DamageTarget::基于自身;
        AttrType = fields[0].Enum<DamageCalcAttr>();
        Value = fields[1].Float();
    } else {
        Target = DamageTarget::固定数值;
        IValue = term.Int();
    }
    return true;
}

std::string GSDBDamageCell::MakeStr() const {
    // Fixed amounts have neither '#' nor attribute, so they must leave before the prefix is built.
    if (Target >= DamageTarget::固定数值) return GetValStr();
    return (Target == DamageTarget::基于目标 ? "#" : "") + JoinFields('*', AttrType, GetValStr());
}

// A fixed term yields IValue, any other its factor. Without its plus, 1e+20 becomes 1e20, which is
// the same number.
std::string GSDBDamageCell::GetValStr() const {
    if (Target >= DamageTarget::固定数值) return FieldStr(IValue);
    // The plus of an exponent would start the next term.
    return platform::ReplaceAll(FieldStr(Value), "+", "");
}

bool AddBuffVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(2)) return false;
    // The word "null" is kept as it stands and is not treated as a key of SqlTabBuff.
    const bool isNoBuff = fields[0].Str() == "null";
    *this = {isNoBuff ? fields[0].Str() : fields[0].OptionalKey("SqlTabBuff"), fields[1].Int(1)};
    return true;
}

}  // namespace QZ::Game
