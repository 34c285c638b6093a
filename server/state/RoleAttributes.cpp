/*
 * Turns a role's record and class into the attributes it fights with, and packs them for a battle.
 * RoleVector starts from level growth and talent points and adds what Bonuses gathers, in two
 * rounds around the class conversion. CalcRoleAttributes joins the power and the pets' vectors to
 * it, and FightingRecord sets the result beside the record's lists and looks. The calculation
 * writes to the record: its sums are worked out anew and its constellation keys are set.
 */
#include "server/state/RoleAttributes.h"

#include "player/records/AttrRules.h"
#include "player/records/UserAttrSuitCalc.h"
#include "player/records/UserAttrSuitCalcCache.h"
#include "player/records/UserPowerCalc.h"
#include "player/records/UserStaticBuffManager.h"
#include "server/state/PlayerRecord.h"
#include "server/state/StarSouls.h"
#include "tables/store/TableEnum.h"

namespace QZ::Server {
namespace {

using namespace Game;

// The bonuses of one kind: fixed ones, and fractions of the value.
struct Bonus {
    int Fixed = 0;
    float Percent = 0;
};

// Gathers the sources once in the constructor, so that Of can be asked kind by kind. Of still
// reads the equipment, team and potency sums through the reference, so the record must outlive the
// object and stay unchanged meanwhile.
class Bonuses {
public:
    explicit Bonuses(PlayerRecord& record) : mRecord(record) {
        record.EquipList.CalcAttr();
        record.HelperEquip.CalcAttr();

        UserAttrSuitCalcCache members;
        members.InitCount(&record.HelperEquip, &record.EquipList);
        // Both counts come from the worn equipment, the one for the team's suits too, and must be
        // set before BuildData works from `members`.
        const SuitSubCount lent = record.EquipList.GetSuitSubCount();
        members.SetEquipSuitSubCount(lent.Equip);
        members.SetHelperSuitSubCount(lent.Helper);
        mSuits.BuildData(members, &record.DynamicSuits);

        UserStaticBuffManager buffs;
        for (const BuffAddDB& buff : record.EquipList.AllBuffList) buffs.AddBuff(buff);
        for (const BuffAddDB& buff : record.HelperEquip.AllBuffList) buffs.AddBuff(buff);
        for (const std::string& name : mSuits.BuffList()) buffs.AddBuff({QZBase::StringEx::ToInt(name), 1});
        mBuffs = buffs.BuildBuffCache();
        record.Potency.CalcAttr();
        // The mount and wings in use count, and every costume and weapon owned.
        record.RideBag.AddAttrToActorAttr(mLooks);
        record.WindBag.AddAttrToActorAttr(mLooks);
        record.ModelClothBag.AddAttrToActorAttr(mLooks);
        record.ModelWeaponBag.AddAttrToActorAttr(mLooks);
        // The keys are written into the record, where the next call reads them; the other way
        // round it would use those of an earlier calculation.
        SetConstellationKeys(record);
        AddStarSoulAttributes(record, mStars, mStarPercent);
    }

