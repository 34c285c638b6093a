/*
 * Writes small language, template, table and site files into a temporary content folder, packs
 * them, and compares the errors, the warnings and the packed texts with exact expectations. The
 * texts are read back from one zip per language, or from the site folder of the output. Content,
 * output and cache last as long as one test, so a second pack in the same test builds on what the
 * first left behind.
 */
#include <gmock/gmock.h>

#include "platform/base/Files.h"
#include "platform/packing/Zip.h"
#include "tests/support/TempFolder.h"
#include "tools/packer/Pack.h"

using namespace platform;
using namespace testing;

namespace {

class LanguagePacks : public Test {
protected:
    packer::PackResult Pack(const std::map<std::string, std::string>& files) {
        // Files of an earlier call stay unless the same path is written again, which replaces the
        // text.
        for (const auto& [name, text] : files) EXPECT_TRUE(WriteTextFile(mFolder / "content" / name, text));
        return packer::Pack({.Sources = mFolder / "content", .Output = mFolder / "out", .Cache = mFolder / "cache"});
    }

    std::string Packed(const std::string& language, const std::string& file) {
        return std::string(AsText(ZipReader(mFolder / ("out/lan/lan_" + language + ".zip")).Read(file).value()));
    }

    TempFolder mFolder;
};

TEST_F(LanguagePacks, HoldEachFileInEachWording) {
    const auto result = Pack({
        {"language/en/a.csv", "zh,en\n\"开始\n战斗\",\"Ready,\nfight\"\n龙,Dragon\n"},
        {"language/rules/a.csv", "key,zh,en\n规则,\"甲\n乙\",\"A\nB\"\n"},
        {"language/story/a.csv", "key,speaker,zh,en\n开场,龙,你好,\"Well, hello\"\n"},
        {"language/broadcast/a.csv", "type,zh,en\n10001,%NPC%来了,%NPC% is here\n"},
        {"language/names/a.csv", "part,zh,en\ngiven,兰,Lan\nfamily,叶,Ye\n"},
    });
    ASSERT_THAT(result.Errors, IsEmpty());
    // The line break inside the Chinese source is dropped from the key, 开始战斗, but the shown
    // wording keeps its own break, in English and in traditional Chinese alike.
    EXPECT_THAT(Packed("en", "lan.csv"), HasSubstr("\n\"开始战斗\",\"Ready,\nfight\",,,:E\n"));
    EXPECT_THAT(Packed("tw", "lan.csv"), HasSubstr("\n\"开始战斗\",\"開始\n戰鬥\",,,:E\n"));
    EXPECT_EQ(Packed("cn", "tabletranslate.txt"), "规则|甲$rn$乙\n");
    // The speaker 龙 becomes Dragon through the row in language/en/a.csv, and the comma inside the
    // text is written as $% because commas separate the fields here.
    EXPECT_EQ(Packed("en", "story.csv"), "开场,Dragon,Well$% hello\n");
    EXPECT_EQ(Packed("tw", "broadcast.txt"), "10001|%NPC%來了\n");
    EXPECT_EQ(Packed("en", "ming.txt") + Packed("tw", "xing.txt"), "Lan\n葉\n");
}

// 每日历练 contains the characters of 日历 across a word border, yet needs 歷 where the calendar needs 曆.
// Likewise 只 must become 隻 when it counts monsters, even straight after a placeholder.
TEST_F(LanguagePacks, MendAWordThatTheConversionTakesAcrossAnotherOrInAnotherMeaning) {
    ASSERT_THAT(Pack({{"language/en/a.csv",
                       "zh,en\n每日历练,Daily Trials\n日历,Calendar\n%N天后过期,Expires in %N days\n"
                       "沉钟水城,Bellmere\n沙海里总有光,Sand\n击败[param1]只怪物,Beat\n"}})
                    .Errors,
                IsEmpty());
    EXPECT_THAT(Packed("tw", "lan.csv"),
                AllOf(HasSubstr("\"每日歷練\""), HasSubstr("\"日曆\""), HasSubstr("\"%N天後過期\""),
                      HasSubstr("\"沉鐘水城\""), HasSubstr("\"沙海裡總有光\""), HasSubstr("\"擊敗[param1]隻怪物\"")));
}

TEST_F(LanguagePacks, NoteWhatLacksEnglishOrHasTwoAndFollowTheTemplates) {
    const auto result = Pack({
        {"language/en/a.csv", "zh,en\n好,Good\n剑,Sword\n"},
        {"language/en/b.csv", "zh,en\n剑,Sword\n好,Fine\n"},
        {"templates/Page.xml", "<Text name=\"名\" sound=\"音效_点击\"\n text=\"关闭\" options=\"好 | 剑\"/>"},
        {"tables/item.csv", "skey,showname,quality\n物品,剑,金色\n别的,龙,金色\n"},
    });
    ASSERT_THAT(result.Errors, IsEmpty());
    // 剑 has the same English in both files, so only 好 is noted, and its first wording stands. The
    // options are looked up one by one around the bar, while the name, the sound and the quality
    // column give no warning.
    EXPECT_THAT(result.Warnings, ElementsAre("content/language/en/b.csv:3: \"好\" is already \"Good\"",
                                             "content/templates/Page.xml:2: no English for \"关闭\"",
                                             "content/tables/item.csv:3: no English for \"龙\""));
    // Only the template is replaced, so 关闭 leaves the pack, while 龙 stays because the table from
    // the first call is still there.
    Pack({{"templates/Page.xml", "<Text text=\"开门\"/>"}});
    EXPECT_THAT(Packed("tw", "lan.csv"), AllOf(HasSubstr("開門"), HasSubstr("龍"), Not(HasSubstr("關閉"))));
}

TEST_F(LanguagePacks, RefuseWhatTheGameWouldMisread) {
    const auto result = Pack({
        {"language/en/a.csv",
         "zh,en\n"
         "{0}的{1},{1} of {0}\n"
         "提高5%到10%,From 5% to 10%\n"
         "等级{0},Level {1}\n"
         "%p%倍,Times\n"
         "说,\"Say \"\"yes, sir\"\"\"\n"
         "甲,One, two\n"},
        {"language/rules/a.csv", "key,zh,en\n甲,一,a|b\n乙,一,a\n乙,二,b\n"},
    });
    EXPECT_THAT(result.Errors,
                ElementsAre(HasSubstr("a.csv:4: the placeholders"), HasSubstr("a.csv:5: the placeholders"),
                            HasSubstr("a.csv:6: straight quotes"), HasSubstr("a.csv:7: needs 2 cells"),
                            HasSubstr("a.csv:2: a rule text"), HasSubstr("a.csv:4: the key")));
}

// The site's Chinese pages are read in traditional Chinese too, worded as the game's own texts are there, where no
// page is written apart for it.
TEST_F(LanguagePacks, ServeEachChinesePageOfTheSiteInTraditionalChineseToo) {
    const auto result = Pack({
        {"site/terms/daily_cn.html", "<h1>每日历练</h1>"},
        {"site/terms/daily_en.html", "<h1>Daily Trials</h1>"},
        {"site/terms/own_cn.html", "<p>账号</p>"},
        {"site/terms/own_cnhk.html", "<p>帳號</p>"},
    });
    ASSERT_THAT(result.Errors, IsEmpty());
    const auto page = [&](std::string_view name) { return ReadTextFile(mFolder / "out/site/terms" / name); };
    EXPECT_EQ(page("daily_cnhk.html"), "<h1>每日歷練</h1>");
    EXPECT_EQ(page("daily_cn.html"), "<h1>每日历练</h1>");
    EXPECT_EQ(page("own_cnhk.html"), "<p>帳號</p>");
    // The English page gets no such counterpart.
    EXPECT_FALSE(page("daily_enhk.html"));
}

}  // namespace
