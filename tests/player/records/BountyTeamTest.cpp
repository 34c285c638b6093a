/*
 * Bounty team records are checked without a server: TeamOf builds teams of a chosen size, pool and
 * state, and FakeReply stands in for a keyed reply. The tests cover sharing out a pool, deciding
 * whether the player has a team, clearing that state, copying a member, reading search results and
 * ordering fight logs. Where one object serves several steps, flags are set beforehand so that a
 * change, or the lack of one, is visible.
 */
#include <map>
#include <optional>
#include <string>

#include <gmock/gmock.h>

#include "player/records/GameEventPVPTeam.h"

namespace QZ::Game {
namespace {

// Members fill UID1 to UID3 in order and the remaining ids keep their defaults; the default state
// 1 is one that counts as the player's own team.
GameEventPVPTeam TeamOf(int members, int pool, int state = 1) {
    GameEventPVPTeam team{.TeamID = "T", .State = state, .AwardCount = pool};
    if (members > 0) team.UID1 = 11;
    if (members > 1) team.UID2 = 12;
    if (members > 2) team.UID3 = 13;
    return team;
}

TEST(BountyTeam, AMembersShareOfThePoolRoundsByKindAndAnEmptyTeamHasNone) {
    struct Case {
        int Members, Pool, Kind, Share;
    };
    // 100 / 3 is 33.3, which kind 2 rounds up to 34 and kinds 0 and 1 bring to 33. 7 / 2 is 3.5,
    // where kind 0 gives 4 and kind 1 gives 3. With no members the share is 0, whatever the pool.
    for (const Case c : {Case{3, 100, 2, 34}, Case{3, 100, 1, 33}, Case{3, 100, 0, 33}, Case{2, 7, 2, 4},
                         Case{3, 9, 2, 3}, Case{2, 7, 0, 4}, Case{2, 7, 1, 3}, Case{0, 100, 2, 0}, Case{0, 0, 0, 0}}) {
        EXPECT_EQ(TeamOf(c.Members, c.Pool).CalcPartAwardCount(c.Kind), c.Share)
            << c.Members << " members, a pool of " << c.Pool << ", kind " << c.Kind;
    }
}

TEST(BountyTeam, OnlyAFightingTeamCountsAsThePlayersOwn) {
    _PVPEventInfo info;
    for (const int state : {0, 2, 4}) {
        info.CheckSetTeam(TeamOf(1, 5, state));
        EXPECT_TRUE(info.InitOver);
        EXPECT_FALSE(info.HasTeam) << "state " << state;
    }
    for (const int state : {1, 3}) {
        info.CheckSetTeam(TeamOf(1, 5, state));
        EXPECT_TRUE(info.HasTeam) << "state " << state;
    }
    GameEventPVPTeam unnamed = TeamOf(1, 5);
    unnamed.TeamID.clear();
    // The loops above left this true, so it is lowered to show that a missing team does not raise
    // it.
    info.InitOver = false;
    // Three inputs count as no team: an empty optional, a team with an empty TeamID and a team
    // without members.
    for (const auto& none : {std::optional<GameEventPVPTeam>(), std::optional(unnamed), std::optional(TeamOf(0, 5))}) {
        info.HasTeam = true;
        info.CheckSetTeam(none);
        EXPECT_FALSE(info.HasTeam);
        EXPECT_FALSE(info.InitOver) << "no team leaves the learning as it was";
    }
}

TEST(BountyTeam, ClearingForgetsTheTeamAndItsOpponentsButNotAFetchUnderWay) {
    _PVPEventInfo info;
    // All four flags start true, so the one that Clear leaves alone stands out.
    info.IsIniting = info.InitOver = info.HasTeam = info.IsGettingData = true;
    info.SetOpponentList({TeamOf(1, 1), TeamOf(2, 2)});
    EXPECT_EQ(info.GetOpponentTeam()->AwardCount, 1) << "the oldest first";
    info.Clear();
    EXPECT_FALSE(info.IsIniting || info.InitOver || info.HasTeam);
    EXPECT_TRUE(info.IsGettingData);
    EXPECT_EQ(info.OpponentListCount(), 0);
    // With the list emptied, asking for an opponent yields nothing.
    EXPECT_FALSE(info.GetOpponentTeam());
}

TEST(BountyTeam, AMemberCopyTakesAllButTheFrameAndTellsWhetherAnythingChanged) {
    GameEventPVPUser mine{.UID = 1, .Power = 10, .Nick = "a", .HeadFrame = "f1"};
    EXPECT_FALSE(mine.CheckCopy(nullptr));
    const GameEventPVPUser same{.UID = 1, .Power = 10, .Nick = "a", .HeadFrame = "f2"};
    EXPECT_FALSE(mine.CheckCopy(&same)) << "the frame is not compared";
    const GameEventPVPUser other{.UID = 1,
                                 .Power = 20,
                                 .Nick = "b",
                                 .Equip = "1|2|3|4",
                                 .Work = 3,
                                 .HeadIcon = "h",
                                 .SIDGroup = "g",
                                 .HeadFrame = "f3"};
    // The return value reports a difference, and the copy happens in the same call; HeadFrame
    // keeps "f1" because it is neither compared nor copied.
    EXPECT_TRUE(mine.CheckCopy(&other));
    EXPECT_EQ(mine.Power, 20);
    EXPECT_EQ(mine.Equip, "1|2|3|4");
    EXPECT_EQ(mine.SIDGroup, "g");
    EXPECT_EQ(mine.HeadFrame, "f1");
}

// Holds records under their keys, as a reply does.
struct FakeReply {
    std::map<std::string, GameEventPVPTeam> Teams;
    template <class T>
    std::optional<T> Get(const std::string& key) const {
        // A missing key gives an empty optional, which is what ends the numbered reading. Only
        // teams are stored, so T must be constructible from one.
        const auto found = Teams.find(key);
        return found == Teams.end() ? std::nullopt : std::optional(found->second);
    }
};

TEST(BountyTeam, ASearchReadsTheNumberedTeamsUpToAGapAndTwentyAtMost) {
    PVPTeamList list;
    FakeReply gap;
    // Number 5 is absent, so reading stops after 0 to 4 and Team_6 is not reached.
    for (const int i : {0, 1, 2, 3, 4, 6}) gap.Teams["Team_" + std::to_string(i)] = TeamOf(1, i);
    list.ReadDataFromMSG(&gap);
    EXPECT_EQ(list.TeamList.size(), 5u);
    FakeReply many;
    for (int i = 0; i < 25; ++i) many.Teams["Team_" + std::to_string(i)] = TeamOf(1, i);
    // The same list is reused: 20 entries rather than 25 shows both the cap and that the earlier
    // five were replaced.
    list.ReadDataFromMSG(&many);
    EXPECT_EQ(list.TeamList.size(), 20u);
    // The cast gives the null pointer a reply type; a null reply empties the list.
    list.ReadDataFromMSG(static_cast<const FakeReply*>(nullptr));
    EXPECT_TRUE(list.TeamList.empty());
}

TEST(BountyTeam, FightLogsSortNewestFirst) {
    std::vector<PVPFightResultInfo> fights{{.FightID = 2}, {.FightID = 9}, {.FightID = 5}};
    // Sort serves as the comparison and puts the larger FightID first, giving 9, 5, 2.
    std::ranges::sort(fights, PVPFightResultInfo::Sort);
    EXPECT_EQ(fights.front().FightID, 9);
    EXPECT_EQ(fights.back().FightID, 2);
}

}  // namespace
}  // namespace QZ::Game
