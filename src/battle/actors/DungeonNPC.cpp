/*
 * Turns a row of the NPC table into a fighting monster and handles what its death yields. The
 * constructor reads growth kinds, level, strength and AIs. BuildBeforeAttribute computes the base
 * attributes in a fixed order: growth by level, equipment, static buffs and row bonuses, with the
 * AttrTrans conversion in between. OnThisBeKill rolls the drop rows and reports to the dungeon and
 * the scene, either of which may be absent.
 */
#include "battle/actors/DungeonNPC.h"

#include <fmt/format.h>

#include "battle/BattleScene.h"
#include "battle/dungeon/GameDungeon.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "player/records/EquipItem.h"
#include "staticdata/attributes/AttrGrowthStaticInfo.h"
#include "staticdata/attributes/AttrTransStaticInfo.h"
#include "staticdata/attributes/ComStrAttr.h"
#include "tables/store/TabLan.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"

namespace QZ::Game {

namespace {

using QZBase::StringEx::ToInt;

std::string NPCCell(int npcid, TabColumn column) { return TableDef::GetTableString(TableDef::NPC, npcid, column); }

std::vector<std::string> Keys(const std::string& cell) {
    return platform::Split(cell, "|", platform::EmptyPieces::Drop);
}

}  // namespace

DungeonNPC::DungeonNPC(int npcid, std::string actorkey, int level) : DungeonActor(std::move(actorkey)), mNPCID(npcid) {
    AttrGrowthKind = ToInt(NPCCell(npcid, TABNPC::GrowKind));
    AttrTransKind = ToInt(NPCCell(npcid, TABNPC::AttrTrans));
    // A level below 1 asks for the row's own level.
    Level = level < 1 ? TableDef::GetTableInt(TableDef::NPC, npcid, TABNPC::Level) : level;
    const float strengthen = platform::ParseFloat(NPCCell(npcid, TABNPC::Strengthen)).value_or(0);
    // An unreadable, zero or negative strength becomes 1, so it cannot pull AttrLevel down to 0 or
    // below.
    mStrengthen = strengthen <= 0 ? 1.0f : strengthen;
    AIMgr.AddAI("二级AI");
    for (const std::string& name : Keys(NPCCell(npcid, TABNPC::AI))) AIMgr.AddAI(name);
}

std::string DungeonNPC::ShowName() const { return TabLan::Str(NPCCell(mNPCID, TABNPC::ShowName)); }

std::string DungeonNPC::GetDebugInfo() const {
    return fmt::format("{}:{}:{}", mNPCID, mNick, NPCCell(mNPCID, TABNPC::SKey));
}

void DungeonNPC::BuildBeforeAttribute() {
    // Holds back automatic recalculation through the many adds below; the closing ReCalcBuffAttr
    // then does it once.
    BuffMgr->StopAutoCalcAttr = true;
    mNick = Battle().Text(NPCCell(mNPCID, TABNPC::ShowName));
    for (const std::string& key : Keys(NPCCell(mNPCID, TABNPC::Equip))) WearEquip(MakeEquip(ToInt(key)), true);
    EquipList.CalcAttr();
    for (const std::string& key : Keys(NPCCell(mNPCID, TABNPC::Skills))) AddSkill(ToInt(key));
    const ComStrAttr rowAttr(NPCCell(mNPCID, TABNPC::Attr));
    // The passives above gave their static buffs before this: those never reach a monster's attributes.
    StaticBuffMgr.Clear();
    for (const std::string& key : Keys(NPCCell(mNPCID, TABNPC::Buff))) {
        const BuffStaticInfo& buff = BuffStaticInfo::Get(ToInt(key));
        // Static attribute buffs feed the one-time sums below; the other kinds go to the live
        // BuffMgr.
        if (buff.BuffType == BUFFType::非战斗属性Buff) {
            StaticBuffMgr.AddBuff(BuffAddDB::Get(buff.BuffID, 1));
        } else {
            BuffMgr->AddBuff(BuffAddDB::Get(buff.BuffID, 1));
        }
    }
    BaseAttr.Clear();
    if (AttrGrowthKind != 0) {
        const float level = AttrLevel();
        AttrGrowthStaticInfo::Get(AttrGrowthKind).ForEach([&](int kind, int value, int start, int step) {
            // A step below 1 marks a flat value, given at any level.
            if (step < 1) {
                BaseAttr.Add(kind, value);
            } else if (level >= static_cast<float>(start)) {
                // The start level counts as one full step and part steps count in proportion:
                // start 10, step 5 and value 20 give 20 at level 10 and 70 at level 22.5 (times is
                // 3.5).
                const float times = (level - static_cast<float>(start)) / static_cast<float>(step) + 1;
                BaseAttr.Add(kind, platform::ToInt(times * static_cast<float>(value)));
            }
        });
    }
    EquipList.AddAttrToActorAttr(BaseAttr);
    BuffFinalData sums = StaticBuffMgr.BuildBuffCache();
    for (const AttrData& entry : rowAttr.AttrList) {
        // A percent entry of 25 on a plain attribute becomes a rate of 0.25; on an attribute that
        // is itself a percentage it is a fixed 25.
        if (entry.Percent == DefPercent::百分比 && !ALLAttrDef::IsPercent(entry.AttrKind)) {
            sums.AddPercent(entry.AttrKind, static_cast<float>(entry.AttrValue) / 100.0f);
        } else {
            sums.AddFixed(entry.AttrKind, entry.AttrValue);
        }
    }
    // Fixed bonuses are scaled along with the base: base 100, fixed 20 and rate 0.25 give 1.25 *
    // 120 = 150.
    const auto grow = [&](int slot) {
        BaseAttr.Set(slot,
                     platform::ToInt((1 + sums.Percent(slot)) * static_cast<float>(BaseAttr[slot] + sums.Fixed(slot))));
    };
    for (int slot = 1; slot <= 5; ++slot) grow(slot);
    // Stands between the two grow passes: it gets slots 1 to 5 already grown, and whatever it puts
    // into slots from 6 up is still scaled afterwards.
    AttrTransStaticInfo::Get(AttrTransKind).TransActorAttr(BaseAttr);
    for (int slot = 1; slot <= 5; ++slot) {
        BaseAttrEx.Set(slot, BaseAttr[slot]);
        BaseAttr.Set(slot, 0);
    }
    // Starts at 6, since growing the zeroed slots again would bring their fixed bonuses back into
    // BaseAttr.
    for (int slot = 6; slot < ActorAttr::Length; ++slot) grow(slot);
    AddNPCNormalAttack(AttrGrowthKind);
    BuffMgr->StopAutoCalcAttr = false;
    BuffMgr->ReCalcBuffAttr();
}

void DungeonNPC::BuildBaseAttribute() { BuildCappedAttribute(AttrCaps::None); }

void DungeonNPC::AddSkillStaticBeBuff(const BuffStaticInfo& bsi) {
    if (bsi.BuffType == BUFFType::非战斗属性Buff) StaticBuffMgr.AddBuff(BuffAddDB::Get(bsi.BuffID, 1));
}

// Empty pieces are kept here, so a caller has to skip them as OnThisBeKill does.
std::vector<std::string> DungeonNPC::GetDieDropList() const {
    return platform::Split(NPCCell(mNPCID, TABNPC::Drops), "|");
}

void DungeonNPC::OnThisBeKill(const ActorPtr&) {
    std::vector<DropResult> results;
    for (const std::string& key : GetDieDropList()) {
        if (key.empty()) continue;
        const DropStaticInfo& drop = DropStaticInfo::Get(ToInt(key));
        // Made anew for each drop row, so two rows of one kill may roll with different values.
        const DropMFValue mf = Battle().MakeDropMFValue ? Battle().MakeDropMFValue() : DropMFValue{};
        if (Dungeon) Dungeon->RecordNPCKillMFValue(&mf);
        for (const DropResult& result : drop.GetDrop(mf)) results.push_back(result);
    }
    if (Dungeon) Dungeon->OnAddNPCDropList(&results);
    if (Battle().Scene) Battle().Scene->OnDropItems(mDunActorKey, results);
    if (Dungeon) Dungeon->OnAddKillNPC(mNPCID, Level);
}

}  // namespace QZ::Game
