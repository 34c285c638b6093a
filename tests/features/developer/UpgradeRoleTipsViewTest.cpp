// The developer's console: opened only in the inner debug mode, its item search and test drops, its input dialog, and
// the log upload to the file site's sink over HTTP.
#include "features/developer/UpgradeRoleTipsView.h"

#include <fstream>

#include "app/MainObject.h"
#include "features/mainscreen/MainUIBarView.h"
#include "foundation/log/QZLog.h"
#include "foundation/util/StringEx.h"
#include "protocol/Developer.h"
#include "server/files/FileSite.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using Panel = UpgradeRoleTipsViewGodHandPanel;

// Opens the console the way a player reaches it, through the main bar's test entry, so the debug
// gate lies on the path of the tests that use it.
class Console : public PlayerTest {
protected:
    // The flag is set before the bar opens. The bar's entry method is called directly, even when
    // its button is hidden, so a closed gate has to hold in that method too. The result is null if
    // the console did not open, which is why callers assert on it before using it.
    Ref<UpgradeRoleTipsView> Open(bool debug = true) {
        API().MainObj->IsInnerDebug = debug;
        API().ViewMgr->Open(ViewList::MainUIBarView, ViewParams::NotCloseOher());
        RunSeconds(1);
        API().ViewMgr->TryGetView<MainUIBarView>(ViewList::MainUIBarView)->Uix_OpenTestUpperView();
        RunSeconds(1);
        return API().ViewMgr->IsViewOpen(ViewList::UpgradeRoleTipsView)
                   ? API().ViewMgr->TryGetView<UpgradeRoleTipsView>(ViewList::UpgradeRoleTipsView)
                   : nullptr;
    }

    // Collects the text of the named child from each active cell, in list order. A cell without
    // such a child is passed over, so the result can be shorter than the number of active cells.
    static std::vector<std::string> Shown(const SceneObject& list, std::string_view child) {
        std::vector<std::string> texts;
        for (const auto& cell : list.Children()) {
            // A cell that is switched off is still a child of the list; without this test its text
            // would be counted as shown.
            if (!cell->IsActive()) continue;
            if (const auto text = cell->Find(child)) texts.push_back(text->Get<Text>()->GetText());
        }
        return texts;
    }
};

// The bar taken while the mode is off is the same one read at the end, so its button must turn
// active on that very object once it is opened again with the mode on.
TEST_F(Console, OpensOnlyInTheInnerDebugModeWhereTheBarShowsItsTestButton) {
    EXPECT_EQ(Open(false), nullptr);
    const auto bars = API().ViewMgr->TryGetView<MainUIBarView>(ViewList::MainUIBarView);
    EXPECT_FALSE(bars->TestButton()->IsActive());

    const auto console = Open(true);
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->MainPanel->Object().IsActive());
    EXPECT_FALSE(console->GodHandPanel->Object().IsActive());
    API().ViewMgr->Close(ViewList::UpgradeRoleTipsView);
    API().ViewMgr->Open(ViewList::MainUIBarView, ViewParams::NotCloseOher());
    RunFrames(2);
    EXPECT_TRUE(bars->TestButton()->IsActive());
}

TEST_F(Console, TheDropListShowsEachTestDropOnceSortedAndRollsTheOneTapped) {
    const auto console = Open();
    ASSERT_NE(console, nullptr);
    Script<Calls::OnTestDrop>(Server::Ok());
    std::vector<std::string> expected = UpgradeRoleTipsView::TestDropKeys();
    // Strings sort by their bytes, not by any language's order, and the list on the screen has to
    // match that order exactly.
    std::ranges::sort(expected);
    EXPECT_THAT(expected, testing::Contains(std::string(UpgradeRoleTipsView::kCommonDrop)));
    EXPECT_THAT(expected, testing::Contains("测试掉落_金币"));
    EXPECT_THAT(expected, testing::Not(testing::Contains("福袋_金币")));
    // The second press must refill the list, not add to it: appended cells would make the keys
    // twice as long as expected.
    for (int press = 0; press < 2; ++press) {
        console->Uix_OnTestDrop();
        // The wait grows with the table, one frame for each expected key and two to spare, so more
        // test drops need no change here.
        RunFrames(static_cast<int>(expected.size()) + 2);
        std::vector<std::string> keys;
        for (const auto& child : console->RTFTestDropContent->Children())
            if (child->IsActive()) keys.push_back(child->Get<UpgradeRoleTipsViewRechargeBtn>()->SysKey);
        EXPECT_EQ(keys, expected) << press;
    }
    // The first child is taken to be the first sorted key, so the request must carry the number
    // that ToInt gives for expected.front().
    console->RTFTestDropContent->Children().front()->Get<UpgradeRoleTipsViewRechargeBtn>()->Uix_OnRecharge();
    RunSeconds(1);
    ASSERT_TRUE(LastRequest<Calls::OnTestDrop>());
    EXPECT_EQ(LastRequest<Calls::OnTestDrop>()->DropID, QZBase::StringEx::ToInt(expected.front()));
    EXPECT_TRUE(console->MainPanel->Object().IsActive());
}

