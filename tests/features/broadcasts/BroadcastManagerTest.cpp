/*
 * Follows broadcast lines from their sources to the text a player reads. Lines come from the
 * server's list, from pushes, or from the client itself for a world boss or new mail, and
 * GetNextBroad hands them out one at a time until their plays are used up. Text is either given
 * ready-made or built from a template, whether built in or loaded from broadcast.txt. The fixture
 * fixes the server time and records the panel event; replies and templates must be in place before
 * the calls that need them.
 */
#include "features/broadcasts/BroadcastManager.h"

#include "foundation/events/NotifyKeys.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Files.h"
#include "protocol/Broadcasts.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Eventually.h"
#include "tests/support/PlayerTest.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The moment against which stop dates are judged, so lines expire the same way on every run.
constexpr char kNow[] = "2026-12-28 12:00:00";

// Puts the text into SystemInfo, which is shown exactly as given, so these lines need no template.
// Level 0 marks a priority line, and an empty stop date means no end.
BroadcastData Line(int id, std::string text, int lv, int plays = 2, std::string stop = "") {
    return {.BroadID = id,
            .PlayCount = plays,
            .StopDate = std::move(stop),
            .BroadInfo = BroadcastInfo{.SystemInfo = std::move(text)},
            .Lv = lv};
}

TEST(BroadcastTemplates, TakeOnlyNumberedLinesWithOneBarAndATextAndTheFirstOfATwin) {
    const auto templates = ParseBroadcastTemplates(
        "# a comment\n\n10001|first\r\n10001|second\nabc|not a type\n10002|\n10003|a|b\n 10004|spaced\n21002|boss");
    // 10001 keeps "first", without its carriage return, over its twin. 10002 has no text, 10003
    // has two bars and "abc" is no number, so all three drop out, while the space before 10004
    // does no harm.
    EXPECT_EQ(templates, (BroadcastTemplates{{10001, "first"}, {10004, "spaced"}, {21002, "boss"}}));
}

TEST(BroadcastTemplates, SplitAColouredValueIntoItsTagAndText) {
    // The last two cases fix the edges: a closing tag is cut even when no opening one stands
    // before it, and a doubled closing tag goes entirely. The opening tag need not be a colour, as
    // "<b>" shows.
    const struct {
        std::string_view value, text, color;
    } cases[] = {
        {"<color=#D40000>Bo</color>", "Bo", "<color=#D40000>"},
        {"plain", "plain", ""},
        {"no tag</color>", "no tag", ""},
        {"<b>x</color></color>", "x", "<b>"},
    };
    for (const auto& [value, text, color] : cases) {
        // Starts filled, so the cases without a tag prove that the output is cleared and not
        // merely left alone.
        std::string got = "left over";
        EXPECT_EQ(CheckColorString(value, got), text) << value;
        EXPECT_EQ(got, color) << value;
    }
}

class BroadcastManagerTest : public PlayerTest {
protected:
    explicit BroadcastManagerTest(Language language = Language::Chinese) : PlayerTest(language) {
        API().SetCurSvrTime(kNow);
        Watch({NotifyKeys::OnBroatcastPanelUpdate});
        // Some tests read the manager's log lines, so logging has to be on before they run.
        LogManager::Ins().SetLogOpen(true);
    }

    static BroadcastManager& Broadcasts() { return *API().BroadcastMgr; }

    // Plays until nothing is left, at most `limit` lines.
    static std::vector<std::string> PlayAll(int limit = 20) {
        std::vector<std::string> played;
        // An empty text is the sign that nothing is left. A line with endless plays never gives
        // one, so the limit is what ends the loop then.
        for (std::string text; played.size() < static_cast<std::size_t>(limit);) {
            text = Broadcasts().GetNextBroad();
            if (text.empty()) break;
            played.push_back(text);
        }
        return played;
    }

    void LoadTemplates(std::string_view file) {
        ASSERT_TRUE(platform::WriteTextFile(Lan::GetCurLanUnPackPath() + "/broadcast.txt", file));
        Finish(Broadcasts().CopyAndLoadBroadText());
        // The templates may still be on their way when the load call has finished, so frames run
        // until they equal the parsed file.
        ASSERT_TRUE(Eventually([&] {
            RunFrames();
            return *Broadcasts().Templates() == ParseBroadcastTemplates(file);
        }));
    }

    void ReplyWith(const std::vector<std::optional<BroadcastData>>& lines) {
        BroadcastList list{.Count = static_cast<int>(lines.size())};
        for (int key = 0; key < list.Count; ++key) {
            // An empty entry leaves its key out while Count still includes it: three entries with
            // the middle one empty give Count 3 and keys 0 and 2.
            if (lines[key]) list.BroadcastDic.Set(key, *lines[key]);
        }
        Script<Calls::OnGetBroadcast>(Ok(Calls::OnGetBroadcast::Reply{.broad = list}));
    }
};

