/*
 * Checks a single map cell apart from any board. A cell has a fixed code, a value for the piece on
 * it and a list of overlays; together these decide whether a piece may enter, must stop, loses or
 * has reached its target.
 */
#include "puzzle/MapCells.h"

#include <gtest/gtest.h>

namespace QZ::Game {
namespace {

TEST(MapCells, CodesSplitIntoFlagGroupAndType) {
    struct Case {
        int Code, Flag, Group, Type;
    };
    // The last two digits are the type, the two before them the group, and the next one the flag.
    // So 123456 splits into 2, 34 and 56, and its leading 1 is ignored.
    for (const Case c : {Case{20301, 2, 3, 1}, Case{123456, 2, 34, 56}, Case{0, 0, 0, 0}, Case{5201, 0, 52, 1}}) {
        const auto vo = MapVO::Make(c.Code);
        EXPECT_EQ(vo->Flag(), c.Flag) << c.Code;
        EXPECT_EQ(vo->Group(), c.Group) << c.Code;
        EXPECT_EQ(vo->Type(), c.Type) << c.Code;
        EXPECT_EQ(vo->GroupType(), c.Group * 100 + c.Type) << c.Code;
    }
}

int ArriveBits(std::initializer_list<int> overlays, int code = 0) {
    const auto vo = MapVO::Make(code);
    for (int overlay : overlays) vo->SetAppend(overlay);
    return vo->CheckVO(nullptr).Bits();
}

TEST(MapCells, OverlaysCombineWithTheCell) {
    using R = MapArriveResult;
    EXPECT_EQ(ArriveBits({}), R::Through | R::Arrive | R::CanLeave);
    EXPECT_EQ(ArriveBits({MapAppendCode::Block}), R::ForceStop);
    // The guard outweighs the gold: passing through and leaving are lost, and the stop and the
    // failure remain.
    EXPECT_EQ(ArriveBits({MapAppendCode::Gold, MapAppendCode::Guard}), R::Arrive | R::ForceStop | R::GameFail);
    EXPECT_EQ(ArriveBits({MapAppendCode::Gold}), R::Through | R::Arrive | R::CanLeave);
    // An agent does not even set ForceStop, unlike a block, but neither lets a piece arrive.
    EXPECT_EQ(ArriveBits({MapAppendCode::Helper}), R::None);
    EXPECT_EQ(ArriveBits({}, 401), R::Arrive | R::ForceStop | R::GameFail);
}

TEST(MapCells, OccupiedEnemyAndGoldCellsStillAdmitAPiece) {
    for (const int code : {401, 1101}) {
        const auto vo = MapVO::Make(code);
        // A nonzero value means that a piece stands on the cell. On plain floor this keeps others
        // out, on these two codes it does not.
        vo->SetValue(1);
        EXPECT_TRUE(vo->CheckVO(nullptr).CanArrive()) << code;
    }
    const auto enemy = MapVO::Make(401);
    enemy->SetValue(1);
    EXPECT_TRUE(enemy->IsCanMoveIn());
    EXPECT_TRUE(enemy->GameFail());
    const auto floor = MapVO::Make(0);
    floor->SetValue(1);
    EXPECT_FALSE(floor->IsCanMoveIn());
    EXPECT_FALSE(floor->CheckVO(nullptr).CanArrive());
    const auto agent = MapVO::Make(0);
    agent->SetAppend(MapAppendCode::Helper);
    EXPECT_FALSE(agent->IsCanMoveIn());
}

TEST(MapCells, SuccessNeedsEachPieceOnATargetOfItsKind) {
    const auto target = MapVO::Make(301);
    // An empty target counts as solved. Once occupied, the value must equal the type of the
    // target: 301 accepts 1 and refuses 2.
    EXPECT_TRUE(target->Success());
    target->SetValue(2);
    EXPECT_FALSE(target->Success());
    const auto right = MapVO::Make(301);
    right->SetValue(1);
    EXPECT_TRUE(right->Success());
    const auto start = MapVO::Make(201);
    // A piece standing on its start cell is off target, so the cell is not solved.
    start->Reset();
    EXPECT_FALSE(start->Success());
    EXPECT_TRUE(MapVO::Make(0)->Success());
}

TEST(MapCells, OverlaysArePlacedOnceAndNeverOnAPieceOrWall) {
    const auto vo = MapVO::Make(0);
    // The second call returns the overlay that is already there, which is why the length is 2
    // after adding 401.
    EXPECT_EQ(vo->SetAppend(1101), vo->SetAppend(1101));
    vo->SetAppend(401);
    EXPECT_EQ(vo->AppendLen(), 2);
    vo->ClearAppend(401);
    EXPECT_EQ(vo->AppendLen(), 1);
    // Code 0 clears whatever overlays are left instead of looking for one with that code.
    vo->ClearAppend(0);
    EXPECT_EQ(vo->AppendLen(), 0);
    EXPECT_EQ(vo->GetAppend(-1), nullptr);
    vo->SetValue(1);
    EXPECT_EQ(vo->SetAppend(401), nullptr);
    EXPECT_EQ(MapVO::Make(101)->SetAppend(1101), nullptr);
}

}  // namespace
}  // namespace QZ::Game
