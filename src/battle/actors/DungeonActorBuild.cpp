// The builds that the fighter kinds share: normal attacks, monster equipment and the capped attributes.
#include <array>

#include "battle/BattleScene.h"
#include "battle/actors/DungeonActor.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "player/records/EquipItem.h"
#include "player/records/UserAttrSuitCalc.h"
#include "player/records/UserHelperEquipList.h"
#include "player/records/UserPotencyData.h"
#include "player/records/UserStarSoulEquipList.h"
#include "staticdata/attributes/AttrGrowthStaticInfo.h"
#include "staticdata/attributes/AttrTransStaticInfo.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

namespace {

using QZBase::StringEx::ToInt;

// Players use this by index, work 1 being the first entry, and the words also end the skill keys.
// Reordering or rewording changes which attacks get added.
constexpr std::array<std::string_view, 5> kClassWords{"战士", "法师", "牧师", "刺客", "学士"};

// Adds one attack for each class word found in SKey, so a text with two of the words gives two
// attacks and one with none of them gives no attack. An empty text gets the common attack instead.
void AddAttacksByWords(DungeonActor& actor, int growthkind, std::string_view prefix) {
    const std::string& text = AttrGrowthStaticInfo::Get(growthkind).SKey;
    if (text.empty()) {
        actor.AddSkill(ToInt("通用_普通攻击"));
        return;
    }
    for (const std::string_view word : kClassWords) {
        if (platform::Contains(text, word)) actor.AddSkill(ToInt(std::string(prefix) + std::string(word)));
    }
}

struct Cap {
    int Slot;
    int Player;
    int Pet;
};
// These limits bind from above, so a negative value passes. A slot without a row stays unlimited
// unless Capped handles it before the search.
constexpr std::array<Cap, 10> kCaps{{{6, 19666666, 966666666},
                                     {7, 6777777, 9777777},
                                     {8, 899908, 999908},
                                     {9, 2000009, 9000009},
                                     {10, 999999, 999999},
                                     {11, 999999, 999999},
                                     {12, 999999, 999999},
                                     {14, 899914, 999914},
                                     {15, 2000015, 9000015},
                                     {0, 0, 0}}};

int Capped(int slot, int value, bool player) {
    if (slot == 13) return std::clamp(value, -100, 200);
    if (slot >= 31 && slot <= 34) return std::clamp(value, 0, 99999);
    for (const Cap& cap : kCaps) {
        if (cap.Slot == slot) return std::min(value, player ? cap.Player : cap.Pet);
    }
    return value;
}

// The fixed sum is added before the percentage applies: 100 with fixed 20 and percent 0.5 gives
// 180, not 170.
int Grown(float percent, int value, int fixed) {
    return platform::ToInt((1 + percent) * static_cast<float>(value + fixed));
}

}  // namespace

void DungeonActor::AddPlayerNormalAttack(int work) {
    if (work >= 1 && work <= 5) {
        AddSkill(ToInt("通用_普通攻击_" + std::string(kClassWords[work - 1])));
    } else {
        AddSkill(ToInt("通用_普通攻击"));
    }
}

void DungeonActor::AddNPCNormalAttack(int growthkind) { AddAttacksByWords(*this, growthkind, "通用_怪物普通攻击_"); }

void DungeonActor::AddPetNormalAttack(int growthkind) { AddAttacksByWords(*this, growthkind, "通用_战宠普通攻击_"); }

// Gives null for id 0 or an id without a table row, which WearEquip then ignores.
std::shared_ptr<EquipItem> DungeonActor::MakeEquip(int equipid) const {
    if (equipid == 0 || !Tables().HasTab(TableDef::EQUIP, equipid)) return nullptr;
    return std::make_shared<EquipItem>(EquipItem::MakeClnEquip(equipid));
}

// Puts the item into the first slot of its part and replaces what was there. Without such a slot
// nothing happens.
void DungeonActor::WearEquip(const std::shared_ptr<EquipItem>& equip, bool) {
    if (!equip) return;
    for (EquipEquipPart& slot : EquipList.AllList) {
        if (slot.Part == equip->GetPart()) {
            slot.ItemData1 = equip;
            return;
        }
    }
}

