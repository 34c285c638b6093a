/*
 * Writes packed table files, loads them into the manager behind Tables(), and checks which rows,
 * callbacks and log lines result. A test that needs rows from a file writes it before
 * mTables.Load; later changes arrive through Push or a change message and reach the listeners. The
 * manager and the TableHost hooks are shared state, reached by global calls. The remaining tests
 * cover the cell conversions, packed rows, the XML tables and the name tree that the stores build
 * on.
 */
#include <gmock/gmock.h>

#include "tables/declarations/Declarations.h"
#include "tables/store/TableFile.h"
#include "tables/store/UixTabAudioStyle.h"
#include "tests/support/TestTables.h"

using namespace QZ::Game;
using namespace testing;
using QZBase::StringEx::ToInt;

namespace {

void WriteTable(const GameBaseTable& table, const std::vector<TabRow>& rows) {
    // A failed assertion here ends only this helper, and the calling test goes on.
    ASSERT_TRUE(platform::WriteFile(table.BDFilePath(), MakeTableFile(table, rows)));
}

// Gives the keys in the order of the walk, which is the order of loading and not sorted.
std::vector<int> KeysOf(std::string_view tab) {
    std::vector<int> keys;
    Tables().ForAllTable(tab, [&](int ikey, const TabRow&) { keys.push_back(ikey); });
    return keys;
}

// The iterator's own descriptor is counted too, but equally in each call, so two counts can be
// compared.
int OpenFileCount() { return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/fd")); }

class TableStore : public Test {
protected:
    TestTables mTables;
};

TEST_F(TableStore, LoadsAllTablesInOrderPastBadFilesAndLeavesNoneOpen) {
    std::vector<std::string> expected;
    std::vector<std::string> loaded;
    std::vector<TabStaticListener> listeners;
    std::size_t columns = 0;
    for (const auto& table : MakeAllTables()) {
        const std::string& name = table->TableName();
        TabRow row(table->GetFieldShows().size());
        row[0] = 1;
        columns += row.size();
        WriteTable(*table, {row});
        // The name is captured by value because the reference dies with the table list at the end
        // of the loop, while the listener runs in the later Load.
        listeners.emplace_back(name, [&, name] { loaded.push_back(name); }, nullptr);
        // These two tables get a missing and an unreadable file below, so their load listeners
        // must stay silent.
        if (name != "skill" && name != "item") expected.push_back(name);
    }
    std::filesystem::remove(SqlTabSkill().BDFilePath());
    ASSERT_TRUE(platform::WriteTextFile(SqlTabItem().BDFilePath(), std::string(5000, 'x')));

    const int openFiles = OpenFileCount();
    const std::string log = mTables.Load();
    EXPECT_EQ(OpenFileCount(), openFiles);
    EXPECT_EQ(columns, 506u);
    // Comparing with Eq also proves the order: tables load as MakeAllTables lists them, and the
    // two bad ones do not stop those behind them.
    EXPECT_THAT(loaded, AllOf(SizeIs(41), Eq(expected)));
    for (const std::string& name : loaded) EXPECT_TRUE(Tables().HasTab(name, 1)) << name;
    // The pattern needs the missing file's message to come before the unreadable file's, and
    // [^\n]* keeps each path on the line of its message.
    EXPECT_THAT(log, ContainsRegex("表文件不存在:[^\n]*/tab/skilltab.qzd.*OpenTableFail:[^\n]*/tab/itemtab.qzd"));
    EXPECT_THAT(KeysOf(TableDef::ITEM), IsEmpty());
    EXPECT_FALSE(Tables().GetGameTable(TableDef::SKILL)->IsAllTabLoadOver());
}

TEST_F(TableStore, SkipsRowsWithoutAKeyAndStopsAtABadOne) {
    // Key 0 and the empty key are skipped and 3 is still taken. The second 9 is a duplicate that
    // ends the reading, so 4 is not reached and the first 9 keeps its value 1. The table counts as
    // loaded all the same.
    WriteTable(SqlTabLevelExp(), {{9, 1}, {0, 1}, {{}, 1}, {3, 1}, {9, 2}, {4, 1}});
    // A text key that is no number ends the reading as well, so 7 is missing.
    WriteTable(SqlTabAudio(), {{5, "a", ""}, {"six", "b", ""}, {7, "c", ""}});
    EXPECT_THAT(mTables.Load(), HasSubstr("Execute Error:SELECT * FROM levelexp;:"));
    EXPECT_THAT(KeysOf(TableDef::LEVELEXP), ElementsAre(9, 3));
    EXPECT_THAT(KeysOf(TableDef::AudioRes), ElementsAre(5));
    EXPECT_EQ(TableDef::GetTableInt(TableDef::LEVELEXP, 9, TABLevelExp::Exp), 1);
    EXPECT_TRUE(Tables().GetGameTable(TableDef::LEVELEXP)->IsAllTabLoadOver());
}

TEST(TabCell, ConvertsOrGivesNothing) {
    // Text converts only when it is a whole number, with spaces around it allowed. Fractions round
    // half to even, so 2.5 gives 2 and 3.5 gives 4. A number outside the range of int gives 0, as
    // do an empty cell and bytes, even bytes that spell a digit.
    const struct {
        TabCell Cell;
        int Int;
        std::string Text;
    } cases[] = {
        {12, 12, "12"},
        {"007", 7, "007"},
        {" -3 ", -3, " -3 "},
        {"3.5", 0, "3.5"},
        {2.5, 2, "2.5"},
        {3.5, 4, "3.5"},
        {1e30, 0, "1E+30"},
        {{}, 0, ""},
        {platform::Bytes{'1'}, 0, ""},
        {std::int64_t{1} << 32, 0, "4294967296"},
    };
    for (const auto& [cell, number, text] : cases) {
        EXPECT_EQ(CellToInt(cell), number) << text;
        EXPECT_EQ(CellToString(cell), text);
    }
}

TEST(PackedRow, GivesBackEveryKindAndSizeOfCell) {
    TabRow row{{}, 0, -1, 256, std::int64_t{1} << 40, 0.25, platform::Bytes(), platform::Bytes(300, 0x80)};
    // Bytes of 0xFF are never valid UTF-8, so text has to be kept byte for byte. The cell added
    // after these long ones shows that the position behind them is still found.
    for (const int size : {0, 15, 16, 2048}) row.push_back(std::string(size, '\xFF'));
    row.push_back(7);
    const PackedRow packed(row);
    EXPECT_EQ(packed.Unpack(), row);
    // The row has 13 cells, so -1 and 13 lie just outside it, and there At must agree with CellAt.
    for (int column = -1; column <= std::ssize(row); ++column) EXPECT_EQ(packed.At(column), CellAt(row, column));
}

TEST_F(TableStore, OnlyAnUnknownTableIsLogged) {
    mTables.Load();
    const int ikey = mTables.Push(TableDef::ITEM, "gem", {{TABItem::Icon, "ruby"}});
    // Capturing starts after the load and the push, so the log holds just what the reads below
    // write.
    const CapturedLog log;
    EXPECT_EQ(Tables().GetTableString(TableDef::ITEM, ikey, TABItem::End), "");
    EXPECT_EQ(Tables().GetTableInt(TableDef::ITEM, ikey, -1), 0);
    // The cell exists but holds text, and text is not handed out as bytes.
    EXPECT_FALSE(Tables().GetTableBytes(TableDef::ITEM, ikey, TABItem::Icon));
    EXPECT_FALSE(Tables().GetAllTable(TableDef::ITEM, ikey + 1));
    EXPECT_FALSE(Tables().GetAllTable("nothing", 0));
    EXPECT_FALSE(Tables().HasTab("nothing", ""));
    EXPECT_FALSE(Tables().GetTableIntAsBool("nothing", 1, 0));
    // Up to here nothing is logged: not for a bad column, a wrong kind of cell or an unknown key,
    // and not for the unknown table with key 0, with an empty key or through GetTableIntAsBool.
    EXPECT_EQ(log.Text(), "");
    EXPECT_FALSE(Tables().HasTab("nothing", 1));
    EXPECT_EQ(log.Text(), "Not find table:nothing\n");
}

TEST_F(TableStore, APushReplacesTheWholeRowAndOldHoldersKeepTheirs) {
    const int speed = ToInt("speed");
    WriteTable(SqlTabParameter(), {{speed, "speed", "Speed", "INT", "12"}, {5, "other", "", "", ""}});
    EXPECT_EQ(Tables().GetParameter<int>(speed), 0);
    mTables.Load();
    EXPECT_EQ(Tables().GetParameter<int>(speed), 12);
    // The row declares its type as INT, so asking for another type gives the empty result although
    // the data is there.
    EXPECT_EQ(Tables().GetParameter<float>(speed), 0);
    EXPECT_EQ(Tables().GetParameter<std::string>(speed), std::nullopt);

    MockFunction<void(int, const TabRow&)> onChange;
    const TabStaticListener listener(TableDef::PARAMETER, nullptr, onChange.AsStdFunction());
    // The change carries no column 2, and the new row has it empty instead of keeping "Speed": a
    // change replaces the row and does not merge. The single expected call also proves that the
    // empty message and the unknown file name change nothing.
    EXPECT_CALL(onChange, Call(speed, TabRow{speed, "speed", {}, "INT", "30"}));
    const auto oldRow = Tables().GetAllTable(TableDef::PARAMETER, speed);

    const CapturedLog log;
    OnTableChgNotify change{.FileName = "parametertab.qzd", .SKey = "speed"};
    // Indexes -1 and 5 lie outside the five columns and are left out.
    change.Dic = {{-1, 1}, {0, speed}, {1, "speed"}, {3, "INT"}, {4, "30"}, {5, 1}};
    const QZBase::MemoryStreamDic message{{"ChgDB", change}};
    const QZBase::MemoryStreamDic emptyMessage;
    Tables().OnNetTableChgNotify(&message);
    Tables().OnNetTableChgNotify(&emptyMessage);
    Tables().ApplyRowChange({.FileName = "other.qzd", .SKey = "speed"});

    EXPECT_EQ(Tables().GetParameter<int>("speed"), 30);
    // The row fetched before the change still shows 12, so a holder may go on reading it.
    EXPECT_EQ(CellAt(*oldRow, TABParameter::Data), TabCell("12"));
    // A replaced row keeps its place in the walk.
    EXPECT_THAT(KeysOf(TableDef::PARAMETER), ElementsAre(speed, 5));
    EXPECT_THAT(log.Text(), HasSubstr(" : parametertab.qzd : speed #####\n##### On Net Table Change Empty Data #####"));
    // Four cells are too few for this table, so the row is refused.
    EXPECT_FALSE(Tables().GetGameTable(TableDef::PARAMETER)->OnNetChgTable(speed, TabRow(4)));
}

TEST_F(TableStore, RowsMayChangeWhileTheyAreWalked) {
    mTables.Load();
    mTables.Push(TableDef::ITEM, "first", {});
    std::vector<std::string> seen;
    Tables().ForAllTable(TableDef::ITEM, [&](int, const TabRow& row) {
        // Replacing the row being visited does not bring it up again, while the row added behind
        // it is still reached. The reference must outlive the replacement, since it is read after
        // both pushes.
        mTables.Push(TableDef::ITEM, "first", {});
        mTables.Push(TableDef::ITEM, "second", {});
        seen.push_back(CellToString(row[1]));
    });
    EXPECT_THAT(seen, ElementsAre("first", "second"));
}

TEST_F(TableStore, CallbacksAreKeptOnceEndWithTheirOwnerAndStopAtAnError) {
    // Even a file without rows makes the table count as loaded, which the registrations below
    // depend on.
    WriteTable(SqlTabItem(), {});
    mTables.Load();
    std::string calls;
    const auto onLoad = std::make_shared<TabLoadCallback::element_type>([&] { calls += 'L'; });
    // The table is already loaded, so each registration runs the callback at once, giving two
    // calls. It is stored once, so the notification adds just one more. The skill table has not
    // loaded, so it adds none.
    Tables().RegTabOKAction(TableDef::ITEM, onLoad);
    Tables().RegTabOKAction(TableDef::ITEM, onLoad);
    Tables().RegTabOKAction(TableDef::SKILL, onLoad);  // its file is missing
    Tables().NotifyTabLoadOK(TableDef::ITEM);
    EXPECT_EQ(std::exchange(calls, ""), "LLL");

    std::optional<TabStaticListener> second;
    // The first listener removes the second during the round, so 2 must not be called. The third
    // adds its 3 and throws, which ends the round before the fourth; the exception is counted and
    // does not leave Push.
    const TabStaticListener first(TableDef::ITEM, nullptr, [&](auto...) { calls += '1', second.reset(); });
    second.emplace(TableDef::ITEM, nullptr, [&](auto...) { calls += '2'; });
    const TabStaticListener third(TableDef::ITEM, nullptr,
                                  [&](auto...) { calls += '3', throw std::runtime_error(""); });
    const TabStaticListener fourth(TableDef::ITEM, nullptr, [&](auto...) { calls += '4'; });
    mTables.Push(TableDef::ITEM, "gem", {});
    EXPECT_EQ(calls, "13");
    EXPECT_EQ(platform::TakeScriptErrorCount(), 1);
}

TEST_F(TableStore, AFileLastOpenedWithAnotherVersionIsDiscarded) {
    // The stored 3 differs from the version in use, 0, so the file's rows are dropped and 0 is
    // stored. The audio table has no entry, which the map reads as 0, so its rows stay.
    std::map<std::string, int> preferences{{"Version.levelexptab.qzd", 3}};
    TableHost::Get().GetPreference = [&](const std::string& key) { return preferences[key]; };
    TableHost::Get().SetPreference = [&](const std::string& key, int value) { preferences[key] = value; };
    WriteTable(SqlTabLevelExp(), {{1, 10}});
    WriteTable(SqlTabAudio(), {{1, "a", ""}});
    mTables.Load();
    EXPECT_THAT(KeysOf(TableDef::LEVELEXP), IsEmpty());
    EXPECT_THAT(KeysOf(TableDef::AudioRes), ElementsAre(1));
    EXPECT_EQ(preferences["Version.levelexptab.qzd"], 0);
}

TEST(TableDef, TranslatedColumnsAndClassNames) {
    EXPECT_TRUE(SqlTabEquip().IsStrNeedTranslate(28));
    EXPECT_FALSE(SqlTabEquip().IsStrNeedTranslate(27));
    EXPECT_FALSE(SqlTabParameter().IsStrNeedTranslate(2));
    // The shown name differs from the enumerator's, so one cannot be derived from the other.
    EXPECT_EQ(TableDef::GetWorkName(UserWork::牧师), "圣骑");
    for (const int work : {-1, 6}) EXPECT_EQ(TableDef::GetWorkName(work), "未开放");
    for (const int work : {0, 6}) EXPECT_EQ(TableDef::GetWorkModelPath(work), "");
}

TEST_F(TableStore, EngineSideTablesGiveCopiesOfTheirEntries) {
    const std::map<std::string, std::string> assets{
        {"uixtabversion", R"(<UixTabVersion><Table TabSysName="UixTabAudioStyle" FilePath="styles"/>
                             <Table TabSysName="UixTabAudioStyle" FilePath="ignored"/></UixTabVersion>)"},
        {"styles", R"(<UixTabAudioStyle><Entry SysName="ui_tap" AType="1" Clip="sound/tap"/></UixTabAudioStyle>)"}};
    TableHost::Get().LoadPackagedText = [&](const std::string& path) { return assets.at(path); };
    mTables.Load();

    const auto tap = Tables().GetUTabData<UixTabAudioStyle, UDAudioStyle>("ui_tap");
    ASSERT_TRUE(tap);
    EXPECT_EQ(std::tie(tap->SysName, tap->AType, tap->Clip), std::tuple("ui_tap", AudioType::Effect, "sound/tap"));
    // The text is only the first part of a name, and that does not find the entry.
    EXPECT_FALSE((Tables().GetUTabData<UixTabAudioStyle, UDAudioStyle>("ui")));

    const auto styles = UixTabVersion::LoadGameTabVersion()->GetTable<UixTabAudioStyle>();
    styles->GetCloneData("ui_tap")->ShowName = "changed";
    EXPECT_EQ(styles->Item("ui_tap")->ShowName, "");
    // The name already present and the empty name are refused, so only war_horn raises the count
    // to 2.
    for (const char* name : {"ui_tap", "", "war_horn"}) styles->AddDataToList(styles->CreateNewData(name));
    EXPECT_EQ(styles->Count(), 2);
    // The key passed is the entry's own SysName, so removal must cope with a key that belongs to
    // the entry it removes.
    styles->DeleteDataFromList(styles->Item("war_horn").get()->SysName);
    styles->DeleteDataFromList("ui");
    EXPECT_EQ(styles->Count(), 1);
    EXPECT_THAT(styles->RootTreeNode->Childs, ElementsAre(Key("war")));
}

TEST(GameBaseTreeNode, AddsFindsAndDetachesByPath) {
    GameBaseTreeNode root;
    // Each path has an empty part, at the start, middle or end, and is refused.
    for (const char* path : {"", "_a", "a__b", "a_"}) EXPECT_FALSE(root.AddPath(path)) << path;
    GameBaseTreeNode& a = *root.GetNodeByName("a");
    // Parts are compared whole: "ab" begins with the node's name but is not it.
    EXPECT_FALSE(a.AddFullPath("ab_c"));
    EXPECT_TRUE(a.AddFullPath("a_b_a_c"));
    // Lookup, unlike adding, accepts underscores around the path.
    EXPECT_EQ(a.GetNodeByFullPath("a_b_a_c"), root.GetNodeByPath("_a_b_a_c_"));
    EXPECT_EQ(a.GetNodeByPath("b_a_c")->FullPath, "a_b_a_c");
    EXPECT_FALSE(root.GetNodeByPath("a_b_a_c_d"));
    EXPECT_FALSE(a.DelNodeByFullPath("a_"));
    // The node is handed back without a parent, and what was below it leaves the tree with it.
    EXPECT_EQ(root.DelNodeByFullPath("a_b")->Parent, nullptr);
    EXPECT_EQ(a.ChildCount(), 0);
}

}  // namespace
