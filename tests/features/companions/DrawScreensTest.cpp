// The rescues: the draw screen's faces and refusals, its featured list, the result screen's walk from the opening to
// every way back, the records' pages and their hour, and the token tip.
#include <gmock/gmock.h>

#include "app/resources/IconManager.h"
#include "features/companions/DrawCardOverView.h"
#include "features/companions/GetHelperCardRecordView.h"
#include "features/companions/GetHelperCardView.h"
#include "features/companions/HelperTokenTipView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/util/StringEx.h"
#include "player/MyUserData.h"
#include "protocol/Companions.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tests/support/PlayerTest.h"
#include "ui/params/CompanionParams.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZButton.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using Server::Fail;
using Server::Ok;
using testing::ElementsAre;

// The fixture puts kAda in the bag before every test, so a drawn kAda plays the duplicate; the
// other two are new unless Drawn is given a replace key for them.
const int kTilly = ToInt("援助_女仆_蒂莉");
const int kAda = ToInt("援助_勇者_艾达");
const int kNora = ToInt("援助_护士_诺拉");
const int kKey = ToInt("通用物品_抽卡_钥匙");
const int kKeyString = ToInt("通用物品_抽卡_钥匙串");

// The key picks one of three states. The default -1 leaves ReplaceInfo unset, which makes a new
// companion; 0 fills it for a duplicate already turned into material, with nothing to ask; a key
// above 0, such as 41, is a duplicate that still waits for the player's answer.
HelperItem Drawn(int id, int replaceKey = -1) {
    HelperItem item{};
    item.HelperID = id;
    // Quality is read from the companion table, so the quality names and descriptions that the
    // reveal shows agree with the id drawn.
    item.Quality = TableDef::GetTableInt(TableDef::HELPER, id, TABHelper::Quality);
    item.Level = 1;
    if (replaceKey >= 0)
        item.ReplaceInfo = HelperReplaceInfo{.ReplaceKey = replaceKey,
                                             .ConvertItemCount = 3,
                                             .ConvertItemIkey = ToInt("通用物品_援助_留念水晶"),
                                             .ConvertItemKind = static_cast<int>(DropKind::Item)};
    return item;
}

// Companions and pets share one dictionary and are told apart by key range alone: Award({}, {fox,
// fox, fox}) fills START_POS_PET + 0 to + 2 and leaves the companion range empty. The order of the
// list becomes the order of the keys.
AwardResultData Award(const std::vector<HelperItem>& helpers, const std::vector<int>& pets = {}) {
    AwardResultData award;
    for (std::size_t i = 0; i < helpers.size(); ++i)
        award.AwardDic.Set(AwardResultData::START_POS_HELPER + static_cast<int>(i), helpers[i]);
    for (std::size_t i = 0; i < pets.size(); ++i)
        award.AwardDic.Set(AwardResultData::START_POS_PET + static_cast<int>(i), PetItem{.PetID = pets[i]});
    return award;
}

// Changes one parameter while the test runs, by sending a row change through the table manager
// instead of writing to the table. The name has to exist already, because the present row is the
// starting point.
void SetParameter(std::string_view name, std::string value) {
    const GameBaseTable& table = *Tables().GetGameTable(TableDef::PARAMETER);
    // The row is a copy of the whole record, so the columns other than Data go back with the
    // values they had.
    TabRow row = Tables().GetAllTable(TableDef::PARAMETER, ToInt(name)).value();
    row[TabColumn(TABParameter::Data).Index] = std::move(value);
    Tables().ApplyRowChange({.FileName = table.DBFileName(), .SKey = std::string(name), .Dic = RowToBag(row)});
}

class DrawScreensTest : public PlayerTest {
protected:
    // The language goes down to PlayerTest at construction, which is why derived fixtures pass it
    // along. The bag gets its room before Ada is added, and she is held at level 20 while Drawn
    // makes level 1, so the two copies differ.
    explicit DrawScreensTest(Language language = Language::Chinese) : PlayerTest(language) {
        RunSeconds(1.2f);
        User().HelperBag.SetMaxCount(20);
        auto owned = std::make_shared<HelperItem>(Drawn(kAda));
        owned->Level = 20;
        User().HelperBag.AddItemToBag(owned);
    }