TEST_F(Console, TheSearchShowsAtMostFiftyMatchesOfEveryWordAndGivesTheChosenKey) {
    const auto console = Open();
    ASSERT_NE(console, nullptr);
    Script<Calls::OnTestGiveItem>(Server::Ok());
    console->Uix_OnOpenGodHandPanel();
    const auto panel = console->GodHandPanel;
    RunSeconds(1);
    EXPECT_EQ(panel->CurSelItemKind(), 1);
    const SceneObject& cells = *panel->RTFCellList;
    // Every item of the table, but no more cells than fifty.
    EXPECT_EQ(Shown(cells, "Key").size(), Panel::kMostCells);

    // The words are split at the space and each must occur in the key: 材料_精炼石 holds both 材料 and
    // 精炼, though not the text as typed.
    panel->InputSkey->SetText("材料 精炼");
    RunSeconds(1);
    EXPECT_THAT(Shown(cells, "Key"), testing::ElementsAre("材料_精炼石"));
    // A match on the screen is not yet a choice. Until a cell is tapped the key is empty, so the
    // player gets a message and no request goes out.
    panel->Uix_TryGetItem();
    RunSeconds(1);
    EXPECT_THAT(TakeMessages(), testing::Contains(Lan::Str("物品错误")));
    EXPECT_FALSE(LastRequest<Calls::OnTestGiveItem>());

    cells.Children().front()->Get<UpgradeRoleTipsViewGodHandSearchCellUI>()->Uix_OnSelectMe();
    EXPECT_EQ(panel->TextCurSKey->GetText(), "材料_精炼石");
    // A count that is not a whole number gives one.
    panel->InputCount->SetText("许多");
    panel->Uix_TryGetItem();
    RunSeconds(1);
    auto sent = LastRequest<Calls::OnTestGiveItem>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Kind, 1);
    EXPECT_EQ(*sent->SKey, "材料_精炼石");
    EXPECT_EQ(sent->Count, 1);

    // Another kind forgets the key; a piece of equipment always comes alone.
    panel->DpItemKind->SetValue(1);
    RunSeconds(1);
    EXPECT_EQ(panel->CurSelItemKind(), 2);
    EXPECT_TRUE(panel->CurSelSkey().empty());
    // Clearing the search keeps the words typed for materials from filtering the equipment, so
    // that there is a first cell to tap.
    panel->InputSkey->SetText("");
    RunSeconds(1);
    cells.Children().front()->Get<UpgradeRoleTipsViewGodHandSearchCellUI>()->Uix_OnSelectMe();
    // Seven is typed to show that the count is overruled for this kind: the request below carries
    // 1.
    panel->InputCount->SetText("7");
    panel->Uix_TryGetItem();
    RunSeconds(1);
    sent = LastRequest<Calls::OnTestGiveItem>();
    EXPECT_EQ(sent->Kind, 2);
    EXPECT_EQ(sent->Count, 1);
}

