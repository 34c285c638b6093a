// The task dialog: its lines, choices, skip and automatic advance, the acceptance and the claim, and its award panel.
#include "features/story/TaskDialogView.h"

#include <map>

#include "features/adventure/MainView.h"
#include "features/adventure/MainViewMainPanel.h"
#include "features/adventure/cards/MainViewEventPageUI.h"
#include "features/story/TaskDialogViewAwardPanel.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/util/StringEx.h"
#include "network/calls/NetManager.h"
#include "platform/base/Files.h"
#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldSprite.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "protocol/Tasks.h"
#include "tables/store/GameTableManager.h"
#include "tests/support/HeldBackReplies.h"
#include "tests/support/PlayerTest.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/figures/DialogViewRes.h"
#include "ui/figures/DialogViewResShow.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;

int Key(std::string_view name) { return QZBase::StringEx::ToInt(name); }

constexpr char kTask[] = "主线_1_2";
// Ten feed, one cell.
constexpr char kOneCell[] = "1:材料_饲料:100000:10:10";

class TaskDialogViewTest : public PlayerTest {
protected:
    explicit TaskDialogViewTest(Language language = Language::Chinese) : PlayerTest(language) {
        mServer.With([this](Server::LocalServer& server) {
            for (const std::string_view name : {Calls::OnGetTask::kFunction, Calls::OnUpdateCurTask::kFunction}) {
                const std::string function(name);
                mAnswers[function] = Ok();
                server.OnCell(function, [this](Server::Call& call) {
                    mSent.emplace_back(call.Function, call.Request.Find<int>("State").value_or(-1));
                    return mAnswers.at(call.Function);
                });
            }
            return 0;
        });
        EXPECT_TRUE(WriteTextFile(Lan::GetCurLanUnPackPath() + "/story.csv",
                                  "a,Sera,First line\nb,$User$,Hello $User$$% friend\nc,Ada,Go:;Stay\nd,,Last\n"));
        Finish(API().TaskMgr->CopyAndLoadStroy());
        // The award cells are made from templates that start-up loads after a second.
        RunSeconds(1.5f);
    }

    // The dialog cells of the test's task.
    static void Dialogs(std::string start, std::string end) {
        const GameBaseTable& table = *Tables().GetGameTable(TableDef::GAMETASK);
        TabRow row = *table.GetAll(Key(kTask));
        row[TabColumn(TABGameTask::DialogStart).Index] = std::move(start);
        row[TabColumn(TABGameTask::DialogEnd).Index] = std::move(end);
        Tables().ApplyRowChange({.FileName = table.DBFileName(), .SKey = kTask, .Dic = RowToBag(row)});
    }
    void Current(GameTaskState state, std::optional<AwardResultData> award = {}) {
        GameTaskStatus task;
        task.ResetTask(Key(kTask));
        task.SetState(state);
        task.Award = std::move(award);
        Push("UpdateCurTask", {{"CurTask", task}});
    }
    Ref<TaskDialogView> Open() {
        API().ViewMgr->Open(ViewList::TaskDialogView, ViewParams::CloseOther());
        RunFrames(2);
        const auto view = API().ViewMgr->GetOpenViewByKey(ViewList::TaskDialogView);
        return view ? view->Object().Get<TaskDialogView>() : nullptr;
    }
    template <class Declared>
    void Answer(const Server::Message& reply) {
        mServer.With([&](Server::LocalServer&) { return mAnswers[std::string(Declared::kFunction)] = reply, 0; });
    }
    // A claim or an acceptance of the current task, as `Sent` lists it.
    static std::pair<std::string, int> Update(int state) {
        return {std::string(Calls::OnUpdateCurTask::kFunction), state};
    }
    // Each call as function and "State", since the last look.
    std::vector<std::pair<std::string, int>> Sent() {
        return mServer.With([this](Server::LocalServer&) { return std::exchange(mSent, {}); });
    }
    void Next() {
        Tap("TaskDialogView/ClickArea");
        RunSeconds(0.2f);
    }
    static std::string Line(const TaskDialogView& view) { return view.TxtDialog->GetText(); }

private:
    // These two belong to the server's thread.
    std::map<std::string, Server::Message> mAnswers;
    std::vector<std::pair<std::string, int>> mSent;
};

TEST_F(TaskDialogViewTest, APickUpDialogPlaysItsLinesAndItsEndButtonAcceptsTheTask) {
    User().Nick = "A B";
    Dialogs(",a,场景_暮色森林|,b,场景_暮色森林|,d,场景_琥珀沙海|,d,场景_琥珀沙海", "");
    Current(GameTaskState::WaitPickUp);
    const auto view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(Line(*view), "First line");
    EXPECT_EQ(view->TxtName->GetText(), "Sera");
    EXPECT_EQ(view->BackdropLoads(), 1);

    // The name shows the nick as it is; inside the text its space does not break.
    Next();
    EXPECT_EQ(view->TxtName->GetText(), "<color=#fcb109>A B</color>");
    EXPECT_EQ(Line(*view), "Hello <color=#fcb109>A\u00A0B</color>, friend");
    EXPECT_EQ(view->BackdropLoads(), 1);

    // A speaker without a name has no plate; a backdrop is applied once however many lines name it.
    Next();
    EXPECT_FALSE(view->TxtName->Object().Parent()->IsActive());
    Next();
    EXPECT_EQ(view->BackdropLoads(), 2);
    EXPECT_EQ(view->CurCombineResources(), "场景_琥珀沙海");
    EXPECT_FALSE(view->BtnOver->IsActive());

    Next();
    EXPECT_TRUE(view->BtnOver->IsActive());
    EXPECT_FALSE(view->BtnSkip->IsActive());
    EXPECT_FALSE(view->TextTip->Object().IsActiveInTree());
    EXPECT_TRUE(Sent().empty());
    Tap("TaskDialogView/Accept");
    RunSeconds(0.5f);
    EXPECT_THAT(Sent(), ElementsAre(Update(1)));
}