    // Gives an empty Ref both when nothing is open under the key and when the open view is of
    // another type, since the failed dynamic_cast yields null. One ASSERT_TRUE on the result
    // therefore covers both.
    template <class View>
    static Ref<View> Opened(std::string_view key) {
        const auto view = API().ViewMgr->GetOpenViewByKey(key);
        return view ? Ref<View>(dynamic_cast<View*>(view.Get())) : nullptr;
    }
    static bool IsOpen(std::string_view key) { return API().ViewMgr->IsViewOpen(key); }
    static bool Shows(const Ref<QZUIPanel>& panel) { return panel && panel->Object().IsActive(); }

    // Without an argument the screen opens with no record of where the player came from; a test
    // about the way back passes GetHelperCardViewParams instead.
    Ref<GetHelperCardView> OpenDraws(ViewParams params = ViewParams::CloseOther()) {
        API().ViewMgr->Open(ViewList::GetHelperCardView, std::move(params));
        RunFrames(2);
        return Opened<GetHelperCardView>(ViewList::GetHelperCardView);
    }
    // Sets the count held rather than adding to it. A stack already there is overwritten, even
    // with 0, and stays in the bag as an empty stack; a missing one is created for a positive
    // count only, so Hold(item, 0) on a bag without the item does nothing.
    static void Hold(int item, int count) {
        if (const auto stack = User().ItemBag.GetItemByItemID(item))
            stack->Count = count;
        else if (count > 0)
            User().ItemBag.AddItemToBag(std::make_shared<BagItem>(item, count));
    }

    // The result screen as a draw's reply opens it, once its opening has played.
    Ref<DrawCardOverView> Reveal(const std::vector<HelperItem>& drawn) {
        // CloseOther matters here: the draw screen closes as the results open, so finding it open
        // later proves that the result screen led back to it.
        API().ViewMgr->Open(ViewList::DrawCardOverView, ViewParams::CloseOther(AwardViewParam{.ARData = Award(drawn)}));
        RunFrames(2);
        const auto view = Opened<DrawCardOverView>(ViewList::DrawCardOverView);
        // Several companions are given a longer opening than one. The wait has to end after the
        // opening but while the first quality effect still plays, because the test of ten rescues
        // expects that effect to be running when Reveal returns.
        if (view) RunSeconds(drawn.size() == 1 ? 2.6f : 3.3f);
        return view;
    }
    // A press once the quality effect has ended moves on a tenth of a second later.
    void PressAfterTheEffect(DrawCardOverView& view) {
        // Pressing sooner would only cut the effect short and stay on the same companion, so the
        // caller's count of presses would be off by one.
        RunSeconds(1.6f);
        view.Uix_OnClickAnyPos();
        RunSeconds(0.2f);
    }
};

TEST_F(DrawScreensTest, TheButtonFacesAnnounceAKeyAKeyStringOrTheDiamonds) {
    const auto view = OpenDraws();
    ASSERT_TRUE(view);
    const auto panel = view->GetHelperCardViewPanel;
    struct Case {
        int keys, keyStrings;
        const char *one, *ten;
    };
    // A single key never changes the ten-rescue face; the prices are the sample world's.
    for (const Case& held : {Case{3, 0, "1", "900"}, Case{0, 1, "100", "1"}, Case{0, 0, "100", "900"}}) {
        // Tells the cases apart in a failure message: three keys give 30, one key string gives 1
        // and neither gives 0.
        SCOPED_TRACE(held.keys * 10 + held.keyStrings);
        Hold(kKey, held.keys);
        Hold(kKeyString, held.keyStrings);
        // Hold writes to the bag directly, so the panel is told to draw its faces again before
        // they are read.
        panel->SetMainPanel();
        EXPECT_EQ(panel->TextResidueCount->GetText(), "剩余：" + std::to_string(held.keys));
        EXPECT_EQ(panel->TextOneBtn->GetText(), held.one);
        EXPECT_EQ(panel->TextTenBtn->GetText(), held.ten);
        EXPECT_EQ(panel->ObjKey->IsActive(), held.keys > 0);
        EXPECT_EQ(panel->ObjDiamond->IsActive(), held.keys == 0);
        EXPECT_EQ(panel->ObjKeys->IsActive(), held.keyStrings > 0);
        EXPECT_EQ(panel->ObjDiamonds->IsActive(), held.keyStrings == 0);
    }
}

