// The phrasebook reads the game's own language packs, so these are texts that the game shows.
#include "tools/playtest/Phrasebook.h"

#include <gmock/gmock.h>

#include "ui/text/Lan.h"

namespace playtest {
namespace {

using QZ::Game::Language;
namespace Lan = QZ::Game::Lan;

class PhrasebookTest : public testing::Test {
protected:
    ~PhrasebookTest() override { Lan::SetCurUseLanguage(mBefore); }

private:
    Language mBefore = Lan::GetCurUseLanguage();
};

TEST_F(PhrasebookTest, APartOfATextIsThoseCharactersInTraditionalChineseAndOtherwiseTheWholeTextThatHoldsIt) {
    constexpr std::string_view kPart = "任务写着下一步去哪里";
    Lan::SetCurUseLanguage(Language::ChineseTraditional);
    EXPECT_EQ(AsShown(kPart), "任務寫著下一步去哪裡");
    Lan::SetCurUseLanguage(Language::English);
    EXPECT_EQ(AsShown(kPart), "The task tells you where to go next: open it at any time");
    EXPECT_EQ(AsShown("前往"), "Go");
    // What fills a blank is no part of another text.
    EXPECT_EQ(AsShown("3级解锁"), "Unlocks at level 3");
    Lan::SetCurUseLanguage(Language::ChineseSimplified);
    EXPECT_EQ(AsShown(kPart), kPart);
    // A part of several English words is the whole text that holds it, in either Chinese.
    constexpr std::string_view kEnglishPart = "The task tells you where to go next";
    EXPECT_EQ(AsShown(kEnglishPart), "任务写着下一步去哪里，随时点开看看");
    Lan::SetCurUseLanguage(Language::ChineseTraditional);
    EXPECT_EQ(AsShown(kEnglishPart), "任務寫著下一步去哪裡，隨時點開看看");
    // Not the game's own: a name stands as written.
    EXPECT_EQ(AsShown("Gwen"), "Gwen");
}

TEST_F(PhrasebookTest, AnEnglishWordThatStandsForSeveralTextsIsEachOfThem) {
    Lan::SetCurUseLanguage(Language::ChineseSimplified);
    EXPECT_THAT(AsShownAny("Claim"), testing::IsSupersetOf({"领取", "领取奖励"}));
    EXPECT_EQ(AsShownAny("Claim").front(), AsShown("Claim"));
    EXPECT_THAT(AsShownAny("任务奖励"), testing::ElementsAre("任务奖励"));
}

TEST_F(PhrasebookTest, InEnglishAChinesePartThatIsNoWordOfItsOwnIsEveryTextThatHoldsIt) {
    Lan::SetCurUseLanguage(Language::English);
    EXPECT_THAT(AsShownAny("长弓"), testing::IsSupersetOf({"Wayfarer Bow", "Duskwood Bow", "Amber Bow"}));
    EXPECT_EQ(AsShownAny("长弓").front(), AsShown("长弓"));
    // A part that is a text of its own is that text alone.
    EXPECT_THAT(AsShownAny("手套"), testing::ElementsAre("Gloves"));
}

TEST_F(PhrasebookTest, APartOfATextWithBlanksIsItsLongestRunOfWordsAndNumbersStandBetweenTexts) {
    Lan::SetCurUseLanguage(Language::English);
    // "距离帝国战报名结束：%TIME" is "Sign-up ends in %TIME", which no screen shows with its blank unfilled.
    EXPECT_EQ(AsShown("距离帝国战报名结束"), "Sign-up ends in");
    EXPECT_EQ(AsShown("剩余步数 13"), "Steps left: 13");
    Lan::SetCurUseLanguage(Language::ChineseSimplified);
    EXPECT_EQ(AsShown("Sign-up ends in"), "距离帝国战报名结束：");
    // Filled in alike, each of several texts; and whole texts with a number after them.
    EXPECT_THAT(AsShownAny("Points: 8"), testing::IsSupersetOf({"积分：8", "拥有点数：8"}));
    EXPECT_THAT(AsShownAny("Steps left: 14"), testing::Contains("剩余步数 14"));
    // Words of the game with numbers, spaces and signs between them, character by character.
    Lan::SetCurUseLanguage(Language::ChineseTraditional);
    EXPECT_EQ(AsShown("3级 机敏"), "3級 機敏");
}

}  // namespace
}  // namespace playtest
