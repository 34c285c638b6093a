/*
 * Turns a companion's stored level, affixes, training and rune into attributes, buffs and display
 * rows. One helper sums everything but the rune; `CalcAttr` puts the rune on top, while
 * `CalcAttrDislodgeRune` and `MakeAttrShow` use that sum as it is. The sum is built in a local
 * `ItemAttrs` and only then added to the caller's, so her factors never touch what was there
 * before.
 */
#include "player/records/HelperItem.h"

#include "player/records/AttrRules.h"
#include "staticdata/buffs/BuffStaticInfo.h"
#include "staticdata/companions/HelperStaticInfo.h"
#include "staticdata/items/AffixStaticInfo.h"

namespace QZ::Game {
namespace {

ItemAttrs AttrsWithoutRune(const HelperItem& helper) {
    ItemAttrs own;
    own.AddGrowth(HelperStaticInfo::Get(helper.HelperID).BaseAttrSys, helper.GetGradeBaseEnhance());
    const float affixFactor = helper.GetGradeEnhance();
    for (const Affix& affix : helper.PresentAffixes())
        own.AddAffixValue(affix.AffixInfo().IntAttrType, affix.CalcAttrByGradeEnhance(affixFactor));
    own.ScaleAttackAndDefence(helper);
    // Unlike on equipment, it leaves magic attack and defence out. The servers do the same.
    own.ApplyFormless(ALLAttrDef::暴击);
    // Training comes last because it looks at the totals so far: run earlier, it would miss
    // attributes that only her affixes supply.
    helper.AddJingLianValueToAttr(own.Slots);
    return own;
}

}  // namespace

float HelperItem::GetGradeBaseEnhance() const { return AttrRules::CurveAt("援助级别加成系数", Level).value_or(1); }

float HelperItem::GetGradeEnhance() const {
    // The curve holds tenths, so 15 gives 1.5; a level without an entry gives the factor 1 itself,
    // not 0.1.
    const std::optional<float> tenths = AttrRules::CurveAt("援助前缀级别加成系数", Level);
    return tenths ? *tenths / 10 : 1;
}

void HelperItem::CalcAttr(ActorAttr& attr, ActorAttrEx* attrEx) const {
    ItemAttrs own = AttrsWithoutRune(*this);
    // Added after the training bonus, so training never raises what the rune gives.
    if (Rune) Rune->CalcAttr(own.Slots, &own.Extras);
    own.AddTo(attr, attrEx);
}

void HelperItem::CalcAttrDislodgeRune(ActorAttr& attr, ActorAttrEx* attrEx) const {
    AttrsWithoutRune(*this).AddTo(attr, attrEx);
}

void HelperItem::AddJingLianValueToAttr(ActorAttr& attr) const { AttrRules::AddRefine(attr, "援助精炼基数", AppendLv); }

void HelperItem::AddBuffToList(std::vector<BuffAddDB>& list) const {
    const std::string& buff = HelperStaticInfo::Get(HelperID).BuffSys;
    if (!buff.empty()) list.push_back({QZBase::StringEx::ToInt(buff), Level});
    AddAffixBuffToList(list);
    // The rune stores no level of its own, so its buffs take hers.
    if (Rune) Rune->AddBuffToList(list, Level);
}

std::vector<AttrShow> HelperItem::MakeAttrShow() const {
    const ItemAttrs own = AttrsWithoutRune(*this);
    std::vector<AttrShow> rows = AttrRules::MakeRows(own.Slots, own.Extras);
    for (const AttrShow& described : AttrRules::MakeDescriptionRows(*this))
        rows.push_back({described.AttrKind, 0, described.Des});
    return rows;
}

void HelperItem::Tags(QZBase::RecordTags& tag) {
    // The base's fields go through the same `tag`, so a new number here must be free in `AffixSet`
    // too.
    AffixSet::Tags(tag);
    tag(1, HelperID);
    tag(2, Quality);
    tag(3, AppendLv);
    tag(4, Grade);
    tag(5, Level);
    tag(6, Rune);
    tag(21, ReplaceInfo);
}

}  // namespace QZ::Game