TEST_F(DrawScreensTest, ARescueIsRefusedBeforeAskingWithTooFewLeftAndAServerRefusalKeepsTheScreen) {
    const auto view = OpenDraws();
    ASSERT_TRUE(view);
    // Nine is one short of what ten rescues need, yet enough for the single rescues further down,
    // so one value serves both halves of the test.
    User().TodayCardLeftTimes = 9;
    view->GetHelperCardViewPanel->Uix_OnClickSaveTen();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), ElementsAre("今日剩余解救次数不足"));
    // No recorded request shows that the refusal came from the client's own check and not from the
    // server.
    EXPECT_FALSE(LastRequest<Calls::OnHelperPrizeDrawTen>());

    // This time the count allows the rescue, so the request goes out and the server's code is what
    // turns into the message. The count must stay at 9, as nothing was drawn.
    Script<Calls::OnHelperPrizeDrawOne>(Fail(10022));
    view->GetHelperCardViewPanel->Uix_OnClickSaveOne();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), ElementsAre("钻石不足"));
    EXPECT_TRUE(IsOpen(ViewList::GetHelperCardView));
    EXPECT_EQ(User().TodayCardLeftTimes, 9);

    // The remaining count is taken from the reply's CardTimes, and the awards in the same reply
    // open the result screen in place of the draw screen.
    Script<Calls::OnHelperPrizeDrawOne>(
        Ok(Calls::OnHelperPrizeDrawOne::Reply{.CardTimes = 8, .Awards = Award({Drawn(kTilly)})}));
    view->GetHelperCardViewPanel->Uix_OnClickSaveOne();
    RunSeconds(0.5f);
    EXPECT_EQ(LastRequest<Calls::OnHelperPrizeDrawOne>()->SysID, ToInt("我要界面抽卡定义"));
    EXPECT_EQ(User().TodayCardLeftTimes, 8);
    EXPECT_TRUE(IsOpen(ViewList::DrawCardOverView));
    EXPECT_FALSE(IsOpen(ViewList::GetHelperCardView));
}

TEST_F(DrawScreensTest, TheFeaturedListTakesUpToThreeNamesAndOtherwiseTheBuiltInThree) {
    const auto view = OpenDraws();
    ASSERT_TRUE(view);
    const std::vector<std::string> builtIn{"珍妮_技师", "珍妮_射手", "汉娜_神官"};
    struct Case {
        std::string text;
        std::vector<std::string> names;
        std::size_t cells;
    };
    // An empty name between two bars keeps its place in the list but gets no cell, hence three
    // names and two cells. Four names are over the limit and an empty text names nobody, so both
    // fall back to the built-in three.
    for (const Case& featured :
         {Case{"援助_刺客_夜见|援助_技师_可可|援助_魔女_薇丝珀",
               {"援助_刺客_夜见", "援助_技师_可可", "援助_魔女_薇丝珀"},
               3},
          Case{"援助_刺客_夜见||援助_魔女_薇丝珀", {"援助_刺客_夜见", "", "援助_魔女_薇丝珀"}, 2},
          Case{"援助_刺客_夜见", {"援助_刺客_夜见"}, 1}, Case{"a|b|c|d", builtIn, 3}, Case{"", builtIn, 3}}) {
        SCOPED_TRACE(featured.text);
        SetParameter("我要界面抽卡定义_详情UP援助", featured.text);
        EXPECT_EQ(GetHelperCardViewTipPanelUI::FeaturedNames(), featured.names);
        view->Uix_OnClickDetailBtn();
        EXPECT_TRUE(Shows(view->DetailTipPanel));
        EXPECT_FALSE(Shows(view->MainPanel));
        // Counts active children instead of the children themselves, since a cell without a
        // companion may stay under the root switched off.
        std::size_t shown = 0;
        for (const auto& cell : view->GetHelperCardViewTipPanel->RTFHelperRoot->OwnedChildren())
            shown += cell->IsActive() ? 1 : 0;
        EXPECT_EQ(shown, featured.cells);
        // Within the details the return button goes back to the main panel and leaves the screen
        // open, which lets the next case press the detail button again.
        view->Uix_OnClickReturnBtn();
        EXPECT_TRUE(Shows(view->MainPanel));
    }
}

