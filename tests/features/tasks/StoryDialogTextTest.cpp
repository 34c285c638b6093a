/*
 * Checks how a line of story dialogue is split into fields and how the task manager finds a line
 * by its key. The fixture starts an English game, writes a story.csv into the unpack folder of the
 * current language and runs the loading routine to its end. Lookups come after that, because
 * loading builds the index they use.
 */
#include "features/tasks/StoryDialogText.h"

#include "features/tasks/GameTaskManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Files.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/GameTest.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Fields = std::vector<std::string>;

// An empty field between commas is kept, but one after a trailing comma is dropped: "k2,Name,"
// gives two fields and "k3,,Hello" three. Doubled quotes stay doubled, and a quote that is never
// closed swallows the rest of the line, commas included.
TEST(StoryDialogLine, SplitsAtCommasOutsideQuotes) {
    const struct {
        std::string_view line;
        Fields fields;
    } cases[] = {
        {"k1,Name,Hello", {"k1", "Name", "Hello"}},
        {"k2,Name,", {"k2", "Name"}},
        {"k3,,Hello", {"k3", "", "Hello"}},
        {R"(k4,Name,"a,b")", {"k4", "Name", "a,b"}},
        {R"(k5,"say ""hi""",x)", {"k5", R"(say ""hi"")", "x"}},
        {R"(k6,",x)", {"k6", R"(",x)"}},
    };
    for (const auto& [line, fields] : cases) EXPECT_EQ(CSVStrToAry(line), fields) << line;
    // A lone quote has no partner to strip and comes back as it is, while a pair around nothing
    // becomes empty text.
    EXPECT_EQ(CheckConvertString("\""), "\"");
    EXPECT_EQ(CheckConvertString("\"\""), "");
}

class StoryDialogTextTest : public GameTest {
protected:
    StoryDialogTextTest() {
        StartGame(Language::English);
        LogManager::Ins().SetLogOpen(true);
    }

    static GameTaskManager& Tasks() { return *API().TaskMgr; }

    // A failed assertion leaves only this helper, so the calling test would go on with whatever
    // was loaded before.
    void Load(std::string_view file) {
        ASSERT_TRUE(WriteTextFile(Lan::GetCurLanUnPackPath() + "/story.csv", file));
        Finish(Tasks().CopyAndLoadStroy());
        RunFrames();
    }
};

TEST_F(StoryDialogTextTest, FindsEachKeysOwnLineAcrossEmptyLinesAndLineEnds) {
    // Covers a bare \n, \r\n, a lone \r, empty lines and a last line without any line end.
    Load("a,Ada,one\n\nb,Ada,two\r\n\r\nc,$User$,three\rd,Bo,four");
    EXPECT_EQ(Tasks().DialogFilePath(), Lan::GetCurLanUnPackPath() + "/story.csv");
    EXPECT_THAT(*Tasks().ReadDialogContent("a"), ElementsAre("a", "Ada", "one"));
    EXPECT_THAT(*Tasks().ReadDialogContent("b"), ElementsAre("b", "Ada", "two"));
    EXPECT_THAT(*Tasks().ReadDialogContent("c"), ElementsAre("c", "$User$", "three"));
    EXPECT_THAT(*Tasks().ReadDialogContent("d"), ElementsAre("d", "Bo", "four"));
    EXPECT_FALSE(Tasks().ReadDialogContent("e"));
}

TEST_F(StoryDialogTextTest, KeepsTheFirstOfTwinKeysAndSkipsALineWithoutAComma) {
    const CapturedLog log;
    Load("a,Ada,first\nbroken line\na,Ada,second\nb,Bo,after\n");
    EXPECT_THAT(*Tasks().ReadDialogContent("a"), ElementsAre("a", "Ada", "first"));
    EXPECT_THAT(*Tasks().ReadDialogContent("b"), ElementsAre("b", "Bo", "after"));
    EXPECT_FALSE(Tasks().ReadDialogContent("broken line"));
    EXPECT_THAT(log.Text(), HasSubstr("重复添加剧情对话ID:a"));
    EXPECT_THAT(log.Text(), HasSubstr("broken line"));
    EXPECT_THAT(log.Text(), HasSubstr("初始化对话文本完成"));
}

TEST_F(StoryDialogTextTest, ANewLoadReplacesTheIndexAndAMissingFileEmptiesIt) {
    Load("a,Ada,old\n");
    Load("x,Bo,new\na,Ada,new\n");
    EXPECT_THAT(*Tasks().ReadDialogContent("a"), ElementsAre("a", "Ada", "new"));
    // Only the file changes here, not the index. The key was indexed on the second line and the
    // new file has just one, so the lookup finds nothing although a line with that key exists.
    ASSERT_TRUE(WriteTextFile(Lan::GetCurLanUnPackPath() + "/story.csv", "a,Ada,cut\n"));
    // The file has lost the indexed line since the load.
    EXPECT_FALSE(Tasks().ReadDialogContent("a"));
    std::filesystem::remove(Lan::GetCurLanUnPackPath() + "/story.csv");
    Finish(Tasks().CopyAndLoadStroy());
    RunFrames();
    EXPECT_FALSE(Tasks().ReadDialogContent("x"));
}

}  // namespace
}  // namespace QZ::Game