void DungeonActor::BuildCappedAttribute(AttrCaps caps) {
    // A manager still stopped is started, and its sums rebuild the attributes through this same step.
    if (BuffMgr->StopAutoCalcAttr) {
        // The flag has to fall before the recalculation, which comes back to this method and would
        // otherwise take this branch again.
        BuffMgr->StopAutoCalcAttr = false;
        BuffMgr->ReCalcBuffAttr();
        return;
    }
    // The filled shares of HP and MP are taken before Attr is overwritten, so 500 of 1000 becomes
    // 600 of 1200. The value -1 means there was no earlier maximum, and the current value is then
    // left alone.
    const float h = Attr[6] < 1 ? -1.0f : static_cast<float>(mCurHP) / static_cast<float>(MaxHP());
    const float m = Attr[7] < 1 ? -1.0f : static_cast<float>(mCurMP) / static_cast<float>(MaxMP());
    // Starting from the base values keeps the buffs of an earlier build from being counted twice.
    Attr.CloneFrom(BaseAttr);
    const BuffFinalData& sums = BuffMgr->BuffAttr();
    // Slots 1 to 5 are grown first because TransActorAttr is handed the grown values. Afterwards
    // they are overwritten from BaseAttrEx, so this growth matters for the conversion alone.
    for (int slot = 1; slot <= 5; ++slot) Attr.Set(slot, Grown(sums.Percent(slot), Attr[slot], sums.Fixed(slot)));
    AttrTransStaticInfo::Get(AttrTransKind).TransActorAttr(Attr);
    for (int slot = 1; slot <= 5; ++slot) {
        Attr.Set(slot, caps == AttrCaps::None ? BaseAttrEx[slot] : std::min(BaseAttrEx[slot], 99999));
    }
    for (int slot = 6; slot < ActorAttr::Length; ++slot)
        Attr.Set(slot, Grown(sums.Percent(slot), Attr[slot], sums.Fixed(slot)));
    // The caps come before HP and MP are worked out from the new maximum.
    SetAttrLimitValue(Attr, caps);
    // An actor at 0 HP stays at 0, while a small share above 0 is lifted to at least 1, so a
    // rebuild neither revives nor kills.
    if (h != -1) mCurHP = h == 0 ? 0 : std::max(1, platform::ToInt(h * static_cast<float>(MaxHP())));
    if (m != -1) mCurMP = platform::ToInt(m * static_cast<float>(MaxMP()));
    // The qualified name runs DungeonActor's own version, not an override in a derived class.
    DungeonActor::BuildBaseAttribute();
}

// Slots 1 to 5 are limited in BuildCappedAttribute, so the loop starts at 6.
void DungeonActor::SetAttrLimitValue(ActorAttr& attr, AttrCaps caps) {
    if (caps == AttrCaps::None) return;
    for (int slot = 6; slot < ActorAttr::Length; ++slot)
        attr.Set(slot, Capped(slot, attr[slot], caps == AttrCaps::Player));
}

namespace {

// Duplicates are dropped, not merged: the level first collected for a buff id stays, so the order
// in which the CombineBuffList methods are called can decide the level.
void Collect(std::vector<BuffAddDB>& c, int buffid, int level) {
    if (buffid == 0) return;
    if (BuffStaticInfo::Get(buffid).BuffType == BUFFType::非战斗属性Buff) return;
    if (BuffAddDB::IfBuffInList(c, buffid)) return;
    c.push_back(BuffAddDB::Get(buffid, level));
}

void CollectKey(std::vector<BuffAddDB>& c, std::string_view key) {
    if (!key.empty()) Collect(c, ToInt(key), 1);
}

}  // namespace

void DungeonActor::CombineBuffListBeSkill(std::vector<BuffAddDB>& c, const std::vector<int>& skillIds) {
    for (const int id : skillIds) CollectKey(c, SkillInfoStaticInfo::Get(id).BeSkillBuff);
}

// Helper buffs keep their own level, while those from equipment and constellations below are taken
// at level 1.
void DungeonActor::CombineBuffListHelper(std::vector<BuffAddDB>& c, const UserHelperEquipList* team) {
    if (!team) return;
    for (const BuffAddDB& buff : team->AllBuffList) Collect(c, buff.BuffID, buff.Level);
}

void DungeonActor::CombineBuffListEquip(std::vector<BuffAddDB>& c, const UserEquipEquipList* worn) {
    if (!worn) return;
    for (const BuffAddDB& buff : worn->AllBuffList) Collect(c, buff.BuffID, 1);
}

void DungeonActor::CombineBuffListSuit(std::vector<BuffAddDB>& c, const UserAttrSuitCalc* suits) {
    if (!suits) return;
    for (const std::string& key : suits->BuffList()) CollectKey(c, key);
}

void DungeonActor::CombineBuffListConstellation(std::vector<BuffAddDB>& c, const UserStarSoulEquipList* stars) {
    if (!stars) return;
    for (const BuffAddDB& buff : stars->AllBuffList) Collect(c, buff.BuffID, 1);
}

void DungeonActor::CombineBuffListPotencyData(std::vector<BuffAddDB>& c, const UserPotencyData* potency) {
    if (!potency) return;
    for (const std::string& key : potency->BuffSysList()) CollectKey(c, key);
}

}  // namespace QZ::Game