TEST_F(TaskDialogViewTest, ADialogOpenedOverTheAdventurePageKeepsItsSceneryInSight) {
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther());
    RunSeconds(0.5f);
    Dialogs(",a,场景_暮色森林", "");
    Current(GameTaskState::WaitPickUp);
    // As the page's task flow opens it: the dialog is made while the page is still open, and then closes it.
    const auto view = Open();
    ASSERT_TRUE(view && view->ResUI->resShow);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::MainView));
    EXPECT_TRUE(view->ResUI->resShow->Object().IsActiveInTree());
    EXPECT_TRUE(view->ResUI->resShow->MainCamera->IsRunning());
    ASSERT_TRUE(RunUntil([&] { return view->ResUI->resShow->BackGround->GetSprite() != nullptr; }, 10));
}

// The adventure page takes over each scenery root that is announced and destroys the one that it held, at the end of
// the frame. A card that makes its scene anew announces a root of its own; a dialog made before that frame's end, as
// the page's task flow makes one, must not build on the root that is going, or it stands before an empty back.
TEST_F(TaskDialogViewTest, ADialogMadeInTheFrameInWhichThePageLetsItsRootGoKeepsItsScenery) {
    Dialogs(",a,场景_暮色森林", ",a,场景_暮色森林");
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther());
    RunSeconds(0.5f);
    // The cards show the task's chapter and announce their root; the first dialog's root takes its place, and the
    // dialog is done with before the cards make their scenes again.
    Current(GameTaskState::WaitComplete);
    RunSeconds(0.5f);
    Current(GameTaskState::WaitPickUp);
    RunFrames(2);
    ASSERT_TRUE(API().ViewMgr->IsViewOpen(ViewList::TaskDialogView));
    Current(GameTaskState::WaitComplete);
    RunFrames(1);
    const auto main = API().ViewMgr->TryGetView<MainView>(ViewList::MainView);
    ASSERT_TRUE(main && main->IsShow);
    ASSERT_TRUE(main->ObjCameraRoot && main->ObjCameraRoot->Name() == "DialogViewCameraRoot");
    ASSERT_FALSE(platform::Stage::Root().Find("MainViewEventSceneCameraRoot"));

    // In one frame: the task's award comes, and the page's flow opens its dialog at the frame's end; a card shows its
    // event at once and makes its scene, whose root the page takes over.
    Current(GameTaskState::WaitAward);
    const auto card = MainViewMainPanel::EventPage(main->MainPanel->EventUI1);
    ASSERT_TRUE(card && card->CurEventData());
    card->SetChapterID(card->ChapterID(), false, false, card->CurEventData());
    ASSERT_EQ(main->ObjCameraRoot->Name(), "MainViewEventSceneCameraRoot");
    RunFrames(1);
    const auto view = API().ViewMgr->TryGetView<TaskDialogView>(ViewList::TaskDialogView);
    ASSERT_TRUE(view && view->IsShow);
    RunFrames(1);
    ASSERT_TRUE(view->ResUI->resShow);
    EXPECT_TRUE(view->ResUI->resShow->Object().IsActiveInTree());
    EXPECT_TRUE(view->ResUI->resShow->MainCamera->IsRunning());
    EXPECT_TRUE(RunUntil([&] { return view->ResUI->resShow && view->ResUI->resShow->BackGround->GetSprite(); }, 10));
}

