/*
 * Holds the state of a sliding puzzle board and applies its rules. The grid is built empty and
 * filled with values, and `ResetMapData` then opens it for play; `MoveActor` refuses while
 * MapInitOver is unset. A move exchanges the values of its two end cells at once, logs itself in
 * MovePath and queues its consequences, which wait until `OnMoveEndEvent` runs them, ages the
 * overlays and tells the listener. `RollBackMove` takes back the last logged exchange, while a
 * snapshot brings back the cells together with the counters and the random state.
 */
#include "puzzle/GameMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "foundation/events/NotifyKeys.h"
#include "foundation/util/SmallMaps.h"

namespace QZ::Game {
namespace {

// Indexed by direction as {dx, dy}: 0 and 1 step along y, 2 and 3 along x. `CalcMoveDir` repeats
// the same order in its cases, so the two must change together.
constexpr int kDirSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// Guards the index into kDirSteps, since directions arrive as plain numbers.
bool IsDir(int dir) { return dir >= 0 && dir <= 3; }
bool IsGroup(int group, MVOGroup of) { return group == static_cast<int>(of); }

}  // namespace

// Takes the counter's value and raises it, so maps made one after another get different numbers.
GameMap::GameMap() : CreateID(mStaticCreateID++) {}

GameMap::~GameMap() = default;

// The listener is optional; without one the notice is dropped and the rules run on as before.
void GameMap::Raise(const char* key, const std::string& value) const {
    if (Notify) Notify(key, value);
}

// Draws from 0 to max - 1. A max of 0 or less gives 0 and leaves the state alone, so it uses up no
// draw. From a state of 1, the three steps give 8193, 8193 and 270369, and a max of 10 then draws
// 9. A state of 0 would stay 0 for good, so a seed must not be 0.
int GameMap::NextRandomInt(int max) {
    if (max <= 0) return 0;
    // xorshift32: the same draws on every machine.
    std::uint32_t x = mRandomState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    mRandomState = x;
    // The remainder is taken unsigned, so a state with its top bit set cannot give a negative
    // draw.
    return static_cast<int>(x % static_cast<std::uint32_t>(max));
}

// Clears the grid before the size check, so a refused size leaves an empty board, not the old one.
// Negative sides become 0. Every `MapVO` pointer handed out earlier is dead after this call.
bool GameMap::BuildEmptyMapData(int x, int y) {
    MapArr.clear();
    if (x > kMaxSide || y > kMaxSide) return false;
    x = std::max(x, 0);
    y = std::max(y, 0);
    // Columns come first: a cell is MapArr[x][y], and the scans below that go by column depend on
    // it.
    MapArr.resize(static_cast<std::size_t>(x));
    for (int i = 0; i < x; ++i) {
        auto& column = MapArr[static_cast<std::size_t>(i)];
        column.reserve(static_cast<std::size_t>(y));
        for (int j = 0; j < y; ++j) {
            auto& vo = column.emplace_back(MapVO::Empty());
            vo->X = i;
            vo->Y = j;
        }
    }
    return true;
}

bool GameMap::SetInitMapData(int x, int y, int value) {
    MapVO* vo = GetMapVOByPos(x, y);
    if (!vo) return false;
    vo->Init(value);
    return true;
}

bool GameMap::ResetMapData() {
    MapInitOver = false;
    mActiveHelperCount = 0;
    // FreeHelp is copied only here, so a flag set during play counts from the next reset on.
    mCurHelperUseCount = FreeHelp;
    mCollectedGold = 0;
    mMoveFail = false;
    // A solving move is never finished, so its events would otherwise run in the next play.
    while (!mQueue.empty()) {
        // Ownership goes back to the pools; the pop then removes the emptied pointer.
        mEventPools.Destroy(std::move(mQueue.front()));
        mQueue.pop_front();
    }
    MovePath.clear();
    for (auto& column : MapArr)
        for (auto& vo : column) vo->Reset();
    MapInitOver = true;
    return true;
}

bool GameMap::TryGetMapValue(int x, int y, MapVO*& value) const {
    value = GetMapVOByPos(x, y);
    return value != nullptr;
}

// Gives null off the board, and callers rely on that: `MoveActor` and `CheckDirHasEnemy` step past
// the edge on purpose and take null as the end.
MapVO* GameMap::GetMapVOByPos(int x, int y) const {
    if (!Inside(x, y)) return nullptr;
    return MapArr[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
}

bool GameMap::IsVoSuccess(int x, int y) const {
    const MapVO* vo = GetMapVOByPos(x, y);
    return vo && vo->Success();
}

// A place off the board answers true, so the edge counts as a closed side in `CheckCanNotMove`.
bool GameMap::IsVoNeverMoveIn(int x, int y) const {
    const MapVO* vo = GetMapVOByPos(x, y);
    return !vo || !vo->IsNeverMoveIn();
}

// The overlay stays owned by its cell. The pointer must not be kept across `OnMoveEndEvent` or
// `RestoreSnapshot`, which can remove it.
AppendVO* GameMap::AppendMapData(int x, int y, int value) {
    MapVO* vo = GetMapVOByPos(x, y);
    return vo ? vo->SetAppend(value) : nullptr;
}

void GameMap::ClearAllAppend(int value) {
    for (auto& column : MapArr)
        for (auto& vo : column) vo->ClearAppend(value);
}

// The cell does not own the view. `ClearBindings` has to run before bound views are destroyed, or
// `RollBackMove` would call a dead one.
bool GameMap::TryBindActor(int x, int y, IMapPieceView* actor) {
    MapVO* vo = GetMapVOByPos(x, y);
    if (!vo) return false;
    vo->BindMapCell = actor;
    return true;
}

void GameMap::ClearBindings() {
    for (auto& column : MapArr)
        for (auto& vo : column) vo->BindMapCell = nullptr;
}

bool GameMap::GetPreciseActorPos(int x, int y, MapVO*& vo) const {
    vo = GetMapVOByPos(x, y);
    if (vo && vo->IsActorIn()) return true;
    vo = nullptr;
    return false;
}

// Turns a point into a cell by whole division: with an IconSize of 100, (250, 130) is cell (2, 1).
// A point exactly on the far edge passes the range check but divides to one past the last cell,
// where the lookup finds nothing.
bool GameMap::GetPreciseActor(int screenx, int screeny, MapVO*& vo) const {
    vo = nullptr;
    if (IconSize <= 0) return false;
    if (screenx < 0 || screeny < 0 || screenx > IconSize * MapSizeW || screeny > IconSize * MapSizeH) return false;
    return GetPreciseActorPos(screenx / IconSize, screeny / IconSize, vo);
}

// Leaves -1, -1 for a point outside. Unlike `GetPreciseActor`, it does not ask whether a piece is
// there.
void GameMap::GetCurActor(int screenx, int screeny, int& x, int& y) const {
    x = -1;
    y = -1;
    if (IconSize <= 0) return;
    if (screenx < 0 || screeny < 0 || screenx > IconSize * MapSizeW || screeny > IconSize * MapSizeH) return;
    x = screenx / IconSize;
    y = screeny / IconSize;
}

// The point is ignored: every piece on the board is added, row by row, behind whatever the list
// already holds.
bool GameMap::GetActorList(int /*screenx*/, int /*screeny*/, std::vector<MapVO*>& list) const {
    for (int y = 0; y < GridH(); ++y)
        for (int x = 0; x < GridW(); ++x)
            if (MapVO* vo = GetMapVOByPos(x, y); vo->IsActorIn()) list.push_back(vo);
    return true;
}

// Measures to cell centres, so with an IconSize of 100 cell (2, 1) lies at (250, 150). On a tie
// the first in row order wins. Without any piece x and y keep the caller's values, which should
// therefore be set beforehand.
void GameMap::GetNearestActorPos(int screenx, int screeny, int& x, int& y) const {
    double best = 2147483648.0;
    for (int j = 0; j < GridH(); ++j) {
        for (int i = 0; i < GridW(); ++i) {
            if (!GetMapVOByPos(i, j)->IsActorIn()) continue;
            const double dx = (i + 0.5) * IconSize - screenx;
            const double dy = (j + 0.5) * IconSize - screeny;
            const double distance = std::sqrt(dx * dx + dy * dy);
            if (distance < best) {
                best = distance;
                x = i;
                y = j;
            }
        }
    }
}

bool GameMap::StepAppends() {
    bool removed = false;
    for (auto& column : MapArr) {
        for (auto& vo : column) {
            for (int i = 0; i < vo->AppendLen(); ++i) vo->GetAppend(i)->OnStep();
            // The call stands left of the "or" so that it runs for every cell; the other way
            // round, the first removal would keep later cells from dropping their dead overlays.
            removed = vo->RemoveDeadAppends() || removed;
        }
    }
    return removed;
}

// Reads a text such as "FreeHelp=3", with "|" between pairs. The fallback of -1 makes
// `TryActivateHelper` answer NotAllowed.
void GameMap::SetFlag(const std::string& flag) { FreeHelp = QZBase::QZStrKeyValue(flag, '|').GetInt("FreeHelp", -1); }

std::string GameMap::GetFlag() const { return "FreeHelp=" + std::to_string(FreeHelp); }

// ---- Moves

bool GameMap::MoveActor(int x, int y, GMapMoveDir dir, int& endx, int& endy) {
    // Set before any check, so that a refused move reports its own start as its end.
    endx = x;
    endy = y;
    const int direction = static_cast<int>(dir);
    if (!MapInitOver || x < 0 || y < 0 || x > MapSizeW || y > MapSizeH || !IsDir(direction)) return false;
    const int dx = kDirSteps[direction][0];
    const int dy = kDirSteps[direction][1];
    int cx = x;
    int cy = y;
    bool fail = false;
    while (true) {
        MapVO* here = GetMapVOByPos(cx, cy);
        // Only the start can fail here, since later positions were already found as `next`.
        if (!here) return false;
        MapVO* next = GetMapVOByPos(cx + dx, cy + dy);
        if (!next) break;
        const MapArriveResult result = next->CheckVO(here);
        // Noted before the arrival check, so a cell that blocks the piece can still fail the move,
        // and once set it stays set.
        fail = fail || result.IsGameFail();
        if (!result.CanArrive()) break;
        cx += dx;
        cy += dy;
        // Checked after the step, so the piece comes to rest on the stopping cell, not before it.
        if (result.IsForceStop()) break;
    }
    // A piece that could not leave its cell logs nothing, queues nothing and keeps the earlier
    // mMoveFail.
    if (cx == x && cy == y) return false;
    endx = cx;
    endy = cy;
    MapVO* start = GetMapVOByPos(x, y);
    MapVO* stop = GetMapVOByPos(cx, cy);
    // Only now does the board change, and only at the two ends. Sliding from (1, 2) in direction 3
    // with (4, 2) blocked exchanges (1, 2) with (3, 2) and leaves (2, 2) alone.
    start->ExchangeValue(*stop);
    MovePath.push_back({{x, y}, {cx, cy}});
    mMoveFail = fail;
    MapEventParam param;
    param.Int("X", cx);
    param.Int("Y", cy);
    param.Int("LastX", x);
    param.Int("LastY", y);
    // A failing move still counts as made and can be rolled back, but no help, guard, challenge or
    // award event follows it.
    if (fail) return true;
    // Events run in the order queued here, so the award comes after the others. A gold map has the
    // challenge in place of help and guards.
    if (IsGoldMap()) {
        Queue<VOChallengeEvent>(param);
    } else {
        Queue<VOHelpEvent>(param);
        if (HasEnemy()) Queue<VOGuardEvent>(param);
    }
    Queue<VOAwardEvent>(param);
    return true;
}

bool GameMap::MoveActor(const MapVO& vo, GMapMoveDir dir, int& endx, int& endy) {
    return MoveActor(vo.X, vo.Y, dir, endx, endy);
}

// Takes the event from its pool and ties it to this map. The queue owns it until `OnMoveEndEvent`,
// a reset or a restore hands it back.
template <class Event>
void GameMap::Queue(const MapEventParam& param) {
    std::unique_ptr<MapEvent> event = mEventPools.GetEvent<Event>();
    event->SetGameMap(this);
    event->RecvParam(param);
    mQueue.push_back(std::move(event));
}

void GameMap::OnMoveEndEvent() {
    while (!mQueue.empty()) {
        // Taken off the queue before it runs, so an event may queue another, which this same loop
        // then runs.
        std::unique_ptr<MapEvent> event = std::move(mQueue.front());
        mQueue.pop_front();
        event->Do();
        mEventPools.Destroy(std::move(event));
    }
    // Overlays age here rather than on the board, so that a replay on the server ages them alike.
    StepAppends();
    Raise(NotifyKeys::GameMapDataChanged, "MoveEnd");
}

// Undoes the exchange of the last logged move only. Gold, helper counts and overlay ages stay as
// they are; a snapshot covers those.
void GameMap::RollBackMove() {
    if (MovePath.empty()) return;
    const MoveLogCell last = MovePath.back();
    MapVO* to = GetMapVOByPos(last.To.X, last.To.Y);
    MapVO* from = GetMapVOByPos(last.From.X, last.From.Y);
    if (to && from) {
        to->ExchangeValue(*from);
        // A map without views skips this. The y is negated because rows count downwards: with an
        // IconSize of 100, cell (2, 3) is placed at (200, -300).
        if (from->BindMapCell)
            from->BindMapCell->MoveTo(last.To.X, last.To.Y, from->X, from->Y, static_cast<float>(IconSize * from->X),
                                      static_cast<float>(-(IconSize * from->Y)));
    }
    mMoveFail = false;
    // Raised before the log is shortened, so a listener still finds the undone move at the end of
    // MovePath.
    Raise(NotifyKeys::GameMapDataChanged, "RefreshOnly");
    MovePath.pop_back();
}

bool GameMap::CheckSuccess() const {
    for (const auto& column : MapArr)
        for (const auto& vo : column)
            if (!vo->Success()) return false;
    return true;
}

// Judges the cells as they stand, apart from mMoveFail, which records what the last slide ran
// into.
bool GameMap::CheckFail() const {
    for (const auto& column : MapArr)
        for (const auto& vo : column)
            if (vo->GameFail()) return true;
    return false;
}

bool GameMap::CheckCanNotMove() const {
    for (const auto& column : MapArr) {
        for (const auto& vo : column) {
            // Only pieces and targets that are not yet satisfied are tested; a single one closed
            // on all four sides settles the answer.
            if (!(vo->IsActorIn() || IsGroup(vo->Group(), MVOGroup::Target)) || vo->Success()) continue;
            if (IsVoNeverMoveIn(vo->X - 1, vo->Y) && IsVoNeverMoveIn(vo->X + 1, vo->Y) &&
                IsVoNeverMoveIn(vo->X, vo->Y - 1) && IsVoNeverMoveIn(vo->X, vo->Y + 1))
                return true;
        }
    }
    return false;
}

bool GameMap::CheckNextCanMoveIn(int x, int y, int dir) const {
    // An unknown direction gives a step of 0, so the cell itself is tested.
    const int dx = IsDir(dir) ? kDirSteps[dir][0] : 0;
    const int dy = IsDir(dir) ? kDirSteps[dir][1] : 0;
    const MapVO* vo = GetMapVOByPos(x + dx, y + dy);
    return vo && vo->IsCanMoveIn();
}

// Looks from the given cell, itself included, to the edge; nothing in between blocks the view.
bool GameMap::CheckDirHasEnemy(int x, int y, int dir) const {
    if (!Inside(x, y) || !IsDir(dir)) return false;
    for (const MapVO* vo = GetMapVOByPos(x, y); vo;
         vo = GetMapVOByPos(vo->X + kDirSteps[dir][0], vo->Y + kDirSteps[dir][1]))
        if (vo->IsEnemyIn()) return true;
    return false;
}

// On the axis of movement ex or ey is the board's limit, 0 or the map's size, and the other is -1.
// With a MapSizeW of 8, direction 3 gives dx 1, ex 8 and ey -1.
void GameMap::CalcMoveDir(int dir, int& dx, int& dy, int& ex, int& ey) const {
    switch (dir) {
        case 0:
            dx = 0, dy = -1, ex = -1, ey = 0;
            break;
        case 1:
            dx = 0, dy = 1, ex = -1, ey = MapSizeH;
            break;
        case 2:
            dx = -1, dy = 0, ex = 0, ey = -1;
            break;
        case 3:
            dx = 1, dy = 0, ex = MapSizeW, ey = -1;
            break;
        default:
            dx = 0, dy = 0, ex = -1, ey = -1;
            break;
    }
}

bool GameMap::TrySubActiveHelperCount() {
    if (mActiveHelperCount < 1) return false;
    --mActiveHelperCount;
    Raise(NotifyKeys::HelperCountChg, "");
    return true;
}

// The order of the checks matters: an active helper is found before the uses are counted, so
// asking again costs nothing. With a FreeHelp of 1, the first call activates and leaves 0 uses;
// once the moves are spent, the next answers NeedsPurchase.
HelperActivation GameMap::TryActivateHelper() {
    if (mCurHelperUseCount < 0) return HelperActivation::NotAllowed;
    if (mActiveHelperCount >= 1) return HelperActivation::AlreadyActive;
    if (mCurHelperUseCount < 1) return HelperActivation::NeedsPurchase;
    mActiveHelperCount = kHelperMoves;
    --mCurHelperUseCount;
    Raise(NotifyKeys::HelperCountChg, "");
    return HelperActivation::Activated;
}

// Sets the moves instead of adding to them, so grants do not pile up, and leaves the free uses
// alone.
void GameMap::GrantBoughtHelper() {
    mActiveHelperCount = kHelperMoves;
    Raise(NotifyKeys::HelperCountChg, "");
}

// The grid must have the declared size, and each kind needs as many targets as pieces. A target's
// type is its piece's plus 100: two pieces of 3 and two targets of 103 balance at 0, while a third
// target leaves -1 and is refused.
bool GameMap::CheckDataForUpload() const {
    if (GridW() != MapSizeW || GridH() != MapSizeH) return false;
    std::map<int, int> kinds;
    bool any = false;
    for (const auto& column : MapArr) {
        for (const auto& vo : column) {
            if (IsGroup(vo->Group(), MVOGroup::Actor)) {
                ++kinds[vo->GroupType()];
                any = true;
            } else if (IsGroup(vo->Group(), MVOGroup::Target)) {
                --kinds[vo->GroupType() - 100];
                any = true;
            }
        }
    }
    // A board with neither pieces nor targets would pass the balance test, so `any` refuses it.
    return any && std::ranges::all_of(kinds, [](const auto& kind) { return kind.second == 0; });
}

// Both positions are ignored: the whole board is searched column by column for cells of exactly
// this value. The result may be shorter than count, and is empty for a count of 0 or less.
std::vector<QZBase::Vec2I> GameMap::FindEmptyVOFromTo(QZBase::Vec2I /*spos*/, QZBase::Vec2I /*epos*/, int value,
                                                      int count) const {
    std::vector<QZBase::Vec2I> found;
    for (const auto& column : MapArr) {
        for (const auto& vo : column) {
            if (static_cast<int>(found.size()) >= count) return found;
            if (vo->Value() == value) found.push_back({vo->X, vo->Y});
        }
    }
    return found;
}

// Flattens the board by columns, so Values and Appends share one index: on a board 5 high, cell
// (2, 1) is entry 11. MovePath and the queued events are not kept.
GameMap::Snapshot GameMap::TakeSnapshot() const {
    Snapshot snapshot{.ActiveHelperCount = mActiveHelperCount,
                      .CurHelperUseCount = mCurHelperUseCount,
                      .CollectedGold = mCollectedGold,
                      .RandomState = mRandomState};
    for (const auto& column : MapArr) {
        for (const auto& vo : column) {
            snapshot.Values.push_back(vo->Value());
            auto& appends = snapshot.Appends.emplace_back();
            for (const auto& append : vo->mAppendList)
                appends.emplace_back(append->OriginalData(), append->AliveStep());
        }
    }
    return snapshot;
}

// Only the index ties an entry to its cell, so the snapshot must come from a grid of the same
// size, walked in the same order.
void GameMap::RestoreSnapshot(const Snapshot& snapshot) {
    std::size_t index = 0;
    for (auto& column : MapArr) {
        for (auto& vo : column) {
            if (index >= snapshot.Values.size()) return;
            vo->mValue = snapshot.Values[index];
            vo->mAppendList.clear();
            // Each overlay is made anew from its code and then given its remaining steps, so it
            // goes on ageing from where it was.
            for (const auto& [code, alive] : snapshot.Appends[index])
                vo->mAppendList.emplace_back(std::make_unique<AppendVO>(code))->SetAliveStep(alive);
            ++index;
        }
    }
    mActiveHelperCount = snapshot.ActiveHelperCount;
    mCurHelperUseCount = snapshot.CurHelperUseCount;
    mCollectedGold = snapshot.CollectedGold;
    // With the state back, the draws after the snapshot repeat exactly.
    mRandomState = snapshot.RandomState;
    // Waiting events and logged moves belong to the play being replaced; a rollback after a
    // restore finds nothing to undo.
    while (!mQueue.empty()) {
        mEventPools.Destroy(std::move(mQueue.front()));
        mQueue.pop_front();
    }
    MovePath.clear();
    mMoveFail = false;
}

}  // namespace QZ::Game