TEST_F(BroadcastManagerTest, PriorityLinesPlayFirstThenTheNormalOnesTakeTurnsUntilAllAreUsedUp) {
    ReplyWith({Line(1, "A", 1), Line(2, "B", 0), Line(3, "C", 1)});
    Finish(Broadcasts().GetAllBroadCast());
    EXPECT_EQ(LastRequest<Calls::OnGetBroadcast>()->GroupID.Value, "1");
    EXPECT_THAT(mEvents, ElementsAre(NotifyKeys::OnBroatcastPanelUpdate));

    const CapturedLog log;
    // B has priority and uses both its plays first. The turn then goes on behind B's place in the
    // list, so C comes before A, and the two alternate until each has played twice.
    EXPECT_THAT(PlayAll(), ElementsAre("B", "B", "C", "A", "C", "A"));
    EXPECT_THAT(log.Text(), HasSubstr("清除广播播放列表"));
    EXPECT_THAT(Broadcasts().BroadList(), IsEmpty());
    // Asking an empty list is allowed: it gives an empty text and a log line.
    EXPECT_EQ(Broadcasts().GetNextBroad(), "");
    EXPECT_THAT(log.Text(), HasSubstr("广播列表已空!"));
}

TEST_F(BroadcastManagerTest, AServerLineWithoutAPlayCountPlaysWithoutEndAndMissingKeysAreSkipped) {
    ReplyWith({Line(1, "A", 1, 0), std::nullopt, Line(3, "C", 1, 1)});
    Finish(Broadcasts().GetAllBroadCast());
    ASSERT_EQ(Broadcasts().BroadList().size(), 2u);
    // A play count of 0 from the server is replaced by kEndlessPlays when the line is added; read
    // literally it would mean a line already used up.
    EXPECT_EQ(Broadcasts().BroadList()[0].PlayCount, BroadcastManager::kEndlessPlays);
    // C has one play, so after it A repeats alone, and six is simply where the test stops
    // listening.
    EXPECT_THAT(PlayAll(6), ElementsAre("A", "C", "A", "A", "A", "A"));
}

TEST_F(BroadcastManagerTest, AFailedListAddsNothingAndRaisesNothingWhilePushesAppendAndRaise) {
    Script<Calls::OnGetBroadcast>(Fail());
    Finish(Broadcasts().GetAllBroadCast());
    EXPECT_THAT(Broadcasts().BroadList(), IsEmpty());
    EXPECT_THAT(mEvents, IsEmpty());

    Push("OnBroadUpdate");
    EXPECT_THAT(mEvents, IsEmpty()) << "a push without a line";
    Push("OnBroadUpdate", {{"data", Line(9, "pushed", 1, 0)}});
    EXPECT_THAT(mEvents, ElementsAre(NotifyKeys::OnBroatcastPanelUpdate));
    ASSERT_EQ(Broadcasts().BroadList().size(), 1u);
    // A pushed line gets the same treatment of a zero play count as a line from the list.
    EXPECT_EQ(Broadcasts().BroadList()[0].PlayCount, BroadcastManager::kEndlessPlays);
    EXPECT_EQ(Broadcasts().GetNextBroad(), "pushed");
}

TEST_F(BroadcastManagerTest, ALineEndsAtItsStopDateAndOneWithoutNeverDoes) {
    ReplyWith({Line(1, "late", 1, 5, "2026-12-28 11:59:59"), Line(2, "on time", 1, 1, "2026-12-28 12:01:00"),
               Line(3, "open", 1, 1), Line(4, "unreadable", 1, 1, "soon")});
    Finish(Broadcasts().GetAllBroadCast());
    // "late" ended one second before the current time and is dropped with all five plays unused.
    // "soon" cannot be read as a date, so that line plays as if it had no stop date.
    EXPECT_THAT(PlayAll(), ElementsAre("on time", "open", "unreadable"));
}

