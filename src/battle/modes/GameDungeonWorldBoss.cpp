/*
 * Fights a boss whose current and total hit points come with the start push, which is also when
 * the boss is built and placed, so BuildMonster has nothing to do. Damage is not summed hit by hit
 * but read each frame as the drop from the starting hit points. LateUpateForList keeps the highest
 * value and spends the milestones it passes. The keys of the milestones that dropped something,
 * and the damage itself, then go into what is reported at the end.
 */
#include "battle/modes/GameDungeonWorldBoss.h"

#include <algorithm>
#include <limits>

#include "battle/BattleScene.h"
#include "battle/modes/PlayerCamp.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "staticdata/drops/DropStaticInfo.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

DungeonNPCWorldBoss::DungeonNPCWorldBoss(int npcid, std::string actorkey, int hp, int tolhp, int level)
    : DungeonNPC(npcid, std::move(actorkey), level), mBossTolHP(tolhp), mBossHP(hp) {
    const float rate = Tables().GetParameter<float>("世界BOSS_单次承受伤害占血量比例");
    // A table rate of 0 becomes 0.0001, and 0.5 becomes 0.1.
    mMaxAcceptDamageRate = std::clamp(rate, kMinAcceptDamageRate, kMaxAcceptDamageRate);
}

void DungeonNPCWorldBoss::BuildBeforeAttribute() {
    DungeonNPC::BuildBeforeAttribute();
    // Set after the base class has filled the attributes, so the total from the start push
    // replaces the table's value.
    BaseAttr.Set(ALLAttrDef::生命, mBossTolHP);
}

void DungeonNPCWorldBoss::ResetHPMP() {
    DungeonNPC::ResetHPMP();
    // The base reset comes first and this overrides it: a boss with 400000 of 1000000 left starts
    // at 400000, not full.
    mCurHP = mBossHP;
}

// Hits up to the cap pass unchanged. With a rate of 0.01 and 500000 maximum hit points the cap is
// 5000, so a hit of 8000 with a draw of 15 becomes 5000 + 10 - 15 = 4995.
int DungeonNPCWorldBoss::MaxAcceptDamageForOne(int damage) const {
    const float cap = mMaxAcceptDamageRate * static_cast<float>(MaxHP());
    if (cap >= static_cast<float>(damage)) return damage;
    // A cap below ten would otherwise let a hit do nothing, or heal the boss.
    return std::max(1, platform::ToInt(cap) + 10 - Battle().NextRandomInt(20));
}

// Clamps while still in 64 bits, as the cast alone could wrap: 3000000000 becomes 2147483647, and
// a negative value becomes 0.
int GameDungeonWorldBoss::SaturatedHP(std::int64_t hp) {
    return static_cast<int>(std::clamp<std::int64_t>(hp, 0, std::numeric_limits<int>::max()));
}

void GameDungeonWorldBoss::InitDataFromMsg(const QZBase::MemoryStreamDic* msg) {
    if (!msg) return;
    DunWorldKey = msg->Get<std::string>("WorldKey");
    DunKey = msg->Get<std::string>("DunKey");
    NetKey = msg->Get<int>("NetKey");
    mWBDunData = msg->Get<WorldBossOpenDungeonData>("WBDD").value_or(WorldBossOpenDungeonData());
    mDamageOfWorldBoss = 0;
    SetDunData(Battle().MakeWorldBossEvent ? Battle().MakeWorldBossEvent(mWBDunData.EventID)
                                           : UserGameEventData{.EventID = mWBDunData.EventID});

    const int level = TableDef::GetTableInt(TableDef::NPC, mWBDunData.NPCID, TABNPC::Level);
    // This is the baseline that LateUpateForList measures damage from, so it must be the same
    // value the boss starts with.
    mCurBossHP = SaturatedHP(mWBDunData.CurHP);
    mBossNPC = std::make_shared<DungeonNPCWorldBoss>(mWBDunData.NPCID, MakeActorKey(CampB, KindMonster), mCurBossHP,
                                                     SaturatedHP(mWBDunData.TolHP), level);
    mDamageAwardList.clear();
    // DmgAwards holds the id of the parameter that lists the milestones; without such a list there
    // are simply none.
    const auto awards = Tables().GetParameter<std::vector<DmgAwardVO>>(QZBase::StringEx::ToInt(mWBDunData.DmgAwards));
    for (const DmgAwardVO& award : awards.value_or(std::vector<DmgAwardVO>()))
        mDamageAwardList.push_back({award.Dmg, award.AwardSys});
    // Largest first, because LateUpateForList takes the first entry that the damage exceeds.
    std::ranges::stable_sort(mDamageAwardList, std::greater{}, &DamageAward::Dmg);
    PlaceFighter(*this, CampB, 1, mBossNPC);
    // The boss stands among the monsters left to beat from the start.
    MaxNPCCount += 1;
}

platform::Routine GameDungeonWorldBoss::BuildPlayer() { co_await PlacePlayer(shared_from_this(), true); }

void GameDungeonWorldBoss::LateUpateForList(int msec, bool& alllistadie, bool& alllistbdie) {
    GameDungeon::LateUpateForList(msec, alllistadie, alllistbdie);
    if (!mBossNPC) return;
    const int damage = mCurBossHP - mBossNPC->HP();
    // Only a new highest damage goes on, so healing never lowers the result. With milestones
    // 20000, 5000 and 1000, damage of 6000 drops the one for 5000, and the one for 1000 follows on
    // the next frame in which the damage has grown.
    if (damage <= mDamageOfWorldBoss) return;
    mDamageOfWorldBoss = damage;
    // One milestone a frame, the largest passed first.
    const auto passed =
        std::ranges::find_if(mDamageAwardList, [&](const DamageAward& award) { return award.Dmg < damage; });
    if (passed == mDamageAwardList.end()) return;
    // Copied out first, since erasing the entry invalidates the iterator.
    const std::string award = passed->AwardSys;
    mDamageAwardList.erase(passed);
    DropDamageAward(award);
}

void GameDungeonWorldBoss::DropDamageAward(const std::string& dropsys) {
    if (dropsys.empty()) return;
    const DropMFValue mf = Battle().MakeDropMFValue ? Battle().MakeDropMFValue() : DropMFValue();
    const std::vector<DropResult> drops = DropStaticInfo::Get(dropsys).GetDrop(mf);
    if (drops.empty()) return;
    // Only keys that really dropped something are noted; after "a" and "b" the text is "|a|b".
    mDamageDropSys += "|" + dropsys;
    OnAddNPCDropList(&drops);
    if (Battle().Scene && mBossNPC) Battle().Scene->OnDropItemsNow(mBossNPC->DunActorKey(), drops);
}

std::string GameDungeonWorldBoss::MakeAllKillDropSys() const {
    return GameDungeon::MakeAllKillDropSys() + "|" + mDamageDropSys;
}

QZBase::KeyValues GameDungeonWorldBoss::MakeDungeonOverParamList() {
    GameLog("对BOSS伤害：{}", mDamageOfWorldBoss);
    QZBase::KeyValues list = {{"WorldKey", DunWorldKey},
                              {"DunKey", DunKey},
                              {"NetKey", NetKey},
                              {"OverKind", static_cast<int>(OverKind)},
                              {"TolDmg", mDamageOfWorldBoss},
                              {"WBDD", mWBDunData}};
    AppendCheckDataToParamList(list);
    return list;
}

}  // namespace QZ::Game