TEST_F(DrawScreensTest, TheWayBackFromTheShopOutlivesTheResultsAndIsThenForgotten) {
    // The type is kept in the user's data and not in the view, so it survives the draw screen
    // being closed by the results.
    OpenDraws(ViewParams::CloseOther(GetHelperCardViewParams{.type = 1}));
    EXPECT_EQ(User().lastOpenHelpCardViewType, 1);
    auto result = Reveal({Drawn(kTilly)});
    ASSERT_TRUE(result);
    PressAfterTheEffect(*result);
    const auto draws = Opened<GetHelperCardView>(ViewList::GetHelperCardView);
    ASSERT_TRUE(draws);  // reopened without a record: still the shop's way
    EXPECT_EQ(User().lastOpenHelpCardViewType, 1);
    // Taking the way back uses it up: the stored type drops from 1 to 0, and the next opening
    // without a record returns to the companion bag.
    draws->Uix_ClickReturnBtn();
    EXPECT_EQ(User().lastOpenHelpCardViewType, 0);
    OpenDraws()->Uix_ClickReturnBtn();
    RunFrames(2);
    EXPECT_TRUE(IsOpen(ViewList::HelperBagView));
    EXPECT_FALSE(IsOpen(ViewList::GetHelperCardView));
}

TEST_F(DrawScreensTest, TenRescuesRevealOneByOneSkipToTheCardsAndAskOverEachWaitingDuplicate) {
    // Four cases in one draw: Tilly new, Ada a duplicate waiting under key 41, Nora new, and a
    // second Tilly with key 0 that is already converted. Just one question, Ada's, should follow
    // the cards.
    auto view = Reveal({Drawn(kTilly), Drawn(kAda, 41), Drawn(kNora), Drawn(kTilly, 0)});
    ASSERT_TRUE(view);
    EXPECT_TRUE(Shows(view->DrawCardOverViewMainPanel->MainUIPanel));
    EXPECT_TRUE(view->JumpAnimBtn->IsActive());
    EXPECT_TRUE(view->DrawCardOverViewMainPanel->IsPlayingEffect());
    EXPECT_EQ(view->EffectParent->ChildCount(), 1u);

    // A press during the quality effect cuts it short on the same companion; the next moves on.
    view->Uix_OnClickAnyPos();
    EXPECT_EQ(view->Index(), 0);
    EXPECT_FALSE(view->DrawCardOverViewMainPanel->IsPlayingEffect());
    EXPECT_EQ(view->EffectParent->ChildCount(), 0u);
    view->Uix_OnClickAnyPos();
    RunSeconds(0.2f);
    EXPECT_EQ(view->Index(), 1);
    EXPECT_TRUE(view->DrawCardOverViewMainPanel->IsPlayingEffect());

    // Skipping from the second of four goes straight to the cards, past the reveals still to come,
    // and the skip button goes away with them.
    view->Uix_OnClickJumpAnimBtn();
    EXPECT_TRUE(Shows(view->DrawCardOverViewTenCardPanel->TenCardPanel));
    EXPECT_FALSE(view->JumpAnimBtn->IsActive());
    RunSeconds(2.2f);  // the prompt blinks, then settles with its button
    EXPECT_TRUE(view->DrawCardOverViewTenCardPanel->ObjBigBtn->IsActive());

    // Only the duplicate with a key waits; a press beside its buttons passes her by without a request.
    view->Uix_OnClickAnyPos();
    ASSERT_TRUE(Shows(view->DrawCardOverViewRelpacePanel->ReplacePanel));
    EXPECT_TRUE(Sees("获得了一个已有的佣兵"));
    view->Uix_OnClickAnyPos();
    RunFrames(2);
    // Passing the question by sends no answer. With no other duplicate waiting, the same press
    // also ends the result screen and brings back the draws.
    EXPECT_FALSE(LastRequest<Calls::OnReplaceHelperData>());
    EXPECT_TRUE(IsOpen(ViewList::GetHelperCardView));
    EXPECT_FALSE(IsOpen(ViewList::DrawCardOverView));
}

TEST_F(DrawScreensTest, TenRevealsEndInTheCardsAndWithoutDuplicatesGoBack) {
    auto view = Reveal({Drawn(kTilly), Drawn(kNora)});
    ASSERT_TRUE(view);
    // The first press moves the index from 0 to 1. The second finds no companion after the last
    // and turns to the cards instead.
    PressAfterTheEffect(*view);
    EXPECT_EQ(view->Index(), 1);
    PressAfterTheEffect(*view);
    EXPECT_TRUE(Shows(view->DrawCardOverViewTenCardPanel->TenCardPanel));
    // With no duplicate in the list there is no question to ask, so one press on the cards leaves.
    view->Uix_OnClickAnyPos();
    RunFrames(2);
    EXPECT_TRUE(IsOpen(ViewList::GetHelperCardView));
}

