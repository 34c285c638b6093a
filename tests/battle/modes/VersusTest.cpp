/*
 * Builds battles against other players and checks who stands in which slot, who counts as an
 * opponent, and what the final report holds. Profiles come from an in-memory book through the
 * service hooks, and a uid without an entry plays the part of a failed fetch. A test fills the
 * book, hands the mode its setup as a push message, lets a headless battle build it, and reads the
 * camps. Some tests run frames as well, since tracking and the arrival of queued players happen
 * there.
 */
#include "battle/actors/DungeonFightPet.h"
#include "battle/actors/DungeonPlayer.h"
#include "battle/dungeon/GameDungeonPVE.h"
#include "battle/dungeon/UserMyData.h"
#include "battle/host/HeadlessBattle.h"
#include "battle/modes/DungeonCountryWarPVP.h"
#include "battle/modes/DungeonLadderPVE.h"
#include "battle/modes/GameDungeonCountryBUSI.h"
#include "battle/modes/GameDungeonEventPVP.h"
#include "tests/battle/modes/ModeTest.h"

namespace QZ::Game {
namespace {

// The player's own uid, which the modes must neither fetch as another player nor ask for as an
// opponent.
constexpr int kMe = 7;

using Book = std::map<int, QZBase::MemoryStreamDic>;

// Answers a fetch from the book. A uid that is not in it leaves the result empty, which the modes
// take as a failed fetch. The result is held by shared pointer and taken by value, so the
// coroutine's frame keeps it alive.
platform::Routine Serve(const Book* book, int ouid, std::shared_ptr<std::optional<QZBase::MemoryStreamDic>> out) {
    if (const auto found = book->find(ouid); found != book->end()) *out = found->second;
    co_return;
}

// Takes the record by value, so the fixture's copy stays whole for the next build.
platform::Routine ServeMine(std::optional<UserMyData> mine, std::shared_ptr<std::optional<UserMyData>> out) {
    *out = std::move(mine);
    co_return;
}

// The battles against other players, with the player's record and a book of other players to fetch.
class Versus : public ModeTest {
protected:
    // The hooks read mMine and mBook when they are called, so a test may change either one up to
    // the build. The base fixture puts the services back afterwards.
    Versus() {
        Battle().GetMyFightData = [this](auto out, bool, int) { return ServeMine(mMine, std::move(out)); };
        Battle().LocalPlayerUID = [] { return kMe; };
        OtherPlayers().LoadFightData = [this](int ouid, auto out) { return Serve(&mBook, ouid, std::move(out)); };
        OtherPlayers().LeaveWithoutOpponent = [this](GameDungeon&) { ++mLeft; };
        for (const int uid : {11, 12, 13, 21, 22, 23}) Player(uid, fmt::format("P{}", uid));
        ActorAttr attr;
        attr.Set(ALLAttrDef::生命, 800);
        mMine = UserMyData{.UID = kMe, .Level = 5, .Work = 1, .AttrData = attr.ToBytesArr()};
    }

    // Writes one profile into the book. Life is 1000 + uid, so a hit-point figure tells whose it
    // is: 1021 belongs to uid 21.
    void Player(int uid, std::string nick, std::optional<FightPetItem> pet = {}) {
        ActorAttr attr;
        attr.Set(ALLAttrDef::生命, 1000 + uid);
        QZBase::MemoryStreamDic& profile = mBook[uid];
        profile.Set("Level", 10);
        profile.Set("Work", 2);
        profile.Set("Nick", nick);
        profile.Set("AAttr", attr.ToBytesArr());
        if (pet) profile.Set("Pet1", *pet);
    }

