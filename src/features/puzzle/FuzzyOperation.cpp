/*
 * Turns a swipe on the puzzle board into a single move request. The press stores its position and
 * fixes the piece when one lies under it. The release works out the direction and, if no piece was
 * fixed, weighs the pieces that can move that way and takes the lightest. Both paths meet in
 * `mOpVO`, whose start cell and direction go to the board's `BeginMove`, so a press must come
 * before its release.
 */
#include "features/puzzle/FuzzyOperation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "features/puzzle/PushBoxViewMapRoot.h"

namespace QZ::Game {
namespace {

// A piece already on its target is left alone unless nothing else can be meant.
constexpr int kPlacedWeight = 1638;
constexpr float kReach = 0.7f;

bool IsVertical(GMapMoveDir dir) { return dir == GMapMoveDir::Up || dir == GMapMoveDir::Down; }

// One candidate's weight: distance across the swipe counts three times as much as along it.
int WeightOf(const MapVO& cell, float centreX, float centreY, QZBase::Vec2I start, GMapMoveDir dir) {
    const float dx = std::abs(centreX - static_cast<float>(start.X));
    const float dy = std::abs(centreY - static_cast<float>(start.Y));
    // Swipe up, centre 100 across and 40 along: 20 + 150, plus 53 for half the straight distance,
    // makes 223. With 40 across and 100 along it is 50 + 60 + 53 = 163, so that piece wins.
    int weight = IsVertical(dir) ? static_cast<int>(dy * 0.5f) + static_cast<int>(dx * 1.5f)
                                 : static_cast<int>(dy * 1.5f) + static_cast<int>(dx * 0.5f);
    if (cell.Success()) weight += kPlacedWeight;
    weight += static_cast<int>(std::sqrt(dx * dx + dy * dy) * 0.5f);
    return weight;
}

}  // namespace

GMapMoveDir SwipeDirection(QZBase::Vec2I start, QZBase::Vec2I end) {
    const int dx = end.X - start.X;
    const int dy = end.Y - start.Y;
    if (std::abs(dx) <= std::abs(dy)) return start.Y >= end.Y ? GMapMoveDir::Up : GMapMoveDir::Down;
    return start.X >= end.X ? GMapMoveDir::Left : GMapMoveDir::Right;
}

QZBase::Vec2I CalcNearestMapVO(const GameMap& map, QZBase::Vec2I start, GMapMoveDir dir) {
    std::vector<MapVO*> candidates;
    map.GetActorList(start.X, start.Y, candidates);
    const float size = static_cast<float>(map.IconSize);
    // A board 8 cells wide with icons of 128 reaches 8 * 128 * 0.7, cut to 716 units to either
    // side of the swipe's start.
    const int reachX = static_cast<int>(static_cast<float>(map.MapSizeW) * size * kReach);
    const int reachY = static_cast<int>(static_cast<float>(map.MapSizeH) * size * kReach);
    std::vector<FuzzyOperation::WeightCatch> caught;
    for (const MapVO* cell : candidates) {
        // A blocked piece drops out before any distance is measured, so it cannot win by being
        // nearest.
        if (!map.CheckNextCanMoveIn(cell->X, cell->Y, static_cast<int>(dir))) continue;
        // Half a cell is added to get the centre: column 2 with icons of 128 gives 320.
        const float centreX = (static_cast<float>(cell->X) + 0.5f) * size;
        const float centreY = (static_cast<float>(cell->Y) + 0.5f) * size;
        if (std::abs(centreX - static_cast<float>(start.X)) > static_cast<float>(reachX)) continue;
        if (std::abs(centreY - static_cast<float>(start.Y)) > static_cast<float>(reachY)) continue;
        caught.push_back({.Weight = WeightOf(*cell, centreX, centreY, start, dir), .VO = cell});
    }
    // The first of the lightest: the upper row, then the left column, wins a tie.
    const auto meant = std::ranges::min_element(caught, {}, &FuzzyOperation::WeightCatch::Weight);
    if (meant == caught.end()) return {0, 0};
    return {meant->VO->X, meant->VO->Y};
}

// `MoveDir` keeps its old value here; `InputEndPos` sets it before the move is requested.
void FuzzyOperationVO::Reset() {
    StartX = StartY = EndX = EndY = 0;
    mCanChange = true;
    mIsMoving = false;
}

void FuzzyOperation::Init(PushBoxViewMapRoot* root) {
    mMapRoot = root;
    mOpVO.Reset();
}

void FuzzyOperation::InputBeginPos(int x, int y) {
    mScreenPosX = x;
    mScreenPosY = y;
    mOpVO.Reset();
    const GameMap* map = mMapRoot ? mMapRoot->MapData : nullptr;
    MapVO* cell = nullptr;
    if (map && map->GetPreciseActor(x, y, cell) && cell) {
        mOpVO.StartX = cell->X;
        mOpVO.StartY = cell->Y;
        // Fixing the piece makes `InputEndPos` skip the search, so the start cell stays the one
        // pressed.
        mOpVO.SetCanChange(false);
    }
}

void FuzzyOperation::InputEndPos(int x, int y) {
    const QZBase::Vec2I start{mScreenPosX, mScreenPosY};
    mOpVO.MoveDir = SwipeDirection(start, {x, y});
    const GameMap* map = mMapRoot ? mMapRoot->MapData : nullptr;
    if (mOpVO.CanChange() && map) {
        const QZBase::Vec2I cell = CalcNearestMapVO(*map, start, mOpVO.MoveDir);
        mOpVO.StartX = cell.X;
        mOpVO.StartY = cell.Y;
    }
    // Reached with or without a found piece; the start cell is then whatever `mOpVO` holds, (0, 0)
    // after a reset.
    MoveActor();
}

void FuzzyOperation::MoveActor() {
    if (mMapRoot) mMapRoot->BeginMove(mOpVO.StartX, mOpVO.StartY, mOpVO.MoveDir);
}

}  // namespace QZ::Game
