/*
 * Plays whole battles of random teams from the sample tables, without a screen, and checks how
 * they went. Run turns a seed into teams, plays them in fixed steps and boils the battle down to
 * an Outcome, whose Trace is the text by which two runs are compared. The tests use it to show
 * that a seed repeats itself, that random teams finish in time and that the damage done stays
 * within the bound worked out by BattleReach. One test plays nothing and instead checks that the
 * tables contain the rules the battles are meant to exercise.
 */
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "battle/BattleReach.h"
#include "battle/actors/DungeonNPC.h"
#include "battle/dungeon/DungeonNPCMaker.h"
#include "platform/assets/Resources.h"
#include "platform/base/Numbers.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/codecs/BlobCodec.h"
#include "tables/codecs/BlobRecords.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/SampleTeams.h"

namespace QZ::Game {
namespace {

class SampleBattles : public testing::Test {
protected:
    // The tables must be copied and loaded before Rows::Read can walk them. Without options, copy
    // takes the files of the folder itself and leaves its subfolders. The check is an EXPECT
    // because an ASSERT cannot be used in a constructor.
    SampleBattles() {
        std::filesystem::copy(platform::Resources::ContentFolders().front() / "tab", mTables.StorageFolder() / "tab");
        EXPECT_EQ(mTables.Load(), "");
        mRows = SampleTeams::Rows::Read();
    }

    struct Outcome {
        bool Ended = false;
        std::string Trace;
        float Seconds = 0;
        int Frames = 0;
        DungeonOverKind Over = DungeonOverKind::NotOver;
        // What the hits took of camp B's hit points, when the hits are kept.
        std::int64_t DamageToB = 0;
    };

    // One battle of a seed, and all that can be told of how it went.
    Outcome Run(std::uint64_t seed, bool keepHits = false) {
        // The general random source, the app's stream and the stream that draws the teams are all
        // set from the one seed. Leaving one out would let equal seeds drift apart.
        QZBase::QZRandom::Seed(seed);
        QZBase::RandomStream app(seed * 7919 + 1);
        QZBase::RandomStream pick(seed);
        // A copy, not a reference: AppRandom is about to point at a local of this method, and the
        // old services have to be put back before that local goes.
        const BattleServices saved = Battle();
        Battle().AppRandom = &app;
        Outcome outcome;
        {
            // The inner block makes the battle end its life while `app` is still in place; the
            // services are restored after that.
            HeadlessBattle battle(SampleTeams::MakeBattle(mRows, pick));
            // Has to be set before the battle is built and run, or there are no hits to add up
            // afterwards.
            battle.Scene().KeepHits = keepHits;
            battle.Build();
            outcome.Ended = battle.RunToEnd(1.0f / 60, kLongestBattle);
            outcome.Seconds = battle.Elapsed();
            outcome.Frames = battle.Frames();
            outcome.Over = battle.Dungeon().OverKind;
            for (const ActorSkillEffShowData& hit : battle.Scene().Hits) {
                // The target is tested first, as a hit may be without one. Keys of camp B start
                // with B, and heals are dropped by their kind and by their negative figure. The
                // sum is of figures shown, which can exceed the hit points lost, as with a tick
                // that leaves 1.
                if (hit.Target && hit.Target->DunActorKey().starts_with('B') && hit.Damage > 0 &&
                    DEFDamageKind::IsDamageKind(hit.DmgKind))
                    outcome.DamageToB += hit.Damage;
            }
            GameDungeon& dungeon = battle.Dungeon();
            // Written while the battle still lives, since the dungeon goes with it at the end of
            // the block.
            outcome.Trace = fmt::format(
                "over {} frames {} hits {} uses {} buffs {}/{} kills {} drops {}", static_cast<int>(dungeon.OverKind),
                battle.Frames(), battle.Scene().HitCount, battle.Scene().SkillUses, battle.Scene().BuffsAdded,
                battle.Scene().BuffsRemoved, fmt::join(dungeon.KillNPCList(), ","), dungeon.NPCDropList().size());
            dungeon.ForAllList(
                [&](DungeonActor& actor) {
                    outcome.Trace += fmt::format(" {}:{}/{}", actor.DunActorKey(), actor.HP(), actor.MP());
                    return true;
                },
                10);
        }
        Battle() = saved;
        return outcome;
    }

