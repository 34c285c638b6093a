/*
 * Runs one attempt on a borrowed map and replays logged plays through the same code. Start resets
 * the state, then each Move slides a piece and logs it, and Judge must follow to count the step
 * and decide the outcome. A verdict that ends the attempt blocks further moves until RollBack
 * reopens it or Start begins again. ReplayLog drives this cycle from a log and compares every stop
 * cell with the recorded one.
 */
#include "puzzle/PuzzleAttempt.h"

namespace QZ::Game {

// Rows grow downwards: (2,5) to (2,1) is Up. Equal cells count as Down, and when the columns
// differ the rows are ignored.
GMapMoveDir MoveDirOf(QZBase::Vec2I from, QZBase::Vec2I to) {
    if (from.X == to.X) return to.Y >= from.Y ? GMapMoveDir::Down : GMapMoveDir::Up;
    return to.X >= from.X ? GMapMoveDir::Right : GMapMoveDir::Left;
}

void PuzzleAttempt::Start(GameMap& map, int stepLimit) {
    // Only the pointer is kept, so the map must outlive its use by the attempt.
    mMap = &map;
    mLimitStep = stepLimit >= 1 ? stepLimit : kNoStepLimit;
    mTimeLimit = map.MapTime >= 1 ? static_cast<float>(map.MapTime) : mDefaultMaxSec;
    map.ResetMapData();
    // Seeding from the map's ID gives a replay the same draws as the play it checks.
    map.SeedRandom(static_cast<std::uint32_t>(map.GetMapID()));
    mHoldPause = false;
    mOver = false;
    mSolved = false;
    mTimeJudged = false;
    mPlay.Clear();
}

bool PuzzleAttempt::Tick(float seconds) {
    if (!mMap || mHoldPause || mOver || mTimeLimit <= 0) return false;
    mTimeLimit -= seconds;
    // With 0.5 seconds left, Tick(1) leaves -0.5 and answers true. Later calls stop at the first
    // check, and Judge finds the time at or below 0.
    if (mTimeLimit > 0 || mTimeJudged) return false;
    mTimeJudged = true;
    return true;
}

bool PuzzleAttempt::Move(int x, int y, GMapMoveDir dir, int& endx, int& endy) {
    endx = x;
    endy = y;
    if (!mMap || mOver) return false;
    if (!mMap->MoveActor(x, y, dir, endx, endy)) return false;
    mPlay.AddStep({x, y}, {endx, endy});
    return true;
}

// Stops both moves and clock. It reads mMap unchecked, so Judge tests the map first.
PuzzleJudgement PuzzleAttempt::End(PuzzleVerdict verdict, bool withRecord, bool canContinue, std::string message) {
    mOver = true;
    mHoldPause = true;
    PuzzleJudgement judgement{.Verdict = verdict, .Message = std::move(message)};
    if (withRecord)
        judgement.Record = ResultParams{.MapID = mMap->GetMapID(), .IsWain = false, .IsCanContinue = canContinue};
    return judgement;
}

PuzzleJudgement PuzzleAttempt::Judge() {
    if (!mMap || mOver) return {.Verdict = PuzzleVerdict::AlreadyOver};
    // Counted first but tested last: with one step left, a move that solves the map still wins,
    // and any other undecided move ends as OutOfSteps.
    --mLimitStep;
    if (mTimeLimit <= 0) return End(PuzzleVerdict::OutOfTime, true, false);
    // Comes before the enemy check, so a board that is both stuck and hit ends as Stuck, without
    // the offer to continue.
    if (mMap->CheckCanNotMove()) return End(PuzzleVerdict::Stuck, true, false);
    if (mMap->CheckFail()) return End(PuzzleVerdict::HitEnemy, true, true);
    if (mMap->CheckSuccess()) {
        // The clock stops with a success.
        mOver = true;
        mSolved = true;
        mHoldPause = true;
        return {.Verdict = PuzzleVerdict::Solved};
    }
    // Runs only when the move decided nothing. The events can change the board, hence the second
    // stuck check.
    mMap->OnMoveEndEvent();
    if (mMap->CheckCanNotMove()) return End(PuzzleVerdict::StuckAfterEvents, false, false, "无路可走，解谜失败！");
    if (mLimitStep <= 0) return End(PuzzleVerdict::OutOfSteps, false, false, "没有步数了，解谜失败！");
    return {.Verdict = PuzzleVerdict::Playing};
}

bool PuzzleAttempt::RollBack() {
    if (!mMap || !mOver || mSolved || !mMap->LastMoveFailed() || mTimeLimit <= 0) return false;
    mMap->RollBackMove();
    mOver = false;
    mHoldPause = false;
    ++mLimitStep;
    // The losing move stays in the play and the marker follows it, so a replay makes the move and
    // then undoes it.
    mPlay.AddStep(MapSuccessLog::kRollBackFlag);
    return true;
}

ReplayOutcome ReplayLog(GameMap& map, const MapSuccessLog& log, int stepLimit) {
    ReplayOutcome outcome;
    PuzzleAttempt attempt;
    attempt.Start(map, stepLimit);
    // Returns the outcome with the counts reached so far.
    const auto refuse = [&outcome](int step, std::string reason) {
        outcome.FailedAt = step;
        outcome.Reason = std::move(reason);
        return outcome;
    };
    PuzzleVerdict last = PuzzleVerdict::Playing;
    for (int i = 0; i < log.Count(); ++i) {
        const MapSuccessLog::OneStep& step = log.Steps()[static_cast<std::size_t>(i)];
        if (step.Flag) {
            if (*step.Flag == MapSuccessLog::kHelperFlag) {
                if (attempt.IsOver()) return refuse(i, "an agent after the end");
                switch (map.TryActivateHelper()) {
                    case HelperActivation::NotAllowed:
                        return refuse(i, "no agents on this map");
                    case HelperActivation::AlreadyActive:
                        break;
                    case HelperActivation::Activated:
                        ++outcome.HelpersFree;
                        break;
                    case HelperActivation::NeedsPurchase:
                        map.GrantBoughtHelper();
                        ++outcome.HelpersBought;
                        break;
                }
            } else if (*step.Flag == MapSuccessLog::kRollBackFlag) {
                // Only a marker directly after a losing move on an enemy is accepted; `last` then
                // returns to Playing, so a second one in a row is refused.
                if (last != PuzzleVerdict::HitEnemy || !attempt.RollBack()) return refuse(i, "nothing to undo");
                ++outcome.RollBacks;
                last = PuzzleVerdict::Playing;
            }
            continue;
        }
        if (attempt.IsOver()) return refuse(i, "a move after the end");
        int endx = 0;
        int endy = 0;
        // The log gives only the direction; the map decides where the piece stops. A step
        // "1,1,1,4" slides Down from (1,1) and must end at (1,4).
        if (!attempt.Move(step.From.X, step.From.Y, MoveDirOf(step.From, step.To), endx, endy))
            return refuse(i, "a move that moves nothing");
        if (endx != step.To.X || endy != step.To.Y) return refuse(i, "a move that stops elsewhere");
        ++outcome.Moves;
        last = attempt.Judge().Verdict;
        // HitEnemy passes because a roll-back may come next. Without one, the following move is
        // refused as coming after the end.
        if (last != PuzzleVerdict::Playing && last != PuzzleVerdict::Solved && last != PuzzleVerdict::HitEnemy)
            return refuse(i, "the attempt failed");
    }
    // Reached when the log runs out, so FailedAt is one past the last step's index.
    if (!attempt.IsSolved()) return refuse(log.Count(), "not solved");
    outcome.Solved = true;
    outcome.Gold = attempt.GoldCollected();
    return outcome;
}

}  // namespace QZ::Game
