/*
 * Builds a battle pet out of its owner's FightPetItem and the pet's table row, and ties its life
 * to the owner's. The constructor takes over identity, level, growth kinds and AIs;
 * BuildBeforeAttribute later adds equipment, skills, buffs and base attributes. The owner is held
 * weakly, so the owner checks lock it first and treat a vanished owner as gone.
 */
#include "battle/actors/DungeonFightPet.h"

#include "battle/BattleScene.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "tables/store/TabLan.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

namespace {

using QZBase::StringEx::ToInt;

std::vector<std::string> PetKeys(int petid, TabColumn column) {
    return platform::Split(TableDef::GetTableString(TableDef::FIGHTPET, petid, column), "|",
                           platform::EmptyPieces::Drop);
}

}  // namespace

DungeonFightPet::DungeonFightPet(const ActorPtr& user, const FightPetItem& fpi, std::string actorkey)
    : DungeonActor(std::move(actorkey)), ParentActor(user), FPItem(fpi), PItem(fpi.PItem.value_or(PetItem{})) {
    mUID = PItem.PetID;
    mNick = PItem.Nick;
    Level = PItem.Level;
    AttrGrowthKind = ToInt(TableDef::GetTableString(TableDef::FIGHTPET, mUID, TABFightPet::GrowKind));
    AttrTransKind = ToInt(TableDef::GetTableString(TableDef::FIGHTPET, mUID, TABFightPet::AttrTrans));
    AIMgr.AddAI("二级AI");
    // AddAI puts each name at the front, so a cell "A|B" is asked as B, then A, then "二级AI".
    for (const std::string& name : PetKeys(mUID, TABFightPet::AI)) AIMgr.AddAI(name);
}

std::string DungeonFightPet::ShowName() const {
    const std::string kind = TableDef::GetTableString(TableDef::FIGHTPET, mUID, TABFightPet::ShowName);
    // A nick equal to the raw table key counts as unnamed too, so the translated kind is shown and
    // not the key.
    return mNick.empty() || mNick == kind ? TabLan::Str(kind) : mNick;
}

bool DungeonFightPet::IsQuit() const {
    const ActorPtr owner = ParentActor.lock();
    return !owner || owner->IsQuit();
}

// Hit points below 1 mean death only after IsInitOver; until then just the owner's leaving ends
// the pet.
bool DungeonFightPet::IsDieOrQuit() const { return IsQuit() || (IsInitOver && mCurHP < 1); }

bool DungeonFightPet::OnBirth() {
    const ActorPtr owner = ParentActor.lock();
    // Refused until the owner is initialised; the base birth does not run in that case.
    if (!owner || !owner->IsInitOver) return false;
    return DungeonActor::OnBirth();
}

void DungeonFightPet::BuildBeforeAttribute() {
    BuffMgr->StopAutoCalcAttr = true;
    for (const std::string& key : PetKeys(mUID, TABFightPet::Equip)) WearEquip(MakeEquip(ToInt(key)), true);
    EquipList.CalcAttr();
    for (const int skill : PItem.SkillList) {
        if (skill != 0 && !SkillInfoStaticInfo::Get(skill).SKey.empty()) AddSkill(skill);
    }
    for (const std::string& key : PetKeys(mUID, TABFightPet::Buff)) {
        const BuffStaticInfo& buff = BuffStaticInfo::Get(ToInt(key));
        if (buff.BuffType == BUFFType::通用战斗Buff) BuffMgr->AddBuff(BuffAddDB::Get(buff.BuffID, 1));
    }
    for (const int id : FPItem.AffixBuffs) {
        const BuffStaticInfo& buff = BuffStaticInfo::Get(id);
        if (buff.SKey.empty()) continue;
        GameLog("战宠：{}  添加 援助词缀buff:{}", mNick, buff.SKey);
        BuffMgr->AddBuff(BuffAddDB::Get(id, 1));
    }
    BaseAttr.Clear();
    BaseAttr.FromBytesArr(FPItem.BaseAAttr);
    // Slots 1 to 5 move to BaseAttrEx: a 120 in slot 3 ends as 120 there and 0 in BaseAttr.
    for (int slot = 1; slot <= 5; ++slot) {
        BaseAttrEx.Set(slot, BaseAttr[slot]);
        BaseAttr.Set(slot, 0);
    }
    for (const int id : FPItem.HelperSkills) {
        GameLog("战宠：{}  添加 援助 技能:{}", mNick, SkillInfoStaticInfo::Get(id).SKey);
        AddSkill(id);
    }
    AddPetNormalAttack(AttrGrowthKind);
    BuffMgr->StopAutoCalcAttr = false;
    BuffMgr->ReCalcBuffAttr();
}

}  // namespace QZ::Game
