/*
 * Sends battle records through the byte stream and back, and checks what the reading side derives
 * from them: a skill's automatic flag, the list of skills that a snapshot counts, and a win from
 * the kind of ending.
 */
#include <gtest/gtest.h>

#include "battle/records/DungeonResultRecords.h"
#include "battle/records/DungeonSetupRecords.h"
#include "foundation/records/MemoryStreamEx.h"

namespace QZ::Game {
namespace {

namespace Stream = QZBase::MemoryStreamEx;

template <class T>
T RoundTrip(const T& record) {
    // value() makes a failed conversion fail the test here, so callers compare the record
    // directly.
    return Stream::ConvertBytesToObj<T>(Stream::ConvertObjToBytes(record)).value();
}

// The skill as another side may write it.
struct WrittenSkill {
    int SkillID = 0;
    int SkillType = 0;

    // The numbers 1 and 2 tie these fields to those of GameDungeonActorSkill, which is read from
    // the same bytes.
    void Tags(QZBase::RecordTags& tag) {
        tag(1, SkillID);
        tag(2, SkillType);
    }
};

TEST(SetupRecords, ASkillIsAutomaticByTheLastDigitOfItsType) {
    // In C++ -1 % 10 is -1, not 1, so a negative type is not automatic.
    for (const auto& [type, automatic] : {std::pair(11, true), {1, true}, {10, false}, {2, false}, {-1, false}}) {
        const auto skill =
            Stream::ConvertBytesToObj<GameDungeonActorSkill>(Stream::ConvertObjToBytes(WrittenSkill{5, type}));
        ASSERT_TRUE(skill.has_value());
        EXPECT_EQ(skill->IsAutoSkill, automatic) << type;
        EXPECT_EQ(RoundTrip(*skill).SkillType(), automatic ? 1 : 0);
        // Only the flag survives writing: a type of 11 comes back as 1, and 10 as 0.
        EXPECT_EQ(Stream::ConvertBytesToObj<WrittenSkill>(Stream::ConvertObjToBytes(*skill))->SkillType, automatic);
    }
}

TEST(SetupRecords, TheSnapshotListsTheSkillsThatItCounts) {
    QZBase::MemoryStreamIntDic skills;
    // A count of 3 covers keys 0 to 2. Key 1 is absent and skipped, key 3 lies past the count, so
    // 10 and 12 remain.
    skills.Set(GameDungeonActorInfo::kSkillCountKey, 3);
    for (const int key : {0, 2, 3}) skills.Set(key, GameDungeonActorSkill{.SkillID = 10 + key, .HelperID = key});
    const GameDungeonActorInfo info = RoundTrip(GameDungeonActorInfo{.SkillList = skills});
    std::vector<int> ids;
    for (const auto& skill : info.GetAllSkill()) ids.push_back(skill.SkillID);
    EXPECT_EQ(ids, (std::vector<int>{10, 12}));
    EXPECT_TRUE(info.GetAllSkill()[1].IsHelperSkill());
    EXPECT_TRUE(GameDungeonActorInfo().GetAllSkill().empty());
}

TEST(SetupRecords, TheWorldBossKeepsItsHitPointsWhole) {
    // Both values exceed the 32-bit maximum of 2,147,483,647.
    const WorldBossOpenDungeonData boss{.BossKey = "b", .NPCID = 3, .CurHP = 5'000'000'000, .TolHP = 9'000'000'000};
    EXPECT_EQ(RoundTrip(boss), boss);
}

TEST(SetupRecords, AWinEndsInThree) {
    // -7 tells a remainder from a floored modulus, which would give 3 and count as a win.
    for (const auto& [kind, win] : {std::pair(13, true), {3, true}, {12, false}, {4, false}, {-3, false}, {-7, false}})
        EXPECT_EQ(DungeonResultData::IsWin(kind), win) << kind;
    GameResultData shown{.HasResult = true, .MatchID = "m", .IsWin = true};
    shown.Clear();
    EXPECT_FALSE(shown.HasResult || shown.IsWin || !shown.MatchID.empty());
}

}  // namespace
}  // namespace QZ::Game