TEST_F(DrawScreensTest, OneRescueOfADuplicateAsksAndReplacingSettlesIt) {
    auto view = Reveal({Drawn(kAda, 7)});
    ASSERT_TRUE(view);
    // With a single companion there are no further reveals to skip.
    EXPECT_FALSE(view->JumpAnimBtn->IsActive());
    EXPECT_FALSE(view->DrawCardOverViewMainPanel->objNew->IsActive());  // a duplicate wears no badge
    PressAfterTheEffect(*view);
    const auto panel = view->DrawCardOverViewRelpacePanel;
    ASSERT_TRUE(Shows(panel->ReplacePanel));

    // A refused answer must leave both buttons in place, so that the player can choose again; the
    // second half of the test relies on this by pressing the other one.
    Script<Calls::OnReplaceHelperData>(Fail(10010));
    panel->Uix_OnClickReplaceAttrBtn();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), ElementsAre("替换失败:10010"));
    EXPECT_TRUE(panel->ObjReplaceBtn->IsActive() && panel->ObjCancelBtn->IsActive());

    Script<Calls::OnReplaceHelperData>(Ok());
    panel->Uix_OnClickConvertMaterialBtn();
    RunSeconds(1.5f);
    // Both answers go through the same request: the key names the waiting duplicate, and a Replace
    // of 0 asks for the material instead of the new attributes.
    EXPECT_EQ(LastRequest<Calls::OnReplaceHelperData>()->ReplaceKey, 7);
    EXPECT_EQ(*LastRequest<Calls::OnReplaceHelperData>()->Replace, 0);
    // Once settled, the choice is gone and the big button takes its place, so the same duplicate
    // cannot be answered twice. The next press leaves the screen.
    EXPECT_FALSE(panel->ObjReplaceBtn->IsActive());
    EXPECT_TRUE(panel->ObjBigButton->IsActive());
    view->Uix_OnClickAnyPos();
    RunFrames(2);
    EXPECT_TRUE(IsOpen(ViewList::GetHelperCardView));
}

TEST_F(DrawScreensTest, OneRescueOfANewOrAConvertedCompanionGoesBackOrFlipsHerCard) {
    auto view = Reveal({Drawn(kTilly)});
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->DrawCardOverViewMainPanel->objNew->IsActive());
    // A green companion has no legend: her reveal tells how she serves.
    EXPECT_EQ(view->DrawCardOverViewMainPanel->TextDes->GetText(),
              "可以在佣兵界面中上阵，增加终结技或激活佣兵团、提升属性");
    EXPECT_EQ(view->DrawCardOverViewMainPanel->TextQuality->GetText(), "普通");
    // A new companion drawn alone has neither a card to flip nor a question, so the press after
    // her reveal goes straight back.
    PressAfterTheEffect(*view);
    EXPECT_TRUE(IsOpen(ViewList::GetHelperCardView));

    // Key 0 means that the conversion has already happened. The screen skips the question but
    // still shows the card, so leaving takes one press more than for a new companion.
    view = Reveal({Drawn(kAda, 0)});
    ASSERT_TRUE(view);
    // A gold one's legend, its markers filled.
    EXPECT_THAT(view->DrawCardOverViewMainPanel->TextDes->GetText(),
                testing::AllOf(testing::StartsWith("金色传说："), testing::Not(testing::HasSubstr("$"))));
    EXPECT_EQ(view->DrawCardOverViewMainPanel->TextQuality->GetText(), "稀有");
    PressAfterTheEffect(*view);
    EXPECT_TRUE(Shows(view->DrawCardOverViewTenCardPanel->TenCardPanel));
    EXPECT_FALSE(IsOpen(ViewList::GetHelperCardView));
    // Leaves time for the card to flip before the press that goes back.
    RunSeconds(1.5f);
    view->Uix_OnClickAnyPos();
    RunFrames(2);
    EXPECT_TRUE(IsOpen(ViewList::GetHelperCardView));
}

