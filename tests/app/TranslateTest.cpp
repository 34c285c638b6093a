#include <regex>

#include "app/language/TranslateManager.h"
#include "platform/base/Files.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/TabLan.h"
#include "tests/support/GameTest.h"
#include "ui/text/Lan.h"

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

// The layers without screens learn the player's language too: a power is never told in the Chinese ten-thousands,
// until the player switches to Chinese.
TEST_F(TranslateTest, APowerIsShortenedInThePlayersLanguage) {
    EXPECT_EQ(DEFCurrency::MakePowerShortCountStr(61'234), "61.2k");
    Lan::SetCurUseLanguage(Language::ChineseSimplified);
    EXPECT_EQ(DEFCurrency::MakePowerShortCountStr(61'234), "6.1w");
}

// The English names the player's figure her heroine, as the role screen does, and her picture a portrait: "role" and
// "head" are the words of the Chinese, not of a player reading English.
TEST_F(TranslateTest, EnglishSaysHeroineForTheRoleAndPortraitForTheHead) {
    const std::regex role(R"(\broles?\b)", std::regex::icase);
    const std::regex head(R"(\bheads?\b)", std::regex::icase);
    std::vector<std::string> wrong;
    for (const auto& [chinese, row] : Lan::GetLanDataDic(Language::English)) {
        const bool aRole = chinese.find("角色") != std::string::npos && chinese.find("角色扮演") == std::string::npos;
        if ((aRole && std::regex_search(row.Translate, role)) ||
            (chinese.find("头像") != std::string::npos && std::regex_search(row.Translate, head)))
            wrong.push_back(row.Translate);
    }
    for (const char* rules : {"服务器说明", "服务器说明_1"}) {
        const std::string text = API().TranslateMgr->GetTabDesByPartSkey(rules);
        if (std::regex_search(text, role)) wrong.push_back(text);
    }
    EXPECT_THAT(wrong, testing::IsEmpty());
}

}  // namespace
}  // namespace QZ::Game
