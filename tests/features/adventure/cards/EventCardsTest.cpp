// The event cards of the adventure screen: the carousel's page and the card that stands alone.
#include <gmock/gmock.h>

#include "app/resources/LoadManager.h"
#include "features/adventure/cards/MainViewEventAwardUI.h"
#include "features/adventure/cards/MainViewEventPageUI.h"
#include "features/adventure/cards/MainViewEventPanelModelShow.h"
#include "features/adventure/cards/MainViewEventSinglePanel.h"
#include "features/adventure/cards/MainViewModel.h"
#include "features/events/GameEventManager.h"
#include "foundation/util/StringEx.h"
#include "platform/ui/Text.h"
#include "protocol/Events.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using Server::Fail;

const int kChapter = ToInt("关卡_1_1");

class EventCardsTest : public PlayerTest {
protected:
    // The common cells are there from a second after the start.
    EventCardsTest() { RunSeconds(1.2f); }

    static Ref<MainViewEventPageUI> MakePage() {
        const auto page = LoadManager::LoadSceneobj("prefibs/MainViewEventPage", {});
        return page ? page->Get<MainViewEventPageUI>() : nullptr;
    }
    // Until the page shows an event.
    bool Shows(const MainViewEventPageUI& page) {
        return RunUntil([&] { return page.CurEventData() && page.BuildInRefCheckStr() != "WaitingRefreshEvent"; }, 10);
    }
};

TEST_F(EventCardsTest, APageShowsAFreshEventOfItsChapterWithItsAwardsAndButton) {
    const auto page = MakePage();
    ASSERT_TRUE(page);
    page->SetChapterID(kChapter, false, false);
    ASSERT_TRUE(Shows(*page));
    EXPECT_EQ(page->ChapterID(), kChapter);
    EXPECT_FALSE(page->TextEventName->GetText().empty());
    EXPECT_FALSE(page->TextBtn->GetText().empty());
    EXPECT_EQ(page->BuildInRefCheckStr(), MainViewEventCard::MakeBuildInRefCheckStr(page->CurEventData()));
    EXPECT_TRUE(page->ObjInfoBox->IsActive());

    // A chapter of 0 hides the page.
    page->SetChapterID(0, false, false);
    EXPECT_FALSE(page->ObjInfoBox->IsActive());
}

// A boss lists no monsters: its scene shows the figure that its event names.
TEST_F(EventCardsTest, TheProloguesBossStandsInItsCardsScene) {
    const auto page = MakePage();
    page->SetChapterID(ToInt("序章"), false, false);
    ASSERT_TRUE(Shows(*page));
    ASSERT_EQ(page->CurEventData()->EventID, ToInt("序章_守住余烬"));
    const auto shown = [&] {
        const auto model = page->ModelUI->Model();
        if (!model) return std::string();
        for (const auto& figure : model->TFModelRoot->Children()) {
            if (figure->IsActive()) return figure->Name();
        }
        return std::string();
    };
    EXPECT_TRUE(RunUntil([&] { return !shown().empty(); }, 10));
    EXPECT_EQ(shown(), "model_boss_dragon");
}

TEST_F(EventCardsTest, ARefusedEntryGivesTheEnterButtonBackAndOnlyOnePressIsSent) {
    const auto page = MakePage();
    page->SetChapterID(kChapter, false, false);
    ASSERT_TRUE(Shows(*page));
    User().CurPhysical = 100;
    User().CurGold = 100000;
    Script<Calls::OnClnEnterEvent>(Fail(11014));
    page->Uix_TryEnterEvent();
    EXPECT_FALSE(page->CouldClick());
    EXPECT_TRUE(page->IsLocked());
    page->Uix_TryEnterEvent();  // still waiting for the answer
    ASSERT_TRUE(RunUntil([&] { return page->CouldClick(); }, 10));
    EXPECT_TRUE(LastRequest<Calls::OnClnEnterEvent>());

    // Until its result arrives, the entered event stays on its page; unlocked, the page takes a new one.
    const std::string shown = page->BuildInRefCheckStr();
    page->SetChapterID(kChapter, false, false);
    RunSeconds(0.5f);
    EXPECT_EQ(page->BuildInRefCheckStr(), shown);
    page->UnLockData();
    page->SetChapterID(kChapter, false, false);
    EXPECT_FALSE(page->IsLocked());
}