    // Makes a mode from a push message holding the common keys and one or two setup records, then
    // builds its battle. InitDataFromMsg has to come before Run, because the build works from the
    // setup it stores.
    template <class Mode>
    std::shared_ptr<Mode> Build(const char* key, const QZBase::Value& setup, const char* key2 = "",
                                const QZBase::Value& setup2 = {}) {
        QZBase::MemoryStreamDic push;
        push.Set("WorldKey", "w");
        push.Set("DunKey", "d_0_1");
        push.Set("NetKey", 3);
        push.Set(key, setup);
        if (*key2) push.Set(key2, setup2);
        auto dungeon = std::make_shared<Mode>(0);
        dungeon->InitDataFromMsg(&push);
        Run(dungeon);
        return dungeon;
    }
    // Replaces the battle of an earlier call. A dungeon that the test still points to stays
    // readable after that.
    void Run(std::shared_ptr<GameDungeon> dungeon) {
        mBattle = std::make_unique<HeadlessBattle>(std::move(dungeon));
        mBattle->Build();
    }

    // The nicks of a camp's slots; "me" for the player, "pet" for a pet, "" for an empty slot.
    static std::vector<std::string> Camp(const ActorList& list) {
        std::vector<std::string> nicks;
        for (const ActorPtr& actor : list) {
            if (!actor)
                nicks.emplace_back();
            else if (dynamic_cast<DungeonPlayer*>(actor.get()))
                nicks.emplace_back("me");
            else if (dynamic_cast<DungeonFightPet*>(actor.get()))
                nicks.emplace_back("pet");
            else
                nicks.push_back(actor->Nick());
        }
        return nicks;
    }

    // Keeps the order of the report, so a comparison pins the order of the keys as well as their
    // presence.
    static std::vector<std::string> Keys(const QZBase::KeyValues& report) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : report) keys.push_back(key);
        return keys;
    }

    Book mBook;
    std::optional<UserMyData> mMine;
    // Counts the calls to leave because no opponent came.
    int mLeft = 0;
    std::unique_ptr<HeadlessBattle> mBattle;
};

using Strings = std::vector<std::string>;
// The keys that close each report compared here, behind those of the mode itself.
const Strings kCheckTail = {"DropList", "KillNPC", "MaxAttr", "ECData"};

