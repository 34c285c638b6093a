/*
 * Derives a piece's attributes, score, price, buffs and display rows from its stored fields and
 * its row in the equipment table. CalcAttr is the centre: it builds the piece's own attributes in
 * a local ItemAttrs and adds them to the caller's sums at the end. The score and the display rows
 * run it on fresh sums, so they describe this piece alone.
 */
#include "player/records/EquipItem.h"

#include <algorithm>

#include "platform/base/Numbers.h"
#include "player/records/AttrRules.h"
#include "player/records/UserPowerCalc.h"
#include "staticdata/buffs/BuffStaticInfo.h"
#include "staticdata/items/AffixStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

using A = ALLAttrDef;

// The extra attack or defence from which a piece answers to destiny glyphs.
constexpr int kDestinyPercent = 180;

int IntCell(int equipId, TabColumn column) { return TableDef::GetTableInt(TableDef::EQUIP, equipId, column); }

std::string TextCell(int equipId, TabColumn column) {
    return TableDef::GetTableString(TableDef::EQUIP, equipId, column);
}

// A factor of zero or below becomes 1, so an unusable parameter leaves the product unchanged
// instead of wiping it out.
float FactorOrOne(std::string_view parameter) {
    const float factor = Tables().GetParameter<float>(parameter);
    return factor > 0 ? factor : 1;
}

float DestinyFactor(const EquipItem& piece) {
    // The larger of the two extras decides, so 180 on attack is enough even with none on defence.
    const int percent = std::max(piece.GetExtureAttackPercent(), piece.GetExtureDefencePercent());
    return percent >= kDestinyPercent ? FactorOrOne("装备_天命_提升属性系数") : 1;
}

void AddAffixes(ItemAttrs& own, const EquipItem& piece, float destiny) {
    const float grade = AttrRules::CurveAt("装备_前缀档次加成系数", piece.Grade).value_or(1);
    for (const Affix& affix : piece.PresentAffixes()) {
        const int plain = affix.CalcAttrByGradeEnhance(grade);
        if (plain == 0) continue;
        const int kind = affix.AffixInfo().IntAttrType;
        // The range test relies on the five primary attributes standing together in ALLAttrDef,
        // from 力量 to 幸运. Only these gain from the destiny factor; other kinds keep their plain
        // value even when it is active.
        const bool isPrimary = kind >= A::力量 && kind <= A::幸运;
        own.AddAffixValue(kind, isPrimary ? affix.CalcAttrByGradeEnhance(destiny, grade) : plain);
    }
}

}  // namespace

EquipItem EquipItem::MakeClnEquip(int equipId) {
    EquipItem piece;
    piece.MakeByClient(equipId);
    return piece;
}

// Sets only these five fields. Sub-steps, affixes and flags keep what they had, so a clean preview
// needs a fresh piece, as MakeClnEquip supplies.
void EquipItem::MakeByClient(int equipId) {
    EquipID = equipId;
    Level = std::max(IntCell(equipId, TABEquip::Level), 1);
    AppendLv = IntCell(equipId, TABEquip::AppendLv);
    Grade = IntCell(equipId, TABEquip::GradLevel);
    Quality = IntCell(equipId, TABEquip::Quality);
}

void EquipItem::CloneFrom(const EquipItem& other) {
    *this = other;
    // Must follow the assignment, which brings the locks along with everything else; the other way
    // round they would come back.
    ReplaceAffix(other);
}

int EquipItem::GetPart() const { return IsValid() ? IntCell(EquipID, TABEquip::Parts) : -1; }

bool EquipItem::HasWuXing() const {
    return std::ranges::any_of(PresentAffixes(),
                               [](const Affix& affix) { return affix.AffixInfo().IntAttrType == A::无形的; });
}

void EquipItem::CalcAttr(ActorAttr& attr, ActorAttrEx* attrEx, bool isActive) const {
    // Kept apart from attr so that the scaling below touches this piece's values and not what the
    // caller has already summed from elsewhere.
    ItemAttrs own;
    own.AddGrowth(TextCell(EquipID, TABEquip::Attrgroup), AttrRules::CurveAt("装备_档次加成系数", Grade).value_or(1));
    AddAffixes(own, *this, isActive ? DestinyFactor(*this) : 1);
    own.ScaleAttackAndDefence(*this);
    own.ApplyFormless(A::魔防);
    // Refining comes after the scaling and the formless step, so it works on the slots as those
    // two leave them.
    AttrRules::AddRefine(own.Slots, "装备_精炼基数", AppendLv);
    own.AddTo(attr, attrEx);
}

int EquipItem::GetEquipScore() const {
    ActorAttr attr;
    CalcAttr(attr);
    const auto sum = [&](auto... kinds) { return (attr[kinds] + ...); };
    const auto real = [](int value) { return static_cast<float>(value); };

    // Hit counts twice, and the last quotient is a whole number, unlike in the price. Both are on purpose.
    float rest = real(sum(A::生命, A::魔法)) / 10 + real(sum(A::物攻, A::魔攻)) / 0.6f;
    // With the next line, 30 points of hit add 10 and then 15.
    rest += real(sum(A::命中)) / 3;
    rest += real(sum(A::命中, A::暴击)) * 0.5f;
    // Whole-number division: a sum of 8 gives 24 / 5 = 4, not 4.8.
    rest += real(sum(A::物防, A::魔防, A::闪避) * 3 / 5);
    return 10 * sum(A::力量, A::耐力, A::智力, A::敏捷, A::幸运) + platform::ToInt(rest);
}

int EquipItem::CalcSellPrice(int transKind) const {
    if (!IsValid()) return 0;
    const float basePrice = FactorOrOne("装备_价格系数") * static_cast<float>(IntCell(EquipID, TABEquip::Price));
    // A valid piece is worth at least 1, so a price of 0 means that there is no piece.
    return std::max(UserPowerCalc::CalcEquipPower(*this, transKind, basePrice), 1);
}

void EquipItem::AddBuffToList(std::vector<BuffAddDB>& list) const {
    const std::string buff = TextCell(EquipID, TABEquip::Buff);
    if (!buff.empty()) list.push_back({QZBase::StringEx::ToInt(buff), 1});
    AddAffixBuffToList(list);
}

std::vector<AttrShow> EquipItem::MakeAttrShow() const {
    ActorAttr attr;
    CalcAttr(attr);
    return AttrRules::MakeRows(attr);
}

std::vector<AttrShow> EquipItem::MakeAffixAttrShow(bool isActive) const {
    ActorAttr attr;
    ActorAttrEx attrEx;
    CalcAttr(attr, &attrEx, isActive);
    // Attribute rows come first, with the destiny bonus when isActive is set, and the affixes' own
    // descriptions are appended after them.
    std::vector<AttrShow> rows = AttrRules::MakeRows(attr, attrEx);
    std::ranges::move(AttrRules::MakeDescriptionRows(*this), std::back_inserter(rows));
    return rows;
}

// The numbers identify the fields in the stored record, so an existing one must keep its meaning.
// The base writes into the same record first, and a new number must not collide with one of its
// own.
void EquipItem::Tags(QZBase::RecordTags& tag) {
    AffixSet::Tags(tag);
    tag(1, EquipID);
    tag(2, Quality);
    tag(3, AppendLv);
    tag(4, Grade);
    tag(5, AttrStreng);
    tag(6, Suit);
    tag(7, Level);
    tag(21, SubQuality);
    tag(22, SubGrade);
    tag(23, AffixChgCount);
    tag(24, ReplaceData);
    tag(25, GetFlag);
    tag(26, LockFlag);
}

}  // namespace QZ::Game