TEST_F(BroadcastManagerTest, TheWorldBossCutsInAndTheTurnThenStartsAgainAtTheFirstLine) {
    LoadTemplates("21002|首领%NPC%出现了%AREA%");
    ReplyWith({Line(1, "A", 1, 3), Line(2, "C", 1, 3), Line(3, "D", 1, 3)});
    Finish(Broadcasts().GetAllBroadCast());
    EXPECT_EQ(Broadcasts().GetNextBroad(), "A");
    EXPECT_EQ(Broadcasts().GetNextBroad(), "C");
    mEvents.clear();
    Broadcasts().HasWorldBoss("朽木之王");
    EXPECT_THAT(mEvents, ElementsAre(NotifyKeys::OnBroatcastPanelUpdate));
    EXPECT_LT(Broadcasts().BroadList().back().BroadID, 0);
    // %NPC% takes the boss name in a colour tag, and %AREA% is filled with nothing, so no
    // placeholder reaches the player.
    EXPECT_EQ(Broadcasts().GetNextBroad(), "首领<color=#D40000>朽木之王</color>出现了");
    // D was due next, but the boss line stands last in the list, so the turn wraps from there to
    // A.
    EXPECT_EQ(Broadcasts().GetNextBroad(), "A");

    Broadcasts().HasNewEmail();
    // Refers into the manager's own list, so it is read before PlayAll runs the lines down and
    // clears them.
    const BroadcastData& mail = Broadcasts().BroadList().back();
    EXPECT_EQ(mail.Lv, BroadcastManager::kOwnNormalLv);
    EXPECT_EQ(mail.PlayCount, 1);
    // Index 3 is the boss line, behind A, C and D, so the newer mail line must have the lower id.
    EXPECT_LT(mail.BroadID, Broadcasts().BroadList()[3].BroadID) << "the client's ids count down";
    // After A the turn passes C and D, skips the spent boss line and reaches the mail. A and C
    // then use their third play, which leaves D to finish alone.
    EXPECT_THAT(PlayAll(), ElementsAre("C", "D", "收到新邮件，请在冒险界面进入邮箱查看", "A", "C", "D", "D"));

    Broadcasts().HasNewEmail();
    Broadcasts().ClearAll();
    EXPECT_THAT(Broadcasts().BroadList(), IsEmpty());
}

class EnglishBroadcastTest : public BroadcastManagerTest {
protected:
    EnglishBroadcastTest() : BroadcastManagerTest(Language::English) {}
};

TEST_F(EnglishBroadcastTest, TemplatesFillTheirPlaceholdersTranslatedAndColoured) {
    LoadTemplates("10002|%USER% beat %BOSS% in %PLACE%\n");
    BroadcastInfo file{.BroadType = 10002};
    // Values may arrive already coloured. The tag is set aside, the bare name translated and the
    // tag put back, which is how 朽木之王 becomes The Hollow King in the same red. A name with no
    // translation, such as Ada, stays as it is.
    file.ReplaceDic.Set("%USER%", "<color=#0070C0>Ada</color>");
    file.ReplaceDic.Set("%BOSS%", "<color=#D40000>朽木之王</color>");
    file.ReplaceDic.Set("%PLACE%", "暮色森林");
    // Wraps the info in a line, since GetBroadInfo takes a pointer to a whole line; the line need
    // not be in the manager's list.
    const auto text = [](BroadcastInfo info) {
        const BroadcastData line{.BroadInfo = std::move(info)};
        return Broadcasts().GetBroadInfo(&line);
    };
    EXPECT_EQ(text(file), "<color=#0070C0>Ada</color> beat <color=#D40000>The Hollow King</color> in Duskwood");

    EXPECT_EQ(
        text(
            {.UNick = "Ada", .ONick = "Bo", .UCountryName = "暮色森林", .OCountryName = "朽木之王", .BroadType = 6001}),
        "<color=#0070C0>Ada</color> charged the line in the war between <color=#0070C0>Duskwood</color> and "
        "<color=#D40000>The Hollow King</color> and struck <color=#0070C0>Bo</color> from the saddle, a great "
        "service to the empire.");
    const std::string found = text({.UNick = "Ada", .EquipName = "霜翎长弓", .BroadType = 1001, .Quality = 5});
    // The exact colour is left open, so the check holds whatever tag the item gets.
    EXPECT_THAT(found, HasSubstr("<color=#0070C0>Ada</color> found <color="));
    EXPECT_THAT(found, HasSubstr(">Frostplume Bow</color> on an adventure."));
    EXPECT_THAT(text({.PetName = "x", .BroadType = 2001, .PetSpiritual = 7}), HasSubstr("</color> to 7! A great"))
        << "placeholders are filled once the template is translated";

    EXPECT_EQ(text({.BroadType = 1999}), "") << "a built-in type without a template";
    EXPECT_EQ(text({.BroadType = 10009}), "") << "a file type without a template";
    // Ready-made text wins even though type 1001 has a template, and its markup passes through
    // untouched.
    EXPECT_EQ(text({.BroadType = 1001, .SystemInfo = "exactly <b>this</b>"}), "exactly <b>this</b>");
    EXPECT_EQ(Broadcasts().GetBroadInfo(nullptr), "");
}

}  // namespace
}  // namespace QZ::Game