    Bonus Of(int kind) const {
        const UserPotencyData& potency = mRecord.Potency;
        // The casts cut off fractions separately: 3.7 from the suits and 2.6 from the potency add
        // 3 + 2 = 5, not 6. The looks give fixed amounts only.
        return {.Fixed = mRecord.EquipList.ActAttr[kind] + mRecord.HelperEquip.ActAttr[kind] + mBuffs.Fixed(kind) +
                         static_cast<int>(mSuits.FixedVal(kind)) + potency.ActAttr[kind] +
                         static_cast<int>(potency.FixedValOfAwarken(kind)) + mLooks[kind] + mStars[kind],
                .Percent = mRecord.EquipList.Percent(kind) + mSuits.Percent(kind) + mBuffs.Percent(kind) +
                           potency.Percent(kind) + mStarPercent[kind]};
    }

private:
    PlayerRecord& mRecord;
    UserAttrSuitCalc mSuits;
    BuffFinalData mBuffs;
    ActorAttr mLooks;
    ActorAttr mStars;
    ActorAttrFloat mStarPercent;
};

ActorAttr RoleVector(PlayerRecord& record, int work) {
    ActorAttr attr;
    AttrRules::AddGrowthAtLevel(attr, ClassRowName(work), record.Level);
    // The points go to consecutive kinds from 力量 on, so kFields must keep the order of ALLAttrDef.
    for (int kind = ALLAttrDef::力量; const auto field : UserAddPoint::kFields)
        attr.Add(kind++, record.AddPoint.*field);

    const Bonuses bonuses(record);
    const auto addBonuses = [&](int firstKind, int lastKind) {
        for (int kind = firstKind; kind <= lastKind; ++kind) {
            const Bonus bonus = bonuses.Of(kind);
            // The fixed part goes in before the percent: a value of 100 with Fixed 20 and Percent
            // 0.1 reaches Raise as 120 and 0.1.
            attr.Set(kind, AttrRules::Raise(attr[kind] + bonus.Fixed, bonus.Percent));
        }
    };
    addBonuses(ALLAttrDef::力量, ALLAttrDef::幸运);
    // The conversion must find the primary attributes with their bonuses in, and the second round
    // must follow it so that its percents also work on the converted amounts.
    UserPowerCalc::ConvertActorAttr(attr, QZBase::StringEx::ToInt(ClassRowName(work)));
    addBonuses(ALLAttrDef::生命, ActorAttr::Length - 1);
    return attr;
}

}  // namespace

UserHelperPetEquipList PetSupporters(const PlayerRecord& record) {
    // Works on a copy, so the record's own list keeps its state. The cache is built from the
    // helper bag before the attributes are summed.
    UserHelperPetEquipList supporters = record.PetHelper;
    supporters.BuildCacheDic(record.HelperBag);
    supporters.ReCalcAAttr(0);
    return supporters;
}

std::string ClassRowName(int work) { return "角色_" + EnumName(static_cast<UserWork>(work)); }

RoleAttributes CalcRoleAttributes(PlayerRecord& record, int work) {
    RoleAttributes attributes;
    attributes.Role = RoleVector(record, work);
    attributes.Power = UserPowerCalc::CalcUserPower(attributes.Role, record.Level);

    const UserHelperPetEquipList supporters = PetSupporters(record);
    attributes.Pet1 = record.PetBag.TryMakeActorAttr1(supporters.AAttr1, true);
    attributes.Pet2 = record.PetBag.TryMakeActorAttr2(supporters.AAttr2, true);
    return attributes;
}

UserMyData FightingRecord(PlayerRecord& record, int work, bool pets) {
    // This comes first because it refreshes the sums inside the equipment and team lists, which
    // `data` then takes from the record.
    const RoleAttributes attributes = CalcRoleAttributes(record, work);
    // The looks worn dress the player's figure in battle as on her pages.
    UserMyData data{.Level = record.Level,
                    .Work = work,
                    .RideTreeID = record.RideBag.CurUse,
                    .WindTreeID = record.WindBag.CurUse,
                    .ModelClothTreeID = record.ModelClothBag.CurUse,
                    .ModelWeaponTreeID = record.ModelWeaponBag.CurUse,
                    .EquipList = record.EquipList,
                    .HelperList = record.HelperEquip,
                    .UseSkillList = record.Skills,
                    .TempleSkillList = record.TempleSkills,
                    .AttrData = attributes.Role.ToBytesArr()};
    if (!pets) return data;
    // Besides their attributes, a pet's supporters lend it their affixes' buffs, and its fighting supporter her skills.
    const UserHelperPetEquipList supporters = PetSupporters(record);
    const auto pet = [&](int pos, const std::optional<ActorAttr>& attr, const std::vector<BuffAddDB>& buffs,
                         const std::vector<int>& skills) -> std::optional<FightPetItem> {
        const auto item = record.PetBag.GetByPos(pos);
        // A pet fights only if the position holds one and its vector could be made; otherwise the
        // battle gets none there.
        if (!item || !attr) return std::nullopt;
        FightPetItem fighter{.BaseAAttr = attr->ToBytesArr(), .PItem = *item, .HelperSkills = skills};
        for (const BuffAddDB& buff : buffs) fighter.AffixBuffs.push_back(buff.BuffID);
        return fighter;
    };
    data.FPet1 = pet(UserPetBag::kFightPos1, attributes.Pet1, supporters.AffixBuffList1, supporters.SkillList1);
    data.FPet2 = pet(UserPetBag::kFightPos2, attributes.Pet2, supporters.AffixBuffList2, supporters.SkillList2);
    return data;
}

}  // namespace QZ::Server