TEST_F(DrawScreensTest, AResultScreenGoneDuringItsOpeningRevealsNothing) {
    API().ViewMgr->Open(ViewList::DrawCardOverView,
                        ViewParams::CloseOther(AwardViewParam{.ARData = Award({Drawn(kTilly), Drawn(kNora)})}));
    RunFrames(2);
    const auto view = Opened<DrawCardOverView>(ViewList::DrawCardOverView);
    ASSERT_TRUE(view);
    // Makes the close below destroy the view instead of just hiding it, so a step of the opening
    // that is still waiting would come back to an object that no longer exists.
    view->DestroyOnHide = true;
    // One second is well inside the opening, which Reveal gives 3.3 seconds for more than one
    // companion. The three seconds after the close then run past the moment when the first reveal
    // was due.
    RunSeconds(1);
    API().ViewMgr->Close(ViewList::DrawCardOverView);
    RunSeconds(3);
    // The Ref reads as empty once its view is destroyed, which shows that the view is really gone
    // and not merely closed.
    EXPECT_FALSE(view);
    EXPECT_FALSE(IsOpen(ViewList::DrawCardOverView));
}

class DrawRecordsTest : public DrawScreensTest {
protected:
    explicit DrawRecordsTest(Language language = Language::Chinese) : DrawScreensTest(language) {}
    // Odd positions are a new Tilly and even ones an Ada who is not new. The 19th record has index
    // 18, so it is an Ada without the badge.
    static std::vector<HelperCardRecordData> Records(int count) {
        std::vector<HelperCardRecordData> list;
        for (int i = 0; i < count; ++i)
            list.push_back({.helperId = i % 2 ? kTilly : kAda, .quality = 4, .isNew = i % 2, .time = "12:00"});
        return list;
    }
    // Sets what the server will say to the next request and sends nothing itself, so it has to
    // come before OpenRecords.
    void Answer(int count) {
        Script<Calls::OnGetCardRecordList>(Ok(Calls::OnGetCardRecordList::Reply{
            .CardRecordDataList = QZBase::MemoryStreamIntDic::FromIMSList(Records(count))}));
    }
    // The half second lets the request and its reply finish, so the cells can be counted as soon
    // as this returns.
    Ref<GetHelperCardRecordView> OpenRecords() {
        API().ViewMgr->Open(ViewList::GetHelperCardRecordView, ViewParams::NotCloseOher());
        RunSeconds(0.5f);
        return Opened<GetHelperCardRecordView>(ViewList::GetHelperCardRecordView);
    }
    static std::size_t ShownCells(const GetHelperCardRecordView& view) {
        std::size_t shown = 0;
        for (const auto& cell : view.itemParent->OwnedChildren()) shown += cell->IsActive() ? 1 : 0;
        return shown;
    }
    // An arrow changes its picture and not its active state, so the sprite has to be compared with
    // the lit one.
    static bool Lit(const Ref<Image>& arrow) {
        return arrow->GetSprite() == API().IconMgr->GetAtlasImg("helperrune", "icon_arrow_1");
    }
};

TEST_F(DrawRecordsTest, NineAPageWithArrowsLitOnlyWhereThereIsAPageToGoTo) {
    // The screen shows the rescues used, not those left: 9999 - 9990 = 9.
    User().TodayCardLeftTimes = 9990;
    Answer(19);
    auto view = OpenRecords();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->TextLeftTimes->GetText(), "今日解救次数：9/9999");
    // Nineteen records at nine a page make pages of 9, 9 and 1.
    EXPECT_EQ(view->MaxPage(), 3);
    EXPECT_EQ(ShownCells(*view), 9u);
    EXPECT_FALSE(Lit(view->leftArrowImg));
    EXPECT_TRUE(Lit(view->rightArrowImg));
    // Already on the first page, so the press changes nothing. In the same way the third press to
    // the right below stays on page 3.
    view->Uix_OnClickLeftBtn();
    EXPECT_EQ(view->CurrentPage(), 1);
    view->Uix_OnClickRightBtn();
    view->Uix_OnClickRightBtn();
    view->Uix_OnClickRightBtn();
    EXPECT_EQ(view->CurrentPage(), 3);
    EXPECT_EQ(view->pageText->GetText(), "3");
    EXPECT_EQ(ShownCells(*view), 1u);
    EXPECT_TRUE(Lit(view->leftArrowImg));
    EXPECT_FALSE(Lit(view->rightArrowImg));
    // The last page holds a single record, so the first child is the 19th.
    const auto cell = view->itemParent->OwnedChildren().front()->Get<GetHelperCardRecordItem>();
    EXPECT_THAT(cell->nameText->GetText(), testing::StartsWith("<color=#a49888>"));  // the 19th is not new
    EXPECT_FALSE(cell->newObj->IsActive());

    // Within the hour the screen shows what it has, new draws or not.
    API().ViewMgr->Close(ViewList::GetHelperCardRecordView);
    Answer(4);
    view = OpenRecords();
    EXPECT_EQ(view->MaxPage(), 3);

    // Once the hour is over the shorter list shows its only page, not an empty third one.
    User().SetLastRequestCardRecordDataTime(0);
    API().ViewMgr->Close(ViewList::GetHelperCardRecordView);
    view = OpenRecords();
    EXPECT_EQ(view->MaxPage(), 1);
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_EQ(ShownCells(*view), 4u);
    EXPECT_FALSE(Lit(view->leftArrowImg) || Lit(view->rightArrowImg));
    EXPECT_FALSE(view->emptyObj->IsActive());
}

