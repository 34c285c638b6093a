// The swipe pick: which piece a swipe beside the pieces meant, and which way a swipe goes.
#include "features/puzzle/FuzzyOperation.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace QZ::Game {
namespace {

using QZBase::Vec2I;

constexpr int kPiece = 201;
constexpr int kTarget = 301;
constexpr int kWall = 101;

struct Cell {
    int X;
    int Y;
    int Code;
};

// A 5 × 5 board of 128-unit cells with those cells, at its start.
std::unique_ptr<GameMap> Board(std::initializer_list<Cell> cells) {
    auto map = std::make_unique<GameMap>();
    map->BuildEmptyMapData(5, 5);
    for (const Cell& cell : cells) map->SetInitMapData(cell.X, cell.Y, cell.Code);
    map->ResetMapData();
    return map;
}

TEST(SwipePick, TheWayOfASwipeIsItsLongerSideAndATieIsVertical) {
    const struct {
        Vec2I End;
        GMapMoveDir Dir;
    } cases[] = {
        {{130, 100}, GMapMoveDir::Right}, {{70, 100}, GMapMoveDir::Left},  {{100, 130}, GMapMoveDir::Down},
        {{100, 70}, GMapMoveDir::Up},     {{130, 130}, GMapMoveDir::Down}, {{100, 100}, GMapMoveDir::Up},
    };
    for (const auto& swipe : cases) EXPECT_EQ(SwipeDirection({100, 100}, swipe.End), swipe.Dir) << swipe.End.ToString();
}

TEST(SwipePick, DistanceAcrossTheSwipeCountsThreeTimesAsMuchAsAlongIt) {
    // From the empty corner cell, rightwards: (2, 0) weighs 0 + 128 + 128, (0, 2) 384 + 0 + 128.
    const auto map = Board({{2, 0, kPiece}, {0, 2, kPiece}});
    EXPECT_EQ(CalcNearestMapVO(*map, {64, 64}, GMapMoveDir::Right), (Vec2I{2, 0}));
    // Downwards the same two swap.
    EXPECT_EQ(CalcNearestMapVO(*map, {64, 64}, GMapMoveDir::Down), (Vec2I{0, 2}));
}

TEST(SwipePick, APieceOutOfReachOrThatCannotMoveThatWayIsNeverMeant) {
    // Column 4's centre is 512 units to the side of x 64, beyond 70 % of the board (448): the swipe tries (0, 0).
    EXPECT_EQ(CalcNearestMapVO(*Board({{4, 0, kPiece}}), {64, 64}, GMapMoveDir::Down), (Vec2I{0, 0}));
    // A wall beside it, another piece, or the board's edge in the swipe's way.
    EXPECT_EQ(CalcNearestMapVO(*Board({{1, 1, kPiece}, {2, 1, kWall}, {1, 3, kPiece}}), {192, 192}, GMapMoveDir::Right),
              (Vec2I{1, 3}));
    EXPECT_EQ(CalcNearestMapVO(*Board({{1, 1, kPiece}, {2, 1, kPiece}}), {200, 192}, GMapMoveDir::Right),
              (Vec2I{2, 1}));
    EXPECT_EQ(CalcNearestMapVO(*Board({{4, 1, kPiece}}), {576, 192}, GMapMoveDir::Right), (Vec2I{0, 0}));
}

// A piece slid down onto the target under it, which a wall stops it on.
std::unique_ptr<GameMap> Placed(std::initializer_list<Cell> more) {
    std::vector<Cell> cells{{1, 0, kPiece}, {1, 1, kTarget}, {1, 2, kWall}};
    cells.insert(cells.end(), more);
    auto map = std::make_unique<GameMap>();
    map->BuildEmptyMapData(5, 5);
    for (const Cell& cell : cells) map->SetInitMapData(cell.X, cell.Y, cell.Code);
    map->ResetMapData();
    int x = 0;
    int y = 0;
    EXPECT_TRUE(map->MoveActor(1, 0, GMapMoveDir::Down, x, y));
    EXPECT_TRUE(map->IsVoSuccess(1, 1));
    return map;
}

TEST(SwipePick, APieceOnItsTargetIsMeantOnlyWhenNoOtherQualifies) {
    // Right beside the placed piece, the one at (3, 3), much farther, is meant.
    EXPECT_EQ(CalcNearestMapVO(*Placed({{3, 3, kPiece}, {4, 4, kTarget}}), {192, 192}, GMapMoveDir::Up), (Vec2I{3, 3}));
    EXPECT_EQ(CalcNearestMapVO(*Placed({}), {320, 192}, GMapMoveDir::Up), (Vec2I{1, 1}));
}

TEST(SwipePick, OnEqualWeightsTheUpperThenTheLeftPieceIsMeant) {
    const auto map = Board({{1, 2, kPiece}, {3, 2, kPiece}, {2, 1, kPiece}, {2, 3, kPiece}});
    // From the middle of the empty (2, 2): up, the pieces above and below weigh alike; left, those beside it.
    EXPECT_EQ(CalcNearestMapVO(*map, {320, 320}, GMapMoveDir::Up), (Vec2I{2, 1}));
    EXPECT_EQ(CalcNearestMapVO(*map, {320, 320}, GMapMoveDir::Left), (Vec2I{1, 2}));
}

}  // namespace
}  // namespace QZ::Game