TEST_F(TaskDialogViewTest, ItsSkipButtonStandsClearOfTheBroadcastLinesOnEveryScreenShape) {
    Dialogs(",a,场景_暮色森林", "");
    Current(GameTaskState::WaitPickUp);
    API().SysMessage_Green("你好");
    for (const float height : {1920.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        const auto view = Open();
        RunFrames(2);
        const auto overlay = API().ViewMgr->GetOpenViewByKey(ViewList::SysMessageView);
        ASSERT_TRUE(view && overlay);
        const auto skip = ScreenRectOf(*view->BtnSkip);
        const auto lines = ScreenRectOf(*overlay->Object().FindDescendant("Broadcast"));
        EXPECT_GT(skip.Min.y, lines.Max.y) << height;
        EXPECT_LT(skip.Max.y, height) << height;
    }
    platform::Screen::SetSize(540, 960);
}

// The shade that keeps the box's words clear of the scenery darkens it toward the box and melts into it at its top:
// no straight line is drawn across a bright ground where it begins, as it was over the snow.
TEST_F(TaskDialogViewTest, TheShadeBehindTheSpeakerMeltsIntoTheSceneryAtItsTopOnEveryScreenShape) {
    Dialogs(",a,场景_霜冠山脉", "");
    Current(GameTaskState::WaitPickUp);
    for (const float height : {1920.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        const auto view = Open();
        ASSERT_TRUE(view && view->ResUI->resShow);
        ASSERT_TRUE(RunUntil([&] { return view->ResUI->resShow->BackGround->GetSprite() != nullptr; }, 10));
        RunFrames(2);
        const Ref<SceneObject> shade = view->Object().FindDescendant("Dusk");
        ASSERT_TRUE(shade);
        const Rect area = ScreenRectOf(*shade);
        const Rect box = ScreenRectOf(*view->dialogObj);
        const Texture shaded = platform::Engine::Capture();
        shade->SetActive(false);
        RunFrames(1);
        const Texture bare = platform::Engine::Capture();
        shade->SetActive(true);
        // How much darker the shade makes a row, along the left edge beside the speaker. The picture's rows run down
        // from the top, the screen's points up from the foot.
        const auto darkened = [&](float y) {
            const int row = bare.Height - 1 - static_cast<int>(y);
            float lost = 0;
            for (int x = 10; x < 60; ++x) {
                for (int channel = 0; channel < 3; ++channel) {
                    const std::size_t at = (static_cast<std::size_t>(row) * bare.Width + x) * 4 + channel;
                    lost += static_cast<float>(bare.Pixels.at(at) - shaded.Pixels.at(at)) / 255;
                }
            }
            return lost / (50 * 3);
        };
        EXPECT_LT(darkened(area.Max.y - 3), 0.03f) << height;
        EXPECT_LT(darkened(area.Max.y - 3), darkened((area.Max.y + box.Max.y) / 2)) << height;
        EXPECT_GT(darkened(box.Max.y + 6), 0.08f) << height;
    }
    platform::Screen::SetSize(540, 960);
}

TEST_F(TaskDialogViewTest, AChoiceLineShowsItsChoicesAndSkipStopsThere) {
    Dialogs(",a,场景_暮色森林|,b,场景_暮色森林|,c,场景_暮色森林|,d,场景_暮色森林", "");
    Current(GameTaskState::WaitPickUp);
    const auto view = Open();
    ASSERT_TRUE(view);
    Tap("TaskDialogView/Skip");
    RunSeconds(0.2f);
    EXPECT_EQ(view->DialogsIndex(), 2);
    const auto buttons = view->TFSelRoot->Children();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_TRUE(view->TFSelRoot->IsActive());
    EXPECT_EQ(buttons[0]->GetInChildren<Text>()->GetText(), "Go");
    EXPECT_EQ(buttons[1]->GetInChildren<Text>()->GetText(), "Stay");
    EXPECT_FALSE(buttons[2]->IsActive());
    EXPECT_FALSE(view->TxtDialog->Object().IsActive());
    EXPECT_FALSE(view->BtnSkip->IsActive());

    // The click area waits for a choice; either one goes on.
    Next();
    EXPECT_EQ(view->DialogsIndex(), 2);
    Tap("\"Stay\"");
    RunSeconds(0.2f);
    EXPECT_EQ(Line(*view), "Last");
    EXPECT_FALSE(view->TFSelRoot->IsActive());

    // Skipping with no choice ahead ends the dialog as its end button does.
    Tap("TaskDialogView/Skip");
    RunSeconds(0.5f);
    EXPECT_THAT(Sent(), ElementsAre(Update(1)));
}

// The story's opening ends on the heroine's choice: the end button took the choices' place and left her name plate over
// an empty box. The words she chose stand there as her line.
TEST_F(TaskDialogViewTest, ADialogThatEndsOnItsChoicesShowsTheOneTakenAsItsLastLine) {
    Dialogs(",a,场景_暮色森林|,c,场景_暮色森林", "");
    Current(GameTaskState::WaitPickUp);
    const auto view = Open();
    ASSERT_TRUE(view);
    Tap("TaskDialogView/Skip");
    RunSeconds(0.2f);
    ASSERT_TRUE(view->TFSelRoot->IsActive());
    Tap("\"Stay\"");
    RunSeconds(0.2f);
    EXPECT_TRUE(view->BtnOver->IsActive());
    EXPECT_FALSE(view->TFSelRoot->IsActive());
    EXPECT_TRUE(view->TxtDialog->Object().IsActive());
    EXPECT_EQ(Line(*view), "Stay");
    EXPECT_TRUE(Sees("Ada"));
    EXPECT_TRUE(Sees("Stay"));
}

TEST_F(TaskDialogViewTest, ALineAdvancesByItselfAfterAMinuteUnlessAChoiceIsNext) {
    Dialogs(",a,场景_暮色森林|,b,场景_暮色森林|,c,场景_暮色森林", "");
    Current(GameTaskState::WaitPickUp);
    const auto view = Open();
    ASSERT_TRUE(view);
    RunSeconds(59.5f);
    EXPECT_TRUE(view->TFAutoNext->IsActive());
    EXPECT_NEAR(view->TFAutoNext->AnchoredPosition().y, 20, 1);
    RunSeconds(1);
    EXPECT_EQ(view->DialogsIndex(), 1);
    RunSeconds(61);
    EXPECT_EQ(view->DialogsIndex(), 1);
    Next();
    EXPECT_EQ(view->DialogsIndex(), 2);
}

TEST_F(TaskDialogViewTest, WithoutLinesTheTaskIsAcceptedAtOnceOrItsAwardShows) {
    Dialogs("", "");
    Current(GameTaskState::WaitPickUp);
    auto view = Open();
    ASSERT_TRUE(view);
    RunSeconds(0.5f);
    EXPECT_THAT(Sent(), ElementsAre(Update(1)));
    EXPECT_FALSE(view->dialogObj->IsActive());

    Current(GameTaskState::WaitAward);
    view = Open();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->PanelAward->Object().IsActive());
    EXPECT_FALSE(view->PanelDialog->Object().IsActive());
    EXPECT_TRUE(view->ImgBackGround->Object().IsActive());
}

// An acceptance that brought no news, as when its reply and the push after it are lost with the link: the dialog
// without lines would stand with nothing to tap. Its button comes back, and with the link lost its tap brings it back.
TEST_F(TaskDialogViewTest, AnAcceptanceThatBroughtNoNewsGivesItsButtonBackWhichBringsALostLinkBack) {
    Dialogs("", "");
    Current(GameTaskState::WaitPickUp);
    const auto view = Open();
    ASSERT_TRUE(view);
    // The server answers, and no push follows.
    EXPECT_TRUE(RunUntil([&] { return view->BtnOver->IsActive(); }, 3));
    EXPECT_THAT(Sent(), ElementsAre(Update(1)));

    API().NetMgr->CloseAll();
    ASSERT_TRUE(RunUntil([] { return !API().NetMgr->IsConnected(); }, 5));
    Tap("TaskDialogView/Accept");
    EXPECT_TRUE(RunUntil([] { return API().ViewMgr->IsViewOpen(ViewList::ConnectNetView); }, 2));
    EXPECT_TRUE(RunUntil([] { return API().NetMgr->IsConnected(); }, 10));
}

// The claim of one task and the acceptance of the next are one call of the cell. The claim's reply lost, the server's
// pushes still bring the next task, whose lines the player skips at once: the acceptance goes once the claim's wait
// has ended, rather than being refused unsent while the dialog stands.
TEST_F(TaskDialogViewTest, AnAcceptanceMadeWhileALostClaimStillWaitsGoesOnceThatWaitEnds) {
    const HeldBackReplies heldBack(mServer);
    Dialogs(",a|,d", "");
    Current(GameTaskState::WaitAward);
    const auto view = Open();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->PanelAward->Object().IsActive());
    ASSERT_EQ(mServer.Command("fault OnUpdateCurTask 1 drop"), "ok");
    Tap("\"领取奖励\"");
    RunSeconds(0.2f);
    Current(GameTaskState::TaskOver);
    RunSeconds(0.2f);
    Current(GameTaskState::WaitPickUp);
    ASSERT_TRUE(RunUntil([&] { return Line(*view) == "First line"; }, 2));

    Tap("TaskDialogView/Skip");
    using Call = std::pair<std::string, int>;
    std::vector<Call> sent;
    EXPECT_TRUE(RunUntil(
        [&] {
            std::ranges::copy(Sent(), std::back_inserter(sent));
            return std::ranges::count(sent, Update(1)) > 0;
        },
        8));
    EXPECT_THAT(sent, ElementsAre(Update(3), Call(Calls::OnGetTask::kFunction, -1), Update(1)));
}

