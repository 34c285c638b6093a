// What the server keeps of a role's adventure events: its puzzle and tower progress, the counts of the day, the
// events that it may sweep, the events that it has entered, the special event that is open and what its battles were
// paid that they have not spent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/records/UserGameEventData.h"

namespace QZ::Server {

struct AdventureRecord {
    // The client keys of the entered events that are remembered, so that none is entered twice.
    static constexpr int kRememberedEvents = 500;

    int PuzzleID = 1;
    int FightTowerID = 1;
    Game::UserGameEventDailyCount Counts;
    Game::UserGameEventCanSweep Sweep;
    std::vector<int> Entered;  // oldest first
    std::optional<Game::UserGameEventData> Special;
    std::string SpecialKey;
    // The prices paid for event battles that were not fought to their end, each once, in order: those of the battle
    // under way, and those that the battles that another start replaced before their report still owe the role (see
    // `Battles`). Saved data from before it owes nothing.
    std::vector<std::string> Unspent;
    // What the open puzzle was paid for: agents and roll-backs, each spent once by the play that solves it, and the
    // tip, paid once for each time the puzzle is opened.
    int PuzzleHelpersBought = 0;
    int PuzzleRollBacksBought = 0;
    int PuzzleTipBought = 0;  // 1 once paid; the record format keeps no truth values

    void Tags(QZBase::RecordTags& tag) {
        tag(1, PuzzleID);
        tag(2, FightTowerID);
        tag(3, Counts);
        tag(4, Sweep);
        tag(5, Entered);
        tag(6, Special);
        tag(7, SpecialKey);
        tag(8, Unspent);
        tag(9, PuzzleHelpersBought);
        tag(10, PuzzleRollBacksBought);
        tag(11, PuzzleTipBought);
    }
};

}  // namespace QZ::Server