TEST_F(DrawRecordsTest, AnUnchangedAnswerKeepsTheRecordsHeldAndOtherFailuresSaySo) {
    Answer(3);
    auto view = OpenRecords();
    ASSERT_EQ(ShownCells(*view), 3u);
    API().ViewMgr->Close(ViewList::GetHelperCardRecordView);

    // Without this the second opening would fall within the hour and show the held records without
    // asking, and the scripted failure would go untested.
    User().SetLastRequestCardRecordDataTime(0);
    // This code is the server's way of saying that nothing has changed: the screen reports no
    // failure and goes on showing the three records it holds.
    Script<Calls::OnGetCardRecordList>(Fail(20008));
    view = OpenRecords();
    EXPECT_THAT(TakeMessages(), testing::IsEmpty());
    EXPECT_EQ(ShownCells(*view), 3u);
    API().ViewMgr->Close(ViewList::GetHelperCardRecordView);

    User().SetLastRequestCardRecordDataTime(0);
    // The held records are dropped as well, so the failed request leaves nothing to show and the
    // empty notice has to appear.
    User().SetCardRecordData({});
    Script<Calls::OnGetCardRecordList>(Fail(5));
    view = OpenRecords();
    EXPECT_THAT(TakeMessages(), ElementsAre("获取失败:5"));
    EXPECT_TRUE(view->emptyObj->IsActive());
    // Even with no records there is one page, so the page number never reads 0.
    EXPECT_EQ(view->MaxPage(), 1);
}

class DrawRecordsInEnglishTest : public DrawRecordsTest {
protected:
    // The language has to be chosen while the player is built, hence a fixture of its own instead
    // of a switch inside the test.
    DrawRecordsInEnglishTest() : DrawRecordsTest(Language::English) {}
};

TEST_F(DrawRecordsInEnglishTest, ARecordNamesTheCompanionInTheLanguagePlayed) {
    // The single record has index 0, an Ada who is not new, so her English name comes in the grey
    // of the known companions.
    Answer(1);
    const auto view = OpenRecords();
    ASSERT_TRUE(view);
    const auto cell = view->itemParent->OwnedChildren().front()->Get<GetHelperCardRecordItem>();
    EXPECT_EQ(cell->nameText->GetText(), "<color=#a49888>Ada</color>");
}

class TokenTipTest : public DrawScreensTest {
protected:
    // The token stack goes to the tip in its parameters and is not added to the player's bag, so
    // count alone decides what the tip believes it can combine. An empty Ref means that the tip
    // did not open.
    Ref<HelperTokenTipViewMainPanel> OpenTip(int count) {
        const BagItem token{ToInt("信物_夜见"), count};
        API().ViewMgr->Open(ViewList::HelperTokenTipView,
                            ViewParams::NotCloseOher(HelperTokenTipViewParam{.PosInBag = 0, .BagItem = token}));
        RunFrames(2);
        const auto view = Opened<HelperTokenTipView>(ViewList::HelperTokenTipView);
        return view ? view->MainPanel : nullptr;
    }
};

TEST_F(TokenTipTest, TooFewTokensAreToldWithoutARequest) {
    // One token short of the 30 that a combination costs. The button turns grey but still takes
    // the press, which answers with a message.
    const auto panel = OpenTip(29);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->TextTip->GetText(), "每次合成消耗30信物");
    EXPECT_EQ(panel->ImgBtn->GetMaterial(), QZButton::GrayMaterial());
    panel->Uix_OnClickCompoundBtn();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), ElementsAre("数量不足"));
    EXPECT_FALSE(LastRequest<Calls::OnFragmentToHelper>());
}