// After its last line a completion dialog goes straight to its award; the claim is sent once at a time, and a refused
// one may be tried again. Once claimed, the button asks for the next task, should its answer never have come.
TEST_F(TaskDialogViewTest, TheClaimButtonComesBackAfterARefusalAndOnceClaimedAsksForTheNextTask) {
    Dialogs("", ",d,场景_暮色森林");
    Current(GameTaskState::WaitAward);
    const auto view = Open();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->PanelAward->Object().IsActive());
    Next();
    ASSERT_TRUE(view->PanelAward->Object().IsActive());
    EXPECT_FALSE(view->BtnOver->IsActive());

    Answer<Calls::OnUpdateCurTask>(Fail(10010));
    view->Uix_OnGetAwardAndOverTask();
    view->Uix_OnGetAwardAndOverTask();
    RunSeconds(0.5f);
    EXPECT_THAT(Sent(), ElementsAre(Update(3)));
    EXPECT_TRUE(view->CouldClickGetAward());
    EXPECT_TRUE(view->PanelAward->Object().IsActive());

    Answer<Calls::OnUpdateCurTask>(Ok());
    Tap("\"领取奖励\"");
    RunSeconds(0.5f);
    EXPECT_THAT(Sent(), ElementsAre(Update(3)));

    // Claimed, the screen asks for the next task.
    Current(GameTaskState::TaskOver);
    RunSeconds(0.5f);
    EXPECT_THAT(Sent(), ElementsAre(std::pair<std::string, int>("OnGetTask", -1)));

    // No next task came: the button is tapped again.
    ASSERT_TRUE(view->PanelAward->Object().IsActive());
    Tap("\"领取奖励\"");
    RunSeconds(0.5f);
    EXPECT_THAT(Sent(), ElementsAre(std::pair<std::string, int>("OnGetTask", -1)));
}

