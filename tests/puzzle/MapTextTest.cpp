/*
 * Covers the text forms of a puzzle and how an attempt at it is judged. Maps are read from compact
 * text, XML or whole lines, and written back in the first two forms. The solution log turns moves
 * and markers into text, and both live attempts and replays use it. An attempt runs from Start
 * through moves and clock ticks to Judge, which gives a final verdict once.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "puzzle/GameMap.h"
#include "puzzle/MapSuccessLog.h"
#include "puzzle/PuzzleAttempt.h"

namespace QZ::Game {
namespace {

std::unique_ptr<GameMap> FromText(int w, int h, const std::string& text) {
    auto map = std::make_unique<GameMap>();
    map->MapSizeW = w;
    map->MapSizeH = h;
    // The cells must exist before the text is read, since the text just sets codes on them.
    map->BuildEmptyMapData(w, h);
    map->ReadMapText(text);
    return map;
}

int CodeAt(const GameMap& map, int x, int y) { return map.GetMapVOByPos(x, y)->OriginalData(); }

TEST(MapText, GroupsReadAsTheListsSayAndDamagedOnesAreSkipped) {
    // A group is x list, y list and code. An empty x list means every column, so "#3#101" fills
    // row 3, while the empty item inside "1,,2" is column 0. Groups outside the map, cut short or
    // not numeric are skipped without stopping the read.
    const auto map = FromText(4, 4, "#3#101;1,,2#0#301;5#5#201;9#;x#1#abc;0#1#20301;0#1#401;");
    for (int x = 0; x < 4; ++x) EXPECT_EQ(CodeAt(*map, x, 3), 101);
    // An empty item reads as 0.
    EXPECT_EQ(CodeAt(*map, 0, 0), 301);
    EXPECT_EQ(CodeAt(*map, 1, 0), 301);
    EXPECT_EQ(CodeAt(*map, 2, 0), 301);
    // The later group wins.
    EXPECT_EQ(CodeAt(*map, 0, 1), 401);
    EXPECT_EQ(CodeAt(*FromText(2, 2, "##7;"), 1, 1), 7);
}

TEST(MapText, TheShorterCompressorIsWrittenAndTiesGoByColumn) {
    const auto map = FromText(3, 1, "0#0#101;1#0#101;2#0#301;");
    // Cells with the same code and row share a group: "0,1#0#101;" takes 10 characters where two
    // separate groups take 16.
    EXPECT_EQ(map->MakeCellDataDispersedPos(), "0,1#0#101;2#0#301;");
    EXPECT_EQ(FromText(3, 3, "1#1#201;")->MakeCellDataDispersedPos(), "1#1#201;");
    EXPECT_EQ(FromText(3, 3, "")->MakeCellDataDispersedPos(), "");
    const auto column = FromText(1, 3, "0#0,1,2#101;");
    // A full column is written with its rows listed, not with the empty list that would also stand
    // for it.
    EXPECT_EQ(column->MakeCellDataDispersedPos(), "0#0,1,2#101;");
    EXPECT_EQ(map->MakeCellData(1), "");
}

TEST(MapText, TheXmlDropsTheFlagDigitAndReadsListsInCells) {
    auto map = FromText(3, 2, "0#0#20301;2#1#201;");
    map->SetMapName("试");
    map->SetMapID(77);
    pugi::xml_document doc;
    doc.append_child("MapList");
    ASSERT_TRUE(map->AddXXMLNodeToXMLDoc(&doc));
    EXPECT_FALSE(map->AddXXMLNodeToXMLDoc(nullptr));
    const auto back = GameMap::CreateFromXML(doc.child("MapList").child("Mapdata").internal_object());
    // 20301 comes back as 301: the flag digit is not kept, but group and type are.
    EXPECT_EQ(CodeAt(*back, 0, 0), 301);
    EXPECT_EQ(back->GetMapVOByPos(0, 0)->Flag(), 0);
    EXPECT_EQ(CodeAt(*back, 2, 1), 201);
    EXPECT_EQ(back->GetMapName(), "试");
    EXPECT_EQ(back->State, GameMapStatus::BuildIn);
    EXPECT_TRUE(back->MapInitOver);

    pugi::xml_document lists;
    // A Cell without x and y covers the whole map. As the last one it sets 5 everywhere, over what
    // came before; the one with "bad" is skipped.
    lists.load_string(
        "<Mapdata><SizeW>3</SizeW><SizeH>2</SizeH><Data><Cell x='0,2'>101</Cell><Cell y='1' x='1'>bad</Cell>"
        "<Cell>5</Cell></Data></Mapdata>");
    const auto read = GameMap::CreateFromXML(lists.child("Mapdata").internal_object());
    EXPECT_EQ(CodeAt(*read, 2, 1), 5);
    EXPECT_EQ(CodeAt(*read, 1, 1), 5);
    EXPECT_EQ(GameMap::CreateFromXML(nullptr), nullptr);
}

TEST(MapText, TheLineFormNeedsEveryRowWhole) {
    pugi::xml_document doc;
    // Each line is a row and each item a column. The unreadable x becomes 0 and does not fail the
    // read, whereas a missing third row does.
    doc.load_string("<Mapdata><Data><Line1>[1,2]</Line1><Line2>[3,x]</Line2></Data></Mapdata>");
    GameMap map;
    map.MapSizeW = 2;
    map.MapSizeH = 2;
    EXPECT_TRUE(map.InitMapData_None(doc.child("Mapdata").internal_object()));
    EXPECT_EQ(CodeAt(map, 1, 0), 2);
    EXPECT_EQ(CodeAt(map, 1, 1), 0);
    map.MapSizeH = 3;
    EXPECT_FALSE(map.InitMapData_None(doc.child("Mapdata").internal_object()));
    EXPECT_FALSE(map.MapInitOver);
    map.MapSizeW = 0;
    EXPECT_FALSE(map.SetInitMapDataNone({}));
}

TEST(SolutionLog, ReadsMovesAndMarkersAndWritesThemBack) {
    MapSuccessLog log;
    EXPECT_FALSE(log.InitByStr(""));
    // Four items make a move, with an unreadable number taken as 0. Other text, such as "H" or the
    // three numbers "1,2,3", is kept as a marker. The empty item is a move of zeros, so it is
    // written back as "0,0,0,0".
    ASSERT_TRUE(log.InitByStr("1,2,1,0|H|0,0,3,0|1,2,3||x,1,2,3"));
    EXPECT_EQ(log.Count(), 6);
    QZBase::Vec2I from, to;
    std::optional<std::string> flag;
    ASSERT_TRUE(log.GetStep(0, from, to, flag));
    EXPECT_EQ(from, (QZBase::Vec2I{1, 2}));
    EXPECT_EQ(to, (QZBase::Vec2I{1, 0}));
    EXPECT_FALSE(flag);
    ASSERT_TRUE(log.GetStep(3, from, to, flag));
    EXPECT_EQ(flag, "1,2,3");
    ASSERT_TRUE(log.GetStep(5, from, to, flag));
    EXPECT_EQ(from, (QZBase::Vec2I{0, 1}));
    EXPECT_FALSE(log.GetStep(-1, from, to, flag));
    EXPECT_FALSE(log.GetStep(6, from, to, flag));
    // A step out of range leaves an empty flag, which differs from the absent flag of a move.
    EXPECT_EQ(flag, "");
    EXPECT_EQ(log.BuildSaveStr(), "1,2,1,0|H|0,0,3,0|1,2,3|0,0,0,0|0,1,2,3");
}

TEST(Attempt, EachEndIsJudgedOnceAndSuccessStopsTheClock) {
    auto map = FromText(5, 1, "0#0#201;4#0#301;");
    map->MapTime = 10;
    PuzzleAttempt attempt;
    attempt.Start(*map, 3);
    int ex = 0, ey = 0;
    ASSERT_TRUE(attempt.Move(0, 0, GMapMoveDir::Right, ex, ey));
    EXPECT_EQ(attempt.Judge().Verdict, PuzzleVerdict::Solved);
    // The limit is 10 and 100 has passed, yet a solved attempt can no longer run out of time.
    EXPECT_FALSE(attempt.Tick(100));
    EXPECT_EQ(attempt.Judge().Verdict, PuzzleVerdict::AlreadyOver);

    // The time runs out during a slide: judged at once, and not again when the slide ends.
    attempt.Start(*map, 3);
    ASSERT_TRUE(attempt.Move(0, 0, GMapMoveDir::Right, ex, ey));
    ASSERT_TRUE(attempt.Tick(11));
    EXPECT_FALSE(attempt.Tick(1));
    // The piece has reached the target, but the clock ran out first, so the verdict is OutOfTime
    // and the attempt cannot be continued.
    const PuzzleJudgement late = attempt.Judge();
    EXPECT_EQ(late.Verdict, PuzzleVerdict::OutOfTime);
    ASSERT_TRUE(late.Record);
    EXPECT_FALSE(late.Record->IsCanContinue);
    EXPECT_EQ(attempt.Judge().Verdict, PuzzleVerdict::AlreadyOver);
}

TEST(Attempt, AGuardCanBeUndoneOnceForAStepAndStepsRunOut) {
    auto map = FromText(5, 2, "0#0#201;4#1#301;");
    PuzzleAttempt attempt;
    attempt.Start(*map, 2);
    map->AppendMapData(4, 0, MapAppendCode::Guard);
    int ex = 0, ey = 0;
    ASSERT_TRUE(attempt.Move(0, 0, GMapMoveDir::Right, ex, ey));
    const PuzzleJudgement hit = attempt.Judge();
    EXPECT_EQ(hit.Verdict, PuzzleVerdict::HitEnemy);
    EXPECT_TRUE(hit.Record->IsCanContinue);
    // After a failure moves are refused until it is rolled back.
    EXPECT_FALSE(attempt.Move(4, 0, GMapMoveDir::Down, ex, ey));
    ASSERT_TRUE(attempt.RollBack());
    EXPECT_FALSE(attempt.RollBack());
    // The rollback returns the step spent on the failed move. The two moves that follow use up
    // both steps.
    EXPECT_EQ(attempt.StepsLeft(), 2);
    ASSERT_TRUE(attempt.Move(0, 0, GMapMoveDir::Down, ex, ey));
    EXPECT_EQ(attempt.Judge().Verdict, PuzzleVerdict::Playing);
    ASSERT_TRUE(attempt.Move(0, 1, GMapMoveDir::Up, ex, ey));
    const PuzzleJudgement out = attempt.Judge();
    EXPECT_EQ(out.Verdict, PuzzleVerdict::OutOfSteps);
    EXPECT_EQ(out.Message, "没有步数了，解谜失败！");
    // The log keeps the failed move and marks its rollback with B, so that a replay can repeat the
    // play in order.
    EXPECT_EQ(attempt.Play().BuildSaveStr(), "0,0,4,0|B|0,0,0,1|0,1,0,0");
}

TEST(Attempt, AReplayRefusesWhatThePlayDidNotEarn) {
    auto map = FromText(5, 1, "0#0#201;4#0#301;");
    MapSuccessLog log;
    log.InitByStr("H|0,0,4,0");
    EXPECT_EQ(ReplayLog(*map, log, 0).Reason, "no agents on this map");
    // Zero free agents still allows agents on the map, so the H in the log counts as bought.
    map->FreeHelp = 0;
    const ReplayOutcome bought = ReplayLog(*map, log, 0);
    EXPECT_TRUE(bought.Solved);
    EXPECT_EQ(bought.HelpersBought, 1);
    // The slide really ends at (4,0), so a logged stop at (3,0) is refused.
    log.InitByStr("0,0,3,0");
    EXPECT_FALSE(ReplayLog(*map, log, 0).Solved);
    // Taking the winning move back leaves the puzzle unsolved.
    log.InitByStr("0,0,4,0|B");
    EXPECT_FALSE(ReplayLog(*map, log, 0).Solved);
}

}  // namespace
}  // namespace QZ::Game