TEST_F(TokenTipTest, ACompanionMadeOpensTheNewCompanionTipInPlaceOfTheTokens) {
    // Exactly 30 is enough, and the button then has no material of its own in place of the grey
    // one.
    const auto panel = OpenTip(30);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->ImgBtn->GetMaterial(), nullptr);
    Script<Calls::OnFragmentToHelper>(Ok(Calls::OnFragmentToHelper::Reply{
        .Awards = Award({Drawn(ToInt("援助_刺客_夜见"))}, {ToInt("战宠_灯狐_w7yh4")})}));
    // Watching has to start before the press, or the first fly-in could be missed.
    Watch({NotifyKeys::OnMainUIBarViewGetAward});
    panel->Uix_OnClickCompoundBtn();
    RunSeconds(1.5f);
    EXPECT_EQ(LastRequest<Calls::OnFragmentToHelper>()->ItemID, ToInt("信物_夜见"));
    EXPECT_TRUE(IsOpen(ViewList::GetHelperTipView));
    EXPECT_FALSE(IsOpen(ViewList::HelperTokenTipView));
    EXPECT_THAT(mEvents, testing::IsEmpty());  // with a companion the pets do not fly
}

TEST_F(TokenTipTest, PetsMadeFlyToTheBarApartAndTheTipClosesAfterTheLast) {
    const auto panel = OpenTip(30);
    ASSERT_TRUE(panel);
    const int fox = ToInt("战宠_灯狐_w7yh4");
    Script<Calls::OnFragmentToHelper>(Ok(Calls::OnFragmentToHelper::Reply{.Awards = Award({}, {fox, fox, fox})}));
    Watch({NotifyKeys::OnMainUIBarViewGetAward});
    panel->Uix_OnClickCompoundBtn();
    // Stops at the first fly-in, which becomes time zero for the waits below. The pets leave 0.2 s
    // apart, at about 0, 0.2 and 0.4 s, and the checks at 0.1, 0.3 and 0.5 s fall between them.
    ASSERT_TRUE(RunUntil([&] { return !mEvents.empty(); }, 2));
    RunSeconds(0.1f);
    EXPECT_EQ(mEvents.size(), 1u);
    RunSeconds(0.2f);
    EXPECT_EQ(mEvents.size(), 2u);
    RunSeconds(0.2f);
    EXPECT_EQ(mEvents.size(), 3u);
    EXPECT_FALSE(panel->RTFTokenRoot->FindDescendant("TokenItem")->IsActive());
    // Counted from the first fly-in, the close is due at 0.4 + 0.2 + 0.8 = 1.4 s. This check
    // stands at 1.2 s, with the tip still open, and the next at 1.5 s.
    RunSeconds(0.7f);  // 0.2 s after the last fly-in, then 0.8 s
    EXPECT_TRUE(IsOpen(ViewList::HelperTokenTipView));
    RunSeconds(0.3f);
    EXPECT_FALSE(IsOpen(ViewList::HelperTokenTipView));
}

TEST_F(TokenTipTest, ACombinationCompletesAfterItsTipIsGoneWithoutFlyingFromIt) {
    const auto panel = OpenTip(30);
    ASSERT_TRUE(panel);
    const auto view = Opened<HelperTokenTipView>(ViewList::HelperTokenTipView);
    view->DestroyOnHide = true;
    Script<Calls::OnFragmentToHelper>(
        Ok(Calls::OnFragmentToHelper::Reply{.Awards = Award({}, {ToInt("战宠_灯狐_w7yh4")})}));
    Watch({NotifyKeys::OnMainUIBarViewGetAward});
    panel->Uix_OnClickCompoundBtn();
    // No frame runs between the press and the close, so the reply arrives when the tip has already
    // been destroyed. The request must still go through, while the fly-in, which starts from the
    // tip, must not happen.
    API().ViewMgr->Close(ViewList::HelperTokenTipView);
    RunSeconds(2);
    EXPECT_EQ(LastRequest<Calls::OnFragmentToHelper>()->ItemID, ToInt("信物_夜见"));
    EXPECT_FALSE(panel);
    EXPECT_THAT(mEvents, testing::IsEmpty());
}

}  // namespace
}  // namespace QZ::Game