TEST_F(TaskDialogViewTest, APictureOfACompanionsIconNamesThatCompanion) {
    EXPECT_EQ(TaskDialogView::FindHelperByPicture("imgs/halfbody/0101"),
              std::pair(Key("援助_勇者_艾达"), std::string("0101")));
    EXPECT_EQ(TaskDialogView::FindHelperByPicture("halfbody/0101").first, -1);
    EXPECT_EQ(TaskDialogView::FindHelperByPicture("imgs/halfbody/bs0010").first, -1);
}

class TaskDialogViewAwardPanelTest : public TaskDialogViewTest {
protected:
    explicit TaskDialogViewAwardPanelTest(Language language = Language::Chinese) : TaskDialogViewTest(language) {}
    Ref<TaskDialogViewAwardPanel> Panel(std::optional<AwardResultData> award = {}) {
        Dialogs("", "");
        Current(GameTaskState::WaitAward, std::move(award));
        const auto view = Open();
        return view ? view->PanelAward : nullptr;
    }
    static int Cells(const TaskDialogViewAwardPanel& panel) {
        return panel.RTFList->ChildCount() + panel.RTFList2->ChildCount();
    }
    // Where its ribbon, gold, experience, cells and 领取奖励 stand on the screen.
    static std::vector<Rect> AllShown(const TaskDialogViewAwardPanel& panel) {
        std::vector<Rect> parts;
        for (const char* part : {"Body/Title", "Foot/Claim"}) parts.push_back(ScreenRectOf(*panel.Object().Find(part)));
        for (const Ref<Text>& amount : {panel.GoldText, panel.ExpText})
            parts.push_back(ScreenRectOf(*amount->Object().Parent()));
        for (const auto& row : {panel.RTFList, panel.RTFList2, panel.RTFHelperList}) {
            for (const auto& cell : row->Children()) {
                if (cell->IsActive() && row->IsActive()) parts.push_back(ScreenRectOf(*cell));
            }
        }
        return parts;
    }
};

TEST_F(TaskDialogViewAwardPanelTest, TheTablesAwardShowsWithEachEntrysLeastCount) {
    const auto panel = Panel();
    ASSERT_TRUE(panel);
    // 主线_1_2 gives a pet and ten feed, 160 experience and 960 gold: the pet has its own cell, as the server's
    // award gives it.
    ASSERT_EQ(Cells(*panel), 2);
    EXPECT_EQ(panel->RTFList->Children()[0]->Name(), "Pet");
    const auto* pet = panel->RTFList->Children()[0]->Peek<QZAwardItem>();
    ASSERT_TRUE(pet);
    EXPECT_FALSE(pet->Face.Icon->GetSprite() == nullptr) << "the pet's own picture, not an empty cell";
    EXPECT_TRUE(panel->ItemsCaption->IsActive());
    EXPECT_EQ(panel->GoldText->GetText(), "+ 960");
    EXPECT_EQ(panel->ExpText->GetText(), "+ 160");
    EXPECT_EQ(panel->ShownTaskID(), Key(kTask));

    // Twelve cells at most; companions without limit.
    panel->SetShowItems(
        "1:材料_饲料:100000:1:1|1:材料_饲料:100000:1:1|1:材料_饲料:100000:1:1|1:材料_饲料:100000:1:1|"
        "1:材料_饲料:100000:1:1|1:材料_饲料:100000:1:1|1:材料_饲料:100000:1:1|1:材料_饲料:100000:1:1|"
        "1:材料_饲料:100000:1:1|1:材料_饲料:100000:1:1|1:材料_饲料:100000:1:1|1:材料_饲料:100000:1:1|"
        "1:材料_饲料:100000:1:1|1:材料_饲料:100000:1:1|3:援助_勇者_艾达:100000:1:1|3:援助_射手_琳恩:100000:1:1|"
        "3:援助_神官_塞拉:100000:1:1");
    RunFrames();
    EXPECT_EQ(panel->RTFList->ChildCount(), 6);
    EXPECT_EQ(panel->RTFList2->ChildCount(), 6);
    EXPECT_EQ(panel->RTFHelperList->ChildCount(), 3);
    for (const auto& card : panel->RTFHelperList->Children()) {
        const auto* helper = card->Peek<QZHelperBagItem>();
        ASSERT_TRUE(helper);
        EXPECT_EQ(helper->TextLevel->GetText(), "1") << "a companion joins at the first level, not at none";
    }
}

TEST_F(TaskDialogViewAwardPanelTest, TheServersAwardWinsAndTheSameTaskIsNotBuiltAgain) {
    AwardResultData award;
    award.Gold = 7;
    award.Exp = 3;
    const auto panel = Panel(award);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GoldText->GetText(), "+ 7");
    EXPECT_EQ(Cells(*panel), 0);
    EXPECT_FALSE(panel->ItemsCaption->IsActive()) << "no caption over rows that hold nothing";
    panel->GoldText->SetText("kept");
    panel->SetTaskAwardShow(&API().TaskMgr->CurTask());
    EXPECT_EQ(panel->GoldText->GetText(), "kept");
    panel->SetTaskAwardShow(nullptr);
    EXPECT_EQ(panel->GoldText->GetText(), "");
}

std::string Repeated(std::string_view entry, int times) {
    std::string list;
    for (int i = 0; i < times; ++i) list += (i ? "|" : "") + std::string(entry);
    return list;
}

