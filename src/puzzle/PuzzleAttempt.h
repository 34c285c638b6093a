// One attempt at a puzzle map: its time and step limits, the judgement after each move, and the play so far as a
// solution log. The screen plays through it, and the server replays a reported play on it, so both judge alike:
// an attempt is judged until it ends, and an ended attempt is never judged again.
#pragma once

#include <optional>
#include <string>

#include "puzzle/GameMap.h"
#include "puzzle/MapSuccessLog.h"

namespace QZ::Game {

enum class PuzzleVerdict {
    Playing,
    Solved,
    // A piece stands on an enemy or a guard: the move can be undone for a price.
    HitEnemy,
    OutOfTime,
    Stuck,
    // Stuck once the move's map events have run.
    StuckAfterEvents,
    OutOfSteps,
    // The attempt had already ended; nothing was judged.
    AlreadyOver,
};

struct PuzzleJudgement {
    PuzzleVerdict Verdict = PuzzleVerdict::Playing;
    // The outcome for the fail panel, for the failures that carry one.
    std::optional<ResultParams> Record;
    // The orange message of a failure without record.
    std::string Message;

    bool Ended() const { return Verdict != PuzzleVerdict::Playing && Verdict != PuzzleVerdict::AlreadyOver; }
    bool Failed() const { return Ended() && Verdict != PuzzleVerdict::Solved; }
};

// The direction of a logged move: the column decides first.
GMapMoveDir MoveDirOf(QZBase::Vec2I from, QZBase::Vec2I to);

class PuzzleAttempt {
public:
    // The seconds of a map without a time limit.
    static constexpr float mDefaultMaxSec = 100000000.0f;
    // No limit: 1000 below the largest integer.
    static constexpr int kNoStepLimit = 2147482647;

    // Starts or restarts on `map` (reset to its start, its draws seeded by its key) with the table's step limit (0 or
    // less: none).
    void Start(GameMap& map, int stepLimit);
    GameMap* Map() const { return mMap; }

    // Counts down; answers true in the one call in which the time runs out, when `Judge` is due.
    bool Tick(float seconds);
    void HoldPause(bool pause) { mHoldPause = pause; }
    bool IsPaused() const { return mHoldPause; }

    // Slides a piece and logs it; false when nothing moved or the attempt is over.
    bool Move(int x, int y, GMapMoveDir dir, int& endx, int& endy);
    // After a move ends (or the time runs out): counts the step and judges, in this order, time, stuck, an enemy,
    // success, then the move's events, stuck again and the steps.
    PuzzleJudgement Judge();
    // Undoes the losing move after a paid roll-back: the step comes back, the time does not.
    bool RollBack();
    // Notes an agent's activation in the play.
    void NoteHelper() { mPlay.AddStep(MapSuccessLog::kHelperFlag); }

    bool IsOver() const { return mOver; }
    bool IsSolved() const { return mSolved; }
    float TimeLeft() const { return mTimeLimit; }
    int StepsLeft() const { return mLimitStep; }
    int GoldCollected() const { return mMap ? mMap->CollectedGold() : 0; }
    // The play since the start, with its markers, as the server replays it.
    const MapSuccessLog& Play() const { return mPlay; }

private:
    PuzzleJudgement End(PuzzleVerdict verdict, bool withRecord, bool canContinue, std::string message = {});

    GameMap* mMap = nullptr;
    float mTimeLimit = mDefaultMaxSec;
    int mLimitStep = kNoStepLimit;
    bool mHoldPause = false;
    bool mOver = false;
    bool mSolved = false;
    bool mTimeJudged = false;
    MapSuccessLog mPlay;
};

// What a replay of a log came to.
struct ReplayOutcome {
    bool Solved = false;
    // The step of the log at which it went wrong, with the reason; empty when solved.
    int FailedAt = -1;
    std::string Reason;
    int Moves = 0;
    int HelpersFree = 0;
    int HelpersBought = 0;
    int RollBacks = 0;
    int Gold = 0;
};

// Plays a log on `map` from its start as the screen would, each move judged; an agent beyond the free uses counts
// as bought, and "B" undoes a losing move. Solved only when the last move solves the map within its limits.
ReplayOutcome ReplayLog(GameMap& map, const MapSuccessLog& log, int stepLimit);

}  // namespace QZ::Game