TEST_F(Console, ACancelledDialogSendsNothingAndAWordForALevelIsLevelZero) {
    const auto console = Open();
    ASSERT_NE(console, nullptr);
    Script<Calls::OnTestLevel>(Server::Ok());
    console->Uix_OnJumpToLevel();
    EXPECT_TRUE(console->InputPanel->Object().IsActive());
    // A valid level is typed before cancelling, so the missing request is due to the cancel and
    // not to an empty field.
    console->InputPanel->Input->SetText("12");
    console->InputPanel->Uix_OnCancle();
    RunSeconds(1);
    EXPECT_FALSE(LastRequest<Calls::OnTestLevel>());
    EXPECT_TRUE(console->MainPanel->Object().IsActive());
    EXPECT_FALSE(console->InputPanel->Object().IsActive());

    console->Uix_OnJumpToLevel();
    // The text means thirty but has no digits. It reads as 0, and the request is still sent with
    // that level.
    console->InputPanel->Input->SetText("三十");
    console->InputPanel->Uix_OnOK();
    RunSeconds(1);
    ASSERT_TRUE(LastRequest<Calls::OnTestLevel>());
    EXPECT_EQ(LastRequest<Calls::OnTestLevel>()->Level, 0);
    EXPECT_TRUE(console->MainPanel->Object().IsActive());
}

// Points the process-wide log folder at a temporary one and runs a local server as the sink, so
// uploads go over HTTP without touching real logs.
class LogUpload : public PlayerTest {
protected:
    // Members are built before this body runs, so mLogs already has its path. The old root is kept
    // for the destructor, whose body runs before mLogs is destroyed; later tests would otherwise
    // inherit a folder that belongs to this one.
    LogUpload() { mPreviousRoot = std::exchange(QZBase::QZLog::LogFileRoot, mLogs.Path()); }
    ~LogUpload() override { QZBase::QZLog::LogFileRoot = mPreviousRoot; }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before an upload reads it.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(mLogs.Path() / name) << text; }
    // What the sink kept of the role's logs.
    std::vector<std::string> Kept() {
        return mSink.With([](Server::LocalServer& server) {
            std::vector<std::string> names;
            const platform::Path folder = server.DataFolder() / "logs" / std::to_string(kUID);
            // With an error code the iterator does not throw for a missing folder but equals the
            // end, so a sink that received nothing gives an empty list.
            std::error_code missing;
            for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
                names.push_back(entry.path().filename().string());
            // Directory order is unspecified; sorting lets the tests compare exact lists.
            std::ranges::sort(names);
            return names;
        });
    }

    TempFolder mLogs;
    platform::Path mPreviousRoot;
    TestServer mSink{[](Server::LocalServer& server) { server.State<Server::FileSite>(); }};
};

TEST_F(LogUpload, SendsEveryFileOneAfterAnotherPastOneThatTheSinkRefuses) {
    const std::string address =
        mSink.With([](Server::LocalServer& server) { return server.State<Server::FileSite>().LogSinkUrl(kUID); });
    Script<Calls::GetUploadLogRoot>(Server::Ok(Calls::GetUploadLogRoot::Reply{.Http = address}));
    Write("a.log", "first");
    // A hidden name is refused by the sink.
    Write(".b.log", "second");
    Write("c.log", "third");
    Finish(UpgradeRoleTipsView::TryUploadAllLogFile());
    const std::vector<std::string> messages = TakeMessages();
    // Three files are tried and two succeed: the refused one is announced like the others but gets
    // no success message.
    EXPECT_EQ(std::ranges::count_if(messages, [](const std::string& text) { return text.starts_with("上传成功："); }),
              2);
    EXPECT_EQ(std::ranges::count_if(messages, [](const std::string& text) { return text.starts_with("尝试上传："); }),
              3);
    EXPECT_THAT(Kept(), testing::ElementsAre("a.log", "c.log"));
}

// The folder starts empty, so the first call ends before it asks for an address. The second has a
// file but is refused the address, and nothing reaches the sink.
TEST_F(LogUpload, StopsWithoutAskingWhenThereIsNoLogAndWithoutAnAddress) {
    Finish(UpgradeRoleTipsView::TryUploadAllLogFile());
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("未找到日志文件"));
    EXPECT_FALSE(LastRequest<Calls::GetUploadLogRoot>());

    Write("a.log", "first");
    Script<Calls::GetUploadLogRoot>(Server::Fail(Calls::kNoDebugRight.ErrNo));
    Finish(UpgradeRoleTipsView::TryUploadAllLogFile());
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("获取上传目录失败"));
    EXPECT_THAT(Kept(), testing::IsEmpty());
}

}  // namespace
}  // namespace QZ::Game