// Every row stands centred in its box, the gold and experience as a pair too, and each box is as tall as what it holds:
// from an award of gold and experience alone to twelve cells and companions, on either screen shape, with nothing over
// anything else and all of it on the screen.
TEST_F(TaskDialogViewAwardPanelTest, ItsRowsStandCentredInBoxesAsTallAsWhatTheyHold) {
    const char* const companions[] = {"3:援助_勇者_艾达:100000:1:1", "3:援助_射手_琳恩:100000:1:1",
                                      "3:援助_神官_塞拉:100000:1:1"};
    const struct {
        int cells;
        int companions;
    } cases[] = {{0, 0}, {1, 0}, {3, 0}, {6, 0}, {12, 0}, {0, 1}, {0, 5}, {2, 1}, {12, 5}};
    for (const float height : {1920.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        const auto panel = Panel();
        ASSERT_TRUE(panel);
        for (const auto& award : cases) {
            const std::string where = std::to_string(award.cells) + " cells, " + std::to_string(award.companions) +
                                      " companions, height " + std::to_string(static_cast<int>(height));
            std::string list = Repeated("1:材料_饲料:100000:1:1", award.cells);
            for (int i = 0; i < award.companions; ++i)
                list += (list.empty() ? "" : "|") + std::string(companions[i % 3]);
            if (list.empty()) {
                AwardResultData gains;
                gains.Gold = 100;
                gains.Exp = 20;
                panel->OnShowAwards(gains);
            } else {
                panel->SetShowItems(list);
            }
            RunFrames(2);
            ASSERT_EQ(Cells(*panel), award.cells) << where;
            ASSERT_EQ(panel->RTFHelperList->ChildCount(), award.companions) << where;

            // The gold and experience in a box of their own, the caption, cells and cards in another under it.
            const Rect pairBox = ScreenRectOf(*panel->Object().Find("Body/Gains"));
            const float middle = pairBox.Center().x;
            const auto centred = [&](const Rect& row, const char* what) {
                EXPECT_NEAR(row.Center().x, middle, 1) << what << ": " << where;
            };
            // Each box holds its content with no more room over and under it than its frame takes.
            const auto holds = [&](const Rect& box, const Rect& content, const char* what) {
                EXPECT_GE(content.Min.y - box.Min.y, 20) << what << ": " << where;
                EXPECT_GE(box.Max.y - content.Max.y, 20) << what << ": " << where;
                EXPECT_LE(content.Min.y - box.Min.y, 60) << what << ": " << where;
                EXPECT_LE(box.Max.y - content.Max.y, 60) << what << ": " << where;
                EXPECT_GE(content.Min.x, box.Min.x + 20) << what << ": " << where;
                EXPECT_LE(content.Max.x, box.Max.x - 20) << what << ": " << where;
            };
            Rect gains = Rect::Nothing();
            for (const Ref<Text>& amount : {panel->GoldText, panel->ExpText}) {
                const Rect chip = ScreenRectOf(*amount->Object().Parent());
                gains.Include(chip.Min);
                gains.Include(chip.Max);
            }
            centred(gains, "gold and experience");
            holds(pairBox, gains, "the box of gold and experience");
            std::vector<Rect> pieces = {ScreenRectOf(*panel->Object().Find("Body/Title")),
                                        ScreenRectOf(*panel->Object().Find("Foot/Claim")), pairBox};
            const SceneObject& itemsBox = *panel->Object().Find("Foot/Awards");
            EXPECT_EQ(itemsBox.IsActiveInTree(), award.cells + award.companions > 0) << where;
            EXPECT_EQ(panel->ItemsCaption->IsActive(), award.cells + award.companions > 0) << where;
            const std::vector<Rect> apart = pieces;
            if (panel->ItemsCaption->IsActive()) pieces.push_back(ScreenRectOf(*panel->ItemsCaption));
            Rect content = ScreenRectOf(*panel->ItemsCaption);
            for (const auto& row : {panel->RTFList, panel->RTFList2, panel->RTFHelperList}) {
                if (!row->IsActive()) continue;
                // A line of the companions' grid counts as a row of its own: the full lines stand centred, and a
                // shorter last one starts under their left end.
                std::map<float, std::pair<Rect, int>> lines;
                for (const auto& cell : row->Children()) {
                    const Rect place = ScreenRectOf(*cell);
                    auto& [line, count] = lines.try_emplace(place.Min.y, place, 0).first->second;
                    line.Include(place.Min);
                    line.Include(place.Max);
                    ++count;
                    pieces.push_back(place);
                    content.Include(place.Min);
                    content.Include(place.Max);
                }
                int most = 0;
                float left = 0;
                for (const auto& [y, line] : lines) {
                    if (line.second > most) std::tie(most, left) = std::pair(line.second, line.first.Min.x);
                }
                for (const auto& [y, line] : lines) {
                    if (line.second == most) {
                        centred(line.first, "a row of cells");
                    } else {
                        EXPECT_NEAR(line.first.Min.x, left, 1) << where;
                    }
                }
            }
            if (itemsBox.IsActiveInTree()) {
                centred(ScreenRectOf(itemsBox), "the box of cells");
                holds(ScreenRectOf(itemsBox), content, "the box of cells");
                for (const Rect& other : apart)
                    EXPECT_TRUE(ScreenRectOf(itemsBox).Intersection(other).IsEmpty()) << "the box of cells: " << where;
            }
            for (size_t i = 0; i < pieces.size(); ++i) {
                EXPECT_GE(pieces[i].Min.x, 0) << where;
                EXPECT_GE(pieces[i].Min.y, 0) << where;
                EXPECT_LE(pieces[i].Max.x, 1080) << where;
                EXPECT_LE(pieces[i].Max.y, height) << where;
                for (size_t j = i + 1; j < pieces.size(); ++j)
                    EXPECT_TRUE(pieces[i].Intersection(pieces[j]).IsEmpty()) << i << " over " << j << ": " << where;
            }
        }
    }
    platform::Screen::SetSize(540, 960);
}

// The experience that a level needs, from the role's own.
std::int64_t ToTheNextLevel() {
    return TableDef::GetTableInt(TableDef::LEVELEXP, API().MyUser->Level, TABLevelExp::Exp) - API().MyUser->CurExp;
}

// With no level on its way the award stands in one piece, its head a small gap over its foot, centred on the screen,
// and so too while its own experience will make a level once it is claimed: the band would stand empty between them.
// While a level's line and gains rise as it opens, or a level comes while it stands, it stands around their band, from
// 280 under the middle to 380 over it.
TEST_F(TaskDialogViewAwardPanelTest, ItStandsTogetherInTheMiddleUnlessANewLevelsGainsRise) {
    const std::string manyCells =
        Repeated("1:材料_饲料:100000:1:1", 12) + "|" + Repeated("3:援助_勇者_艾达:100000:1:1", 5);
    enum class Level { None, ByItsExperience, JustReached, ComesLater };
    const struct {
        Level level;
        const char* cells;  // empty for the task's own award: a pet and feed
        bool aroundTheBand;
    } cases[] = {
        {Level::None, "", false},
        {Level::None, nullptr, false},
        {Level::None, manyCells.c_str(), false},
        {Level::ByItsExperience, "", false},
        {Level::JustReached, "", true},
        {Level::ComesLater, nullptr, true},
    };
    for (const float height : {1920.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        for (const auto& award : cases) {
            const std::string where = "case " + std::to_string(&award - cases) + " at " + std::to_string(int(height));
            // Each case as its own task's award, opened anew.
            API().ViewMgr->Close(ViewList::TaskDialogView);
            RunSeconds(2);
            // A role past the first levels, which ask less than the award gives.
            User().Level = 30;
            User().CurExp = 0;
            ASSERT_GT(ToTheNextLevel(), 160) << "the award's own 160 must not make one: " << where;
            std::optional<AwardResultData> gains;
            if (!award.cells) {
                gains.emplace();
                gains->Gold = 100;
                gains->Exp = 20;
            }
            if (award.level == Level::ByItsExperience) User().CurExp = ToTheNextLevel() - 160 + 1;
            if (award.level == Level::JustReached) API().SysMessage_Attr("物攻+4");
            const auto panel = Panel(gains);
            ASSERT_TRUE(panel) << where;
            if (award.cells && *award.cells) panel->SetShowItems(award.cells);
            RunFrames(2);
            if (award.level == Level::ComesLater) {
                EXPECT_FALSE(panel->StandsAroundTheGains()) << where;
                Push("OnLvExp", {{"Lv", GameUserLv{.Level = User().Level + 1, .LvExp = 1}}});
                RunFrames(2);
            }
            EXPECT_EQ(panel->StandsAroundTheGains(), award.aroundTheBand) << where;

            const float middle = height / 2;
            const Rect title = ScreenRectOf(*panel->Object().Find("Body/Title"));
            const Rect pair = ScreenRectOf(*panel->Object().Find("Body/Gains"));
            const SceneObject& itemsBox = *panel->Object().Find("Foot/Awards");
            const Rect claim = ScreenRectOf(*panel->Object().Find("Foot/Claim"));
            const Rect under = itemsBox.IsActiveInTree() ? ScreenRectOf(itemsBox) : claim;
            for (const Rect& part : {title, pair, under, claim}) {
                EXPECT_GE(part.Min.y, 0) << where;
                EXPECT_LE(part.Max.y, height) << where;
            }
            if (award.aroundTheBand) {
                EXPECT_GE(pair.Min.y, middle + 380 - 1) << where;
                EXPECT_LE(under.Max.y, middle - 280 + 1) << where;
            } else {
                EXPECT_GE(pair.Min.y - under.Max.y, 20) << where;
                EXPECT_LE(pair.Min.y - under.Max.y, 48) << where;
                // Centred, unless so tall that it would rise over where the head hangs beside the band.
                if (title.Max.y - claim.Min.y <= 2 * 660) {
                    EXPECT_NEAR((title.Max.y + claim.Min.y) / 2, middle, 2) << where;
                } else {
                    EXPECT_NEAR(title.Max.y, middle + 660, 2) << where;
                }
            }
        }
    }
    platform::Screen::SetSize(540, 960);
}

class TaskDialogViewAwardPanelInEnglishTest : public TaskDialogViewAwardPanelTest {
protected:
    TaskDialogViewAwardPanelInEnglishTest() : TaskDialogViewAwardPanelTest(Language::English) {}
};

// The English line of a new level and its gains, the widest of all languages, rise beside the speaker clear of the
// award: of its ribbon, its gold and experience, every cell of a row of one to twelve, a companion's card and
// 领取奖励, on every screen shape; a gain too wide for the room beside it is set smaller.
TEST_F(TaskDialogViewAwardPanelInEnglishTest, ANewLevelsLineAndItsGainsRiseClearOfTheAwardOnEveryScreenShape) {
    // Cells of feed as many as asked, or the award as written.
    const struct {
        const char* award;
        size_t cards;
    } awards[] = {{kOneCell, 1}, {"", 3}, {"", 6}, {"", 12}, {"3:援助_勇者_艾达:100000:1:1", 1}};
    int level = 106;
    for (const float height : {1920.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        // The award's own experience, 160, brings the level as it is claimed.
        User().CurExp = 0;
        User().CurExp = ToTheNextLevel() - 159;
        const auto panel = Panel();
        ASSERT_TRUE(panel);
        // Apart once the level comes, as it is claimed.
        Push("OnLvExp", {{"Lv", GameUserLv{.Level = ++level, .LvExp = 1}}});
        RunFrames(2);
        ASSERT_TRUE(panel->StandsAroundTheGains());
        for (const auto& [award, cards] : awards) {
            const std::string list = *award ? std::string(award) : Repeated("1:材料_饲料:100000:1:1", int(cards));
            const std::string where = (*award ? std::string(award) : std::to_string(cards) + " cells") + " at " +
                                      std::to_string(static_cast<int>(height));
            panel->SetShowItems(list);
            RunFrames(2);
            std::vector<Rect> parts;
            for (const auto& row : {panel->RTFList, panel->RTFList2, panel->RTFHelperList}) {
                for (const auto& cell : row->Children()) parts.push_back(ScreenRectOf(*cell));
            }
            ASSERT_EQ(parts.size(), cards) << where;
            for (const char* part : {"Title", "Gold", "Exp", "Claim"})
                parts.push_back(ScreenRectOf(*panel->Object().FindDescendant(part)));
            // A level of three figures, gains as the story's levels bring them, and the widest that a jump of levels
            // can bring: the longest name among the kinds that a level raises, with five figures.
            Push("OnLvExp", {{"Lv", GameUserLv{.Level = ++level, .LvExp = 1}}});
            for (const char* gain : {"Health+2450", "Magic defence+124", "Accuracy+127", "Magic defence+99999"})
                API().SysMessage_Attr(gain);
            int checked = 0;
            for (int frame = 0; frame < 120; ++frame) {
                RunFrames();
                for (const Rect& tip : RisingTips()) {
                    for (size_t part = 0; part < parts.size(); ++part)
                        ASSERT_TRUE(tip.Intersection(parts[part]).IsEmpty())
                            << where << ", frame " << frame << ", part " << part;
                    ++checked;
                }
            }
            EXPECT_GT(checked, 100) << where;
            RunSeconds(1);
        }
    }
    platform::Screen::SetSize(540, 960);
}

class StoryInEachLanguageTest : public GameTest, public testing::WithParamInterface<Language> {
protected:
    StoryInEachLanguageTest() {
        StartGame(GetParam());
        Finish(API().TaskMgr->CopyAndLoadStroy());
    }
};

// A choice is what the player says: in every dialog of the shipped story its line is spoken under the player's own
// name and figure, and every line shown with the player's figure is the player's, so that no reply the player picks
// stands under a companion's name and portrait.
TEST_P(StoryInEachLanguageTest, EveryChoiceAndEveryLineWithThePlayersFigureIsSpokenByThePlayer) {
    std::vector<std::pair<int, std::string>> entries;
    Tables().ForAllTable(TableDef::GAMETASK, [&](int key, const TabRow&) {
        for (const TabColumn column : {TabColumn(TABGameTask::DialogStart), TabColumn(TABGameTask::DialogEnd)}) {
            for (std::string& entry : TaskDialogView::DialogEntries(key, column)) entries.emplace_back(key, entry);
        }
    });
    ASSERT_FALSE(entries.empty());
    ASSERT_TRUE(RunUntil(
        [&] {
            return API()
                .TaskMgr->ReadDialogContent(TaskDialogView::SplitEntry(entries.front().second).DialogKey)
                .has_value();
        },
        5));
    int choices = 0;
    for (const auto& [task, entry] : entries) {
        const TaskDialogView::DialogEntry parts = TaskDialogView::SplitEntry(entry);
        const auto line = API().TaskMgr->ReadDialogContent(parts.DialogKey);
        ASSERT_TRUE(line && line->size() >= 3) << task << ": " << entry;
        const bool players = (*line)[1] == "$User$";
        if (TaskDialogView::IsChoiceText((*line)[2])) {
            ++choices;
            EXPECT_TRUE(players) << parts.DialogKey << " offers choices under " << (*line)[1];
        }
        EXPECT_EQ(parts.Picture == "$role$", players)
            << parts.DialogKey << " shows " << parts.Picture << " for " << (*line)[1];
    }
    EXPECT_GE(choices, 2);
}

INSTANTIATE_TEST_SUITE_P(, StoryInEachLanguageTest,
                         testing::Values(Language::Chinese, Language::ChineseTraditional, Language::English));

}  // namespace
}  // namespace QZ::Game