// The camp has one event, its chest, which a page is dealt only once in a while: a second page finds nothing new.
TEST_F(EventCardsTest, APageThatFindsNothingNewKeepsItsEventOnlyWhileItIsOfTheStageAndNotFought) {
    const int camp = ToInt("关卡_1_营地");
    const auto chest = MakePage();
    chest->SetChapterID(camp, false, false);
    ASSERT_TRUE(Shows(*chest));
    ASSERT_EQ(chest->CurEventData()->EventID, ToInt("宝箱_暮色森林"));

    // Not fought and of the stage: the chest stays.
    const int dealt = chest->CurEventData()->ClnIKey;
    chest->SetChapterID(camp, true, false);
    RunSeconds(0.5f);
    ASSERT_TRUE(chest->CurEventData());
    EXPECT_EQ(chest->CurEventData()->ClnIKey, dealt);
    EXPECT_TRUE(chest->ObjInfoBox->IsActive());

    // The card of the stage before, the one fought last among them, is not shown again when the stage moves on.
    const auto path = MakePage();
    path->SetChapterID(kChapter, false, false);
    ASSERT_TRUE(Shows(*path));
    API().GameEventMgr->LastWinEventDataClnKey = path->CurEventData()->ClnIKey;
    path->Uix_TryEnterEvent();
    ASSERT_TRUE(path->IsLocked());
    path->SetChapterID(camp, true, true);
    RunSeconds(0.5f);
    EXPECT_FALSE(path->CurEventData());
    EXPECT_FALSE(path->ObjInfoBox->IsActive());
    EXPECT_TRUE(path->HasNothingNew());
    // Asked again on the same stage, it stays empty without asking every frame.
    path->SetChapterID(camp, true, false);
    RunSeconds(0.5f);
    EXPECT_TRUE(path->HasNothingNew());

    // Nor is the chest, once its result has come.
    API().GameEventMgr->LastWinEventDataClnKey = dealt;
    chest->SetChapterID(camp, true, false);
    RunSeconds(0.5f);
    EXPECT_FALSE(chest->CurEventData());

    // A stage with something new fills the page again.
    path->SetChapterID(kChapter, true, false);
    ASSERT_TRUE(Shows(*path));
    EXPECT_EQ(path->CurEventData()->ChapterID, kChapter);
    EXPECT_FALSE(path->HasNothingNew());
    EXPECT_TRUE(path->ObjInfoBox->IsActive());
}

TEST_F(EventCardsTest, TheDisplayKeyNamesTheEventItsAwardsAndItsMonsters) {
    EXPECT_EQ(MainViewEventCard::MakeBuildInRefCheckStr(std::nullopt), "EmptyEventData");
    UserGameEventData event{.ChapterID = 1001, .EventID = 7, .Power = 30};
    event.SetAward(0, 1, 55, 2);
    event.SetAward(1, 2, 66, 1);
    event.SetMonster(0, 900, 3, 1);
    event.SetMonster(1, 901, 4, 1);
    EXPECT_EQ(MainViewEventCard::MakeBuildInRefCheckStr(event), "1001_7_30_55_2_66_1_900_3901_4");
}

TEST_F(EventCardsTest, AFigureNeverShrinksToNothingAndAPercentageKeepsItsDigits) {
    const std::pair<const char*, float> scales[] = {
        {"0", -0.01f}, {"0.005", 0.01f}, {"abc", 1}, {"-0.5", -0.5f}, {"1.5", 1.5f}};
    for (const auto& [cell, scale] : scales) EXPECT_FLOAT_EQ(MainViewEventCard::EventScale(cell), scale) << cell;

    const std::pair<int, const char*> chances[] = {{100000, ""},   {99999, "99%"}, {1500, "1%"}, {1000, "1%"},
                                                   {999, "1.00%"}, {500, "0.50%"}, {0, "0.00%"}};
    for (const auto& [chance, text] : chances) EXPECT_EQ(MainViewEventAwardItem::ProbabilityText(chance), text);

    EXPECT_EQ(MainViewEventAwardUI::GetLayoutSpacing(1), 268);
    EXPECT_EQ(MainViewEventAwardUI::GetLayoutSpacing(6), 26);
    EXPECT_EQ(MainViewEventAwardUI::GetLayoutSpacing(7), 0);
}

TEST_F(EventCardsTest, TheCardThatStandsAloneShowsAnEventOfItsKindOrHides) {
    const auto card =
        LoadManager::LoadSceneobj("prefibs/MainViewEventSinglePanel", {})->Get<MainViewEventSinglePanel>();
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->SetEvent(GameEventKind::爬塔, "关卡_1_1"));
    EXPECT_FALSE(card->Object().IsActive());
    EXPECT_THAT(TakeMessages(), testing::Contains("已完成该阶段事件"));

    // The tower's chapter has a floor to offer; the card shows it once its backdrop is there.
    ASSERT_TRUE(card->SetEvent(GameEventKind::爬塔, "主事件_110爬塔_第110章"));
    EXPECT_TRUE(card->Object().IsActive());
    EXPECT_TRUE(RunUntil([&] { return card->LoadBackGroundOver() && card->ModelUI->Object().IsActive(); }, 10));
    EXPECT_FALSE(card->TextEventName->GetText().empty());
}

}  // namespace
}  // namespace QZ::Game