Strings Concat(Strings head, const Strings& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(Versus, TheTradeRunPlacesFiveOthersAndLocksAllButTheOpponent) {
    // Uid 12 is the second teammate, so its fetch fails while the other four succeed.
    mBook.erase(12);
    const auto run = Build<GameDungeonCountryBUSI>("DunData", CountryFightBUSI{.Teammate1UID = 11,
                                                                               .Teammate2UID = 12,
                                                                               .OpponentUID = 21,
                                                                               .OpponentTeammate1UID = 22,
                                                                               .OpponentTeammate2UID = 23});
    EXPECT_EQ(Camp(run->ListA()), (Strings{"P11", "me", ""})) << "a failed fetch leaves its slot empty";
    // The opponent stands in the middle slot, with its teammates on either side.
    EXPECT_EQ(Camp(run->ListB()), (Strings{"P22", "P21", "P23"}));
    EXPECT_EQ(run->MaxNPCCount, 3);
    EXPECT_EQ(run->TeamActor2, nullptr);
    EXPECT_FALSE(run->OpponentActor->GetIsLockHelperSkill());
    EXPECT_TRUE(run->OpponentActor1->GetIsLockHelperSkill() && run->TeamActor1->GetIsLockHelperSkill());
    // The fighter carries uid 0, although it was fetched as 21.
    EXPECT_EQ(run->OpponentActor->UID(), 0);
    EXPECT_EQ(run->DungeonKeyPre(), "CBU_");
    EXPECT_EQ(mLeft, 0);

    for (int frame = 0; frame < 10; ++frame) mBattle->Frame(0.1f);
    EXPECT_EQ(run->TrackingData().TrackingVPCName, "P21");
    // 1000 + 21, the full life of the opponent: nothing has hurt it in this second.
    EXPECT_EQ(run->TrackingData().TrackingVPCMinTotalHealth, 1021);
    EXPECT_EQ(Keys(run->MakeDungeonOverParamList()),
              Concat({"WorldKey", "DunKey", "NetKey", "OverKind", "DunData", "BUSI_CHCK_VPC_MINTTLHP"}, kCheckTail));
}

TEST_F(Versus, TheTeamFightSkipsThePlayerAndTakesFreeSlotsInOrder) {
    mBook.erase(22);
    // The player is named second in its own team but already holds the middle slot, so the entry
    // is passed over and 11 and 13 take the slots beside it.
    const auto fight =
        Build<GameDungeonEventPVP>("ATeam", GameEventPVPTeam{.UID1 = 11, .UID2 = kMe, .UID3 = 13}, "DTeam",
                                   GameEventPVPTeam{.TeamID = "T9", .UID1 = 21, .UID2 = 22, .UID3 = 23});
    EXPECT_EQ(Camp(fight->ListA()), (Strings{"P11", "me", "P13"}));
    // Slots are handed out in the order 1, 0, 2: 21 takes the middle, 22 uses up slot 0 without
    // arriving, and 23 gets slot 2.
    EXPECT_EQ(Camp(fight->ListB()), (Strings{"", "P21", "P23"})) << "the failed second member took slot 0";
    // Just those who arrived are counted, 21 and 23.
    EXPECT_EQ(fight->MaxNPCCount, 2);
    EXPECT_EQ(fight->DungeonKeyPre(), "CBU_");
    EXPECT_EQ(Keys(fight->MakeDungeonOverParamList()),
              Concat({"WorldKey", "DunKey", "NetKey", "OverKind", "UED", "TeamID"}, kCheckTail));
}

TEST_F(Versus, TheEmpireWarAndTheLadderFightOneOpponentWithItsPets) {
    const FightPetItem pet{.PItem = PetItem{.PetID = 5, .Nick = "pet"}};
    Player(31, "P31", pet);
    // The player's second pet ends up in slot 2, and the opponent's first pet in slot 0.
    mMine->FPet2 = pet;
    const auto war = Build<DungeonCountryWarPVP>("DunData", CountryFightWar{.OpponentUID = 31});
    EXPECT_EQ(Camp(war->ListA()), (Strings{"", "me", "pet"}));
    EXPECT_EQ(Camp(war->ListB()), (Strings{"pet", "P31", ""}));
    // The opponent's pet has to be beaten too, so it counts beside its owner.
    EXPECT_EQ(war->MaxNPCCount, 2);
    EXPECT_EQ(Keys(war->MakeDungeonOverParamList()),
              Concat({"WorldKey", "DunKey", "NetKey", "OverKind", "DunData"}, kCheckTail));

    const auto ladder = Build<DungeonLadderPVE>("LData", LadderDungeonData{.OpponentUID = 21});
    // Uid 21 has no pet in the book, so both slots beside it stay empty.
    EXPECT_EQ(Camp(ladder->ListB()), (Strings{"", "P21", ""}));
    EXPECT_EQ(ladder->DungeonKeyPre(), "LAD_");
    EXPECT_EQ(Keys(ladder->MakeDungeonOverParamList()),
              Concat({"WorldKey", "DunKey", "NetKey", "OverKind", "OUID", "LDR_CHCK_MINTTLHP", "LDR_CHCK_ATTRLIST",
                      "LDR_CHCK_MAXINJURY"},
                     kCheckTail));
    EXPECT_EQ(mLeft, 0);
}

TEST_F(Versus, WithoutARealOpponentThePlayerLeaves) {
    // Four ways to have nobody to fight: an opponent who cannot be fetched, none named at all, an
    // opponent and a teammate who both fail, and a team that names only the player itself. Each
    // one leaves exactly once.
    Build<DungeonCountryWarPVP>("DunData", CountryFightWar{.OpponentUID = 99});
    Build<DungeonLadderPVE>("LData", LadderDungeonData{});
    Build<GameDungeonCountryBUSI>("DunData", CountryFightBUSI{.OpponentUID = 98, .OpponentTeammate1UID = 97});
    Build<GameDungeonEventPVP>("DTeam", GameEventPVPTeam{.UID1 = kMe});
    EXPECT_EQ(mLeft, 4);
}

TEST_F(Versus, WithoutItsRecordThePlayerIsMissingAndToldWhy) {
    // An empty record stands for a failed fetch of the player's own data.
    mMine.reset();
    const auto war = Build<DungeonCountryWarPVP>("DunData", CountryFightWar{.OpponentUID = 21});
    EXPECT_EQ(Camp(war->ListA()), (Strings{"", "", ""}));
    EXPECT_EQ(Messages, (Strings{"创建战斗失败，请检查您的网络或重新登录！"}));
}

TEST_F(Versus, AGroupBossBringsTwoAlliesInPlaceOfThePets) {
    // The player has a pet here to show that it stays out, even though the right slot remains
    // free.
    mMine->FPet1 = FightPetItem{.PItem = PetItem{.PetID = 5}};
    const auto boss = Build<GameDungeonPVE>("WorldKey", std::string(TableDef::WORLDKEY_EVENTGROUPBOSS), "EData",
                                            UserGameEventData{.LeftUID = 11, .RightUID = 99});
    EXPECT_EQ(Camp(boss->ListA()), (Strings{"P11", "me", ""})) << "the right ally could not be fetched";
    ASSERT_NE(boss->LeftActor, nullptr);
    EXPECT_TRUE(boss->LeftActor->GetIsLockHelperSkill());
    EXPECT_EQ(boss->LeftUser->Nick, "P11");
    EXPECT_EQ(boss->RightActor, nullptr);
}

// An adventure battle whose event names these power windows.
class PowerWindowAdventure : public GameDungeonPVE {
public:
    // The list is read in pairs, the lowest and the highest power of each window.
    explicit PowerWindowAdventure(std::vector<int> windows) : GameDungeonPVE(0), mWindows(std::move(windows)) {}

protected:
    std::vector<int> PlayerPowerList() const override { return mWindows; }

private:
    std::vector<int> mWindows;
};

// One request for a player by power; the defaulted comparison lets a test compare the whole
// sequence of calls at once.
struct PowerCall {
    int Lowest, Highest;
    std::vector<int> Excludes;
    bool operator==(const PowerCall&) const = default;
};

TEST_F(Versus, AnAdventureQueuesOnePlayerPerPowerWindow) {
    // Each call is answered by the next of these players; 0 is a failed call.
    std::deque<int> answers = {21, 22, 0};
    std::vector<PowerCall> calls;
    // Takes one answer per call, and front() needs one to be there, so a test must supply as many
    // answers as it has valid windows.
    OtherPlayers().LoadPlayerByPower = [&](int lowest, int highest, std::vector<int> excludes, auto out) {
        calls.push_back({lowest, highest, excludes});
        const int uid = answers.front();
        answers.pop_front();
        if (uid != 0) {
            // The profile names its own uid, which is how the next call comes to exclude this
            // player.
            mBook[uid].Set("OUID", uid);
            return Serve(&mBook, uid, std::move(out));
        }
        // The book has no entry 0, so the result stays empty.
        return Serve(&mBook, 0, std::move(out));
    };
    // Four windows: 1000 to 2000, 3000 to 2500, 500 to 900 and 0 to 99. The second is upside down,
    // which leaves three calls for the three answers.
    auto adventure = std::make_shared<PowerWindowAdventure>(std::vector<int>{1000, 2000, 3000, 2500, 500, 900, 0, 99});
    QZBase::MemoryStreamDic push;
    push.Set("DunKey", "d_0_1");
    push.Set("EData", UserGameEventData{.EventID = 4});
    adventure->InitDataFromMsg(&push);
    Run(adventure);

    // The excluded uids grow with each player found: first the player alone, then 21, then 22.
    EXPECT_EQ(calls, (std::vector<PowerCall>{{1000, 2000, {kMe}}, {500, 900, {kMe, 21}}, {0, 99, {kMe, 21, 22}}}))
        << "a window whose maximum is below its minimum is skipped";
    EXPECT_EQ(adventure->MaxNPCCount, 2);
    // The players found are queued, and these frames bring them into the enemy camp.
    for (int frame = 0; frame < 5; ++frame) mBattle->Frame(0.1f);
    EXPECT_EQ(Camp(adventure->ListB()), (Strings{"P21", "P22", ""}));
    ASSERT_TRUE(dynamic_cast<DungeonEventPVPActor*>(adventure->ListB()[0].get()));
    EXPECT_EQ(adventure->ListB()[0]->DunActorKey().substr(0, 2), "BU");
    EXPECT_EQ(adventure->ListB()[0]->MaxHP(), 1021);

    EXPECT_EQ(mLeft, 0);

    // Without an event record no window is asked for.
    calls.clear();
    // InitDataFromMsg is not called for this one, so it holds no event.
    Run(std::make_shared<PowerWindowAdventure>(std::vector<int>{1000, 2000}));
    EXPECT_TRUE(calls.empty());

    // An event of players alone whom none came to fight is left, not won.
    answers = {0};
    auto deserted = std::make_shared<PowerWindowAdventure>(std::vector<int>{1000, 2000});
    deserted->InitDataFromMsg(&push);
    Run(deserted);
    EXPECT_EQ(mLeft, 1);
}

TEST_F(Versus, ABattleLeftWhileItIsBuiltEndsItsBuildWithoutAWord) {
    // Turns false in the middle of the build, while the player's record is being fetched. That
    // fetch also fails, which in a current battle would show the red message.
    bool current = true;
    OtherPlayers().IsCurrent = [&](const GameDungeon&) { return current; };
    Battle().GetMyFightData = [&](auto out, bool, int) {
        current = false;
        return ServeMine(std::nullopt, std::move(out));
    };
    const auto war = Build<DungeonCountryWarPVP>("DunData", CountryFightWar{.OpponentUID = 21});
    // This build is out of date from its first step, as the flag is still false.
    const auto adventure = Build<GameDungeonPVE>("EData", UserGameEventData{});
    EXPECT_EQ(Camp(war->ListB()), (Strings{"", "", ""}));
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(mLeft, 0);
}

TEST_F(Versus, TheLadderKeepsTheWeakestOpponentItSaw) {
    // For attack the lower value is the weaker one, so 300 becomes 200. For damage taken the
    // higher one is, so 10 becomes 30, while -5 does not replace the 0 already there.
    ActorAttr seen;
    seen.Set(ALLAttrDef::物攻, 300);
    seen.Set(ALLAttrDef::物理受伤加成, 10);
    ActorAttr now;
    now.Set(ALLAttrDef::物攻, 200);
    now.Set(ALLAttrDef::物理受伤加成, 30);
    now.Set(ALLAttrDef::魔法受伤加成, -5);
    DungeonLadderPVE::CheckPveAttrChange(&seen, &now);
    EXPECT_EQ(std::tuple(seen[ALLAttrDef::物攻], seen[ALLAttrDef::物理受伤加成], seen[ALLAttrDef::魔法受伤加成]),
              std::tuple(200, 30, 0));
    now.Set(ALLAttrDef::物攻, 900);
    DungeonLadderPVE::CheckPveAttrChange(&seen, &now);
    EXPECT_EQ(seen[ALLAttrDef::物攻], 200) << "a recovery is not seen";
    // A null record is accepted and the call simply returns.
    DungeonLadderPVE::CheckPveAttrChange(nullptr, &now);

    const auto ladder = Build<DungeonLadderPVE>("LData", LadderDungeonData{.OpponentUID = 21});
    for (int frame = 0; frame < 10; ++frame) mBattle->Frame(0.1f);
    ASSERT_TRUE(ladder->TrackingData().IsLegal());
    // Full life of uid 21, so the smallest total seen is still 1021.
    EXPECT_EQ(ladder->TrackingData().TrackingOpponentMinTotalHealth, 1021);
}

}  // namespace
}  // namespace QZ::Game