    // In seconds of battle time: half an hour, or about 108000 steps at 60 a second.
    static constexpr float kLongestBattle = 1800;

    // Built before mTables, which is declared further down, so it can only be filled in the
    // constructor's body and not by an initializer.
    SampleTeams::Rows mRows;

private:
    TestTables mTables;
};

TEST_F(SampleBattles, ASeededBattleRunsToItsEndTheSameTwice) {
    const Outcome first = Run(20260601);
    const Outcome second = Run(20260601);
    EXPECT_TRUE(first.Ended);
    EXPECT_EQ(first.Trace, second.Trace);
    // Another seed has to give another trace; otherwise a trace that never changes would pass the
    // comparison above.
    EXPECT_NE(first.Trace, Run(20260602).Trace);
}

// The sample world shows every selector, AI, script, target rule, buff kind and trigger of the battle.
TEST_F(SampleBattles, TheSampleTablesUseEveryRuleOfTheBattle) {
    std::set<std::string> scripts;
    std::set<int> targets;
    std::set<int> codes;
    Tables().ForAllTable(TableDef::SKILL, [&](int, const TabRow& cells) {
        for (const std::string& name :
             platform::Split(CellToString(CellAt(cells, TABSkill::Scripts)), "|", platform::EmptyPieces::Drop)) {
            scripts.insert(name);
        }
        targets.insert(CellToInt(CellAt(cells, TABSkill::Target)));
        for (const std::string& piece : platform::Split(CellToString(CellAt(cells, TABSkill::Effect)), "|")) {
            // The code is what stands before the first colon, so a piece that starts with 501:
            // counts as 501. Pieces without a colon are passed over, and one whose code is no
            // number counts as 0, which no check asks for.
            if (piece.find(':') != std::string::npos)
                codes.insert(platform::ParseInt(piece.substr(0, piece.find(':'))).value_or(0));
        }
    });
    // The tables may hold more than this list, but a rule that disappears from them fails the
    // test.
    EXPECT_THAT(scripts,
                testing::IsSupersetOf({"全部目标", "随机选择", "选择随机敌人", "选择血量最少敌人", "选择血量最多敌人",
                                       "选择血量最少队友", "选择血量最多队友", "血量最少", "血量最多"}));
    EXPECT_THAT(targets, testing::IsSupersetOf({1, 2, 101, 102, 350, 400, 500}));
    EXPECT_THAT(codes, testing::IsSupersetOf({101, 102, 103, 104, 201, 501, 502, 503, 504, 601}));

    bool dispel = false;
    Tables().ForAllTable(TableDef::SKILLEFF, [&](int, const TabRow& cells) {
        dispel |= platform::Contains(CellToString(CellAt(cells, TABSkillEff::Scripts)), "驱散减益BUFF");
    });
    EXPECT_TRUE(dispel);

    std::set<std::string> ais;
    for (const std::string_view table : {TableDef::NPC, TableDef::FIGHTPET}) {
        Tables().ForAllTable(table, [&](int, const TabRow& cells) {
            const TabColumn column = table == TableDef::NPC ? TabColumn(TABNPC::AI) : TabColumn(TABFightPet::AI);
            for (const std::string& name :
                 platform::Split(CellToString(CellAt(cells, column)), "|", platform::EmptyPieces::Drop)) {
                ais.insert(name);
            }
        });
    }
    EXPECT_THAT(ais, testing::IsSupersetOf({"默认AI", "三级AI"}));

    std::set<int> who;
    std::set<int> events;
    int flags = 0;
    bool covers = false;
    bool ticks = false;
    Tables().ForAllTable(TableDef::BUFF, [&](int, const TabRow& cells) {
        // Collects the bits of all rows, so the three bits checked below may come from different
        // buffs, and other bits do no harm.
        flags |= CellToInt(CellAt(cells, TABBuff::Flag));
        covers |= CellToInt(CellAt(cells, TABBuff::CoverGroup)) != 0;
        ticks |= CellToInt(CellAt(cells, TABBuff::DOTTime)) > 0;
        GameTableByteFieldList<BuffTakeSkillEffect> takes;
        // A cell that holds no bytes gives a null pointer here, and the empty list then adds
        // nothing.
        if (const auto* bytes = std::get_if<platform::Bytes>(&CellAt(cells, TABBuff::ATKTrigger)))
            takes.FromBytesArr(*bytes);
        for (const BuffTakeSkillEffect& take : takes.List) {
            who.insert(static_cast<int>(take.TriggerWho));
            events.insert(static_cast<int>(take.Trigger));
        }
    });
    EXPECT_THAT(who, testing::IsSupersetOf({10000, 20000, 30000, 40000, 50000, 60000}));
    EXPECT_THAT(events, testing::IsSupersetOf({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(flags & 0b1000101, 0b1000101);  // cannot be dispelled, debuff, ends after triggering
    EXPECT_TRUE(covers);
    EXPECT_TRUE(ticks);
}

// EMBERROAD_BATTLE_SOAK sets the count; 10000 is the full run.
TEST_F(SampleBattles, RandomTeamsAlwaysFinish) {
    const char* setting = std::getenv("EMBERROAD_BATTLE_SOAK");
    // atoi turns a text that is not a number into 0, and then no battle is run.
    const int count = setting ? std::atoi(setting) : 200;
    float longest = 0;
    for (int seed = 1; seed <= count; ++seed) {
        const Outcome outcome = Run(static_cast<std::uint64_t>(seed));
        // Stops at the first battle that runs out of time. The seed in the message is enough to
        // play it again with Run.
        ASSERT_TRUE(outcome.Ended) << "seed " << seed << " stalled: " << outcome.Trace;
        longest = std::max(longest, outcome.Seconds);
    }
    RecordProperty("LongestBattleSeconds", std::to_string(longest));
}

// A report is bounded by what camp A could do in the battle's time, on the clock of a game at its highest frame rate:
// no battle of the sample tables, with their skills, buffs, triggers, ticks and slot effects, did more, nor won over
// monsters whose hit points lay beyond it.
TEST_F(SampleBattles, NoBattleDoesMoreThanTheBoundOfItsReport) {
    for (int seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        const Outcome outcome = Run(static_cast<std::uint64_t>(seed), true);
        ASSERT_TRUE(outcome.Ended);
        // The same teams again, born as a server builds them from their records.
        QZBase::RandomStream pick(static_cast<std::uint64_t>(seed));
        // A fresh stream of the same seed gives the teams of Run, because MakeBattle draws from
        // nothing but `pick`. This battle is never built, so the fighters are born by hand.
        const auto again = SampleTeams::MakeBattle(mRows, pick);
        ActorList side;
        for (const ActorPtr& fighter : again->ListA()) {
            // Slots stay empty when the team was drawn with fewer than two pets.
            if (!fighter) continue;
            fighter->OnBirth();
            side.push_back(fighter);
        }
        ActorList monsters;
        std::int64_t hp = 0;
        for (const auto& entry : again->NPCMaker.NPCQueue) {
            const auto* vo = dynamic_cast<const DungeonNPCMakerVO*>(entry.get());
            if (!vo) continue;
            const auto npc = std::make_shared<DungeonNPC>(vo->NPCID, fmt::format("B{:05}", monsters.size()), vo->Level);
            npc->OnBirth();
            hp += npc->MaxHP();
            monsters.push_back(npc);
        }
        // The division rounds down, and the 1 makes up for it: 61 frames give 1016 + 1 = 1017 ms
        // for a true 1016.67. LL keeps the product from overflowing an int.
        const auto lasted = std::chrono::milliseconds(outcome.Frames * 1000LL / 60 + 1);
        const std::int64_t most =
            BattleReach::MostDamage(side, monsters, {.Model = BattleReach::ModelOf(monsters), .Count = CampSlotCount},
                                    BattleReach::MostBattleTime(lasted));
        EXPECT_LE(outcome.DamageToB, most) << outcome.Trace;
        // After a win camp A has worn down all the monsters, so their full hit points must lie
        // within the bound too.
        if (outcome.Over == DungeonOverKind::AllMonsterDie) EXPECT_LE(hp, most) << outcome.Trace;
        for (const ActorPtr& fighter : side) fighter->ReleaseBattleLinks();
    }
}

}  // namespace
}  // namespace QZ::Game
