#include "app/language/TranslateManager.h"
#include "platform/base/Files.h"
#include "tables/store/TabLan.h"
#include "tests/support/GameTest.h"

namespace QZ::Game {
namespace {

class TranslateTest : public GameTest {
protected:
    TranslateTest() { StartGame(Language::English); }

    void Load(std::string_view file) {
        ASSERT_TRUE(WriteTextFile(Lan::GetCurLanUnPackPath() + "/tabletranslate.txt", file));
        Finish(API().TranslateMgr->CopyAndLoadTableTranslateText());
        RunFrames();
    }
};

TEST_F(TranslateTest, JoinsInFileOrderWithNoBreakAfterTheFilesLastLine) {
    Load("规则2|a$rn$b\r\n规则1|c\n其他|d\n");
    EXPECT_EQ(API().TranslateMgr->GetTabDesByPartSkey("规则"), "a\r\nb\r\nc\r\n");
    Load("规则2|a$rn$b\n规则1|c\n");
    EXPECT_EQ(API().TranslateMgr->GetTabDesByPartSkey("规则"), "a\r\nb\r\nc");
    EXPECT_EQ(API().TranslateMgr->GetTabDesByPartSkey("其他"), "");
}

TEST_F(TranslateTest, TheTablesGetTheFirstGoodLineOrElseTheInterfacesText) {
    EXPECT_THAT(TabLan::GetTabelDesByID("魔能规则"), testing::HasSubstr("energy.\r\n"));
    Load("a|1|2\na|\n#b|3\na| first\na|second\n");
    EXPECT_EQ(TabLan::GetTabelDesByID("a"), " first");
    EXPECT_EQ(TabLan::GetTabelDesByID("#b"), "#b");
    EXPECT_EQ(TabLan::GetTabelDesByID("x$rn$y"), "x\r\ny");
    EXPECT_EQ(TabLan::GetTabelDesByID("金币"), "Gold");
}

}  // namespace
}  // namespace QZ::Game
