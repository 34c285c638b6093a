/*
 * Exercises the companion detail screen and the reset and rune screens that go with it, against a
 * scripted server. A test opens a screen with a record naming a place, calls the handlers of its
 * buttons, lets time pass, and then looks at the last request, the messages or the notifications.
 * A successful reply changes no companion by itself: her data changes when a bag push arrives,
 * which the tests send separately. Replies must therefore be scripted before the press, and time
 * must run before a request is examined.
 */
#include "features/companions/HelperItemTipsView.h"

#include <fmt/format.h>

#include "app/MainObject.h"
#include "features/companions/HelperItemTipsViewData.h"
#include "features/companions/HelperResetTipView.h"
#include "features/companions/HelperRuneView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/util/StringEx.h"
#include "player/MyUserData.h"
#include "player/records/HelperCardGroup.h"
#include "protocol/Companions.h"
#include "staticdata/companions/HelperGrowthCosts.h"
#include "staticdata/companions/RuneStaticInfo.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZTabButtonBox.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;
using testing::IsEmpty;
using Type = HelperItemTipsViewParams::Type;
namespace Calls = Game::Calls;

// On the packaged rows: Ada fights (part 1), Olive supports; levelling costs shakes and gold.
const int kAda = QZBase::StringEx::ToInt("援助_勇者_艾达");
const int kOlive = QZBase::StringEx::ToInt("援助_学者_奥莉芙");
const int kShake = QZBase::StringEx::ToInt("通用物品_援助_奶昔_a2mwc");

// The default quality of 4 is relied on by the expected sprite, quality name and log text for Ada.
std::shared_ptr<HelperItem> Companion(int id, int level, int quality = 4) {
    auto helper = std::make_shared<HelperItem>();
    helper->HelperID = id;
    helper->Level = level;
    helper->Quality = quality;
    return helper;
}

// The shakes and gold that levelling from `from` to `to` costs.
std::pair<int, int> CostOf(int from, int to) {
    // Starts at zero for both; first counts shakes and second counts gold.
    std::pair<int, int> cost;
    // The target level is excluded because each cost group belongs to the level being left: from
    // 50 to 51 only the group of level 50 is read, and equal levels cost nothing.
    for (int level = from; level < to; ++level) {
        // Whatever is not a shake is added to the gold, so this holds only while the cost groups
        // contain just those two.
        for (const ItemGroupVO& entry : ItemGroupStaticInfo::Get(HelperGrowthCosts::CostGroupKey(level)).ItemList) {
            (entry.ID == kShake ? cost.first : cost.second) += entry.Count;
        }
    }
    return cost;
}

// Ada in bag slot 0 and Olive in formation slot 3, a role of level 60.
class HelperItemTipsViewTest : public PlayerTest {
protected:
    // The role's level of 60 leaves Ada, at 50, room for ten levels. Bag and formation arrive
    // through a push, so the role's data is filled the way the server fills it.
    HelperItemTipsViewTest() {
        User().Level = 60;
        UserHelperBag bag;
        bag.SetMaxCount(10);
        bag.SetByPos(0, Companion(kAda, 50));
        UserHelperEquipList team;
        team.AllList[3].ItemData = Companion(kOlive, 20, 3);
        Push("OnUserBag", {{"HBag", bag}, {"HEquip", team}});
    }

    // Replaces the stack in slot 0 and the gold instead of adding to them, so a later call in the
    // same test sets the amounts afresh.
    void Stock(int shakes, int gold) {
        User().ItemBag.SetMaxCount(20);
        User().ItemBag.SetByPos(0, std::make_shared<BagItem>(BagItem{kShake, shakes}));
        User().CurGold = gold;
    }

    // The frames must run before the lookup: a screen that rejects its record closes itself in
    // that time, and the result is then null. Other screens stay open.
    Ref<HelperItemTipsView> Open(HelperItemTipsViewParams record) {
        API().ViewMgr->Open(ViewList::HelperItemTipsView, ViewParams::NotCloseOher(record));
        RunFrames();
        const auto view = API().ViewMgr->GetOpenViewByKey(ViewList::HelperItemTipsView);
        return view ? Ref<HelperItemTipsView>(dynamic_cast<HelperItemTipsView*>(view.Get())) : nullptr;
    }
    static bool IsOpen() { return API().ViewMgr->IsViewOpen(ViewList::HelperItemTipsView); }

    // The bag push that the server sends after Ada changed.
    void PushAda(int level) {
        UserHelperBag bag = User().HelperBag;
        // Puts a new record in the slot instead of editing the present one, so the role's own
        // record keeps its old level until the push arrives and a gain can be recognised.
        bag.SetByPos(0, Companion(kAda, level));
        Push("OnUserBag", {{"HBag", bag}});
        RunFrames();
    }

    static const HelperItemTipsViewParams kAdaInBag;
};

// Shared by the tests and constant; a test that needs another flag works on a copy.
const HelperItemTipsViewParams HelperItemTipsViewTest::kAdaInBag{.CurType = Type::CurBagHelperItem, .PosInBag = 0};

TEST_F(HelperItemTipsViewTest, TheRecordNamesHerByHerPlaceAndDescribesHerFromThePlayersRecord) {
    const struct {
        HelperItemTipsViewParams Record;
        int Helper;
        std::string Sprite, Quality, Label;
    } cases[] = {
        {kAdaInBag, kAda, "tipsui:halfbk_4", "稀有", "出      战"},
        {{.CurType = Type::CurEquipHelperItem, .PosInBag = 3}, kOlive, "tipsui:halfbk_3", "精致", "休      息"},
        {{.CurType = Type::CurBagHelperItem, .PosInBag = 1}, 0, "tipsui:halfbk_0", "", ""},
        {{.CurType = Type::CurSpareBagHelperItem, .PosInBag = 0}, 0, "tipsui:halfbk_0", "", ""},
    };
    // The kind of place decides where to look: position 0 of the reserve finds nobody although Ada
    // is at position 0 of the bag. An empty place yields ID 0, the sprite numbered 0 and empty
    // texts, not a failure. The button's label depends on the companion's ID alone, offering rest
    // to Olive because she is in the formation.
    for (const auto& c : cases) {
        const auto helper = GetHItem(c.Record);
        EXPECT_EQ(helper ? helper->HelperID : 0, c.Helper);
        EXPECT_EQ(GetQualitySpriteOfHalfBK(c.Record), c.Sprite);
        EXPECT_EQ(GetPowerQuality(c.Record), c.Quality);
        EXPECT_EQ(GetStateBtnShow(c.Helper), c.Label);
    }
    EXPECT_EQ(GetHelperItemName(kAdaInBag), "50级 艾达 ");
    // Changes the live record, so the name is rebuilt from it at the next call. Without extra
    // levels the suffix is left out but the space before it stays.
    User().HelperBag.GetByPos(0)->AppendLv = 3;
    EXPECT_EQ(GetHelperItemName(kAdaInBag), "50级 艾达 +3");
    EXPECT_TRUE(GetHelperType(kAdaInBag));
    EXPECT_FALSE(GetHelperType({.CurType = Type::CurEquipHelperItem, .PosInBag = 3}));
    // The rune screen's record counts the other way round, and comes back to the same place.
    const auto rune = HelperRuneViewParams::FromDetail({.CurType = Type::CurEquipHelperItem, .PosInBag = 3});
    EXPECT_EQ(rune.CurType, HelperRuneViewParams::Type::CurEquipHelperItem);
    EXPECT_EQ(static_cast<int>(rune.CurType), 2);
    EXPECT_EQ(rune.ToDetail().CurType, Type::CurEquipHelperItem);
    EXPECT_EQ(rune.GetHItem()->HelperID, kOlive);
}

TEST_F(HelperItemTipsViewTest, AnEmptyPlaceOrTheReserveKindClosesTheScreenAtOnce) {
    // Only slot 0 of the bag was filled, so position 5 is an empty place.
    EXPECT_FALSE(Open({.CurType = Type::CurBagHelperItem, .PosInBag = 5}));
    const auto view = Open(kAdaInBag);
    ASSERT_TRUE(view);
    // The same screen object takes the reserve record and closes. It is not destroyed, so the
    // button handler can still be called below and answers for the reserve.
    EXPECT_FALSE(Open({.CurType = Type::CurSpareBagHelperItem, .PosInBag = 0}));
    // A tap on the rune button that was under way as she closed.
    view->Uix_OnOpenHelperRune();
    EXPECT_THAT(TakeMessages(), ElementsAre("预备佣兵无法铭文"));
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::HelperRuneView));
    // Reopening brings back the same object, which is why the old reference can be checked after
    // it.
    ASSERT_TRUE(Open(kAdaInBag));
    EXPECT_TRUE(view->MainPanel->helperResetBtnObj->IsActive());
    // A formation companion is not reset from here.
    EXPECT_FALSE(Open({.CurType = Type::CurEquipHelperItem, .PosInBag = 3})->MainPanel->helperResetBtnObj->IsActive());
}

TEST_F(HelperItemTipsViewTest, OneKeyAsksForWhatTheBagPaysUpToTenLevelsAndTheBarRunsOnlyOnAHigherPush) {
    // The stock covers 25 levels, to the limit that GetMaxLevel gives for level 50, so cost does
    // not restrict the request. What remains is ten levels at a time, 50 + 10 = 60, which equals
    // the role's level in this fixture.
    const auto [shakes, gold] = CostOf(50, 75);
    Stock(shakes, gold);
    Script<Calls::OnLvUpHelperItem>(Ok());
    const auto view = Open(kAdaInBag);
    view->Uix_OnClickMorebtn();
    const auto box = view->HelperTipUpdateBox;
    EXPECT_EQ(HelperTipUpdateBoxUI::GetMaxLevel(50), 75);
    box->Uix_OnClickOneKeyUpgradeBtn();
    RunSeconds(0.5f);
    // The request names the level to reach, not the number of levels.
    EXPECT_EQ(LastRequest<Calls::OnLvUpHelperItem>()->Level, 60);
    EXPECT_EQ(LastRequest<Calls::OnLvUpHelperItem>()->Type, 1);
    // The reply has arrived but no push has; the bar must wait for the push, because only that
    // shows what was gained.
    EXPECT_FALSE(box->IsAnimating());

    PushAda(60);
    // The number of steps is the pushed level less the one shown before: 60 - 50 = 10.
    EXPECT_EQ(box->NumCanLevel(), 10);
    EXPECT_TRUE(box->IsAnimating());
    RunSeconds(10);
    EXPECT_FALSE(box->IsAnimating());

    // A push that gained nothing, then a refused press: nothing moves.
    PushAda(60);
    Script<Calls::OnLvUpHelperItem>(Fail(10021));
    box->Uix_OnClickUpgradeBtn();
    RunSeconds(1);
    EXPECT_FALSE(box->IsAnimating());
    EXPECT_EQ(GetHItem(kAdaInBag)->Level, 60);
}

// With one gold too few, the one-key button checks the cost itself and sends nothing, whereas the
// single step sends its request for level 51 and lets the server refuse it.
TEST_F(HelperItemTipsViewTest, OneKeyShortOfAStepSendsNothingWhileASingleStepLeavesItToTheServer) {
    const auto [shakes, gold] = CostOf(50, 51);
    Stock(shakes, gold - 1);
    Script<Calls::OnLvUpHelperItem>(Fail(10021));
    const auto view = Open(kAdaInBag);
    view->Uix_OnClickMorebtn();
    view->HelperTipUpdateBox->Uix_OnClickOneKeyUpgradeBtn();
    // Gives a delayed request time to go out, so that its absence below means something.
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), ElementsAre("材料不足"));
    EXPECT_FALSE(LastRequest<Calls::OnLvUpHelperItem>());
    view->HelperTipUpdateBox->Uix_OnClickUpgradeBtn();
    RunSeconds(0.5f);
    EXPECT_EQ(LastRequest<Calls::OnLvUpHelperItem>()->Level, 51);
}

TEST_F(HelperItemTipsViewTest, TheQuickLevelUpStopsAtThePlayersLevelAndTheHintFollowsTheRules) {
    // Set before opening, so the screen starts with Ada level with the role. The one message
    // expected is about that limit, although no materials have been stocked yet.
    User().HelperBag.GetByPos(0)->Level = 60;
    const auto view = Open(kAdaInBag);
    view->Uix_OnLevelUp();
    RunSeconds(0.5f);
    EXPECT_THAT(TakeMessages(), ElementsAre("佣兵不可超过玩家等级！"));
    EXPECT_FALSE(LastRequest<Calls::OnLvUpHelperItem>());

    const auto [shakes, gold] = CostOf(59, 60);
    // Exactly the price of one step: the hint accepts a stock equal to the cost, and one shake
    // fewer below turns it off.
    Stock(shakes, gold);
    EXPECT_TRUE(HelperTipsMainPanel::JudgeIsNeedShowTip(59, 0));
    EXPECT_FALSE(HelperTipsMainPanel::JudgeIsNeedShowTip(60, 0));  // not below the player's level
    EXPECT_FALSE(HelperTipsMainPanel::JudgeIsNeedShowTip(200, 0));
    Stock(shakes - 1, gold);
    EXPECT_FALSE(HelperTipsMainPanel::JudgeIsNeedShowTip(59, 0));
    User().Level = 1;  // below "各功能开放等级_援助升级"
    Stock(shakes, gold);
    // Level 0 is still below the role's level 1, so the refusal here comes from the feature's
    // opening level and not from the limit set by the role.
    EXPECT_FALSE(HelperTipsMainPanel::JudgeIsNeedShowTip(0, 0));
}

TEST_F(HelperItemTipsViewTest, TheWearButtonFieldsRestsOrOnlyNamesHerToThePetBox) {
    Script<Calls::OnEquipHelper>(Ok());
    // Wear is 1 to field a companion and 0 to rest her, chosen by the kind of place in the record.
    // No push follows, so Ada is still in bag slot 0 for the last case.
    Open(kAdaInBag)->Uix_HelperWear();
    RunSeconds(0.5f);
    EXPECT_EQ(LastRequest<Calls::OnEquipHelper>()->Wear, 1);
    EXPECT_FALSE(IsOpen());

    Open({.CurType = Type::CurEquipHelperItem, .PosInBag = 3})->Uix_HelperWear();
    RunSeconds(0.5f);
    EXPECT_EQ(LastRequest<Calls::OnEquipHelper>()->Wear, 0);
    EXPECT_EQ(LastRequest<Calls::OnEquipHelper>()->BPos, 3);

    // Watching starts after the two ordinary presses, so mEvents holds only what the pet box's
    // press causes.
    Watch({NotifyKeys::OnHelperTipsClickForPet});
    HelperItemTipsViewParams forPet = kAdaInBag;
    forPet.IsAsPetHelper = true;
    Open(forPet)->Uix_HelperWear();
    EXPECT_THAT(mEvents, ElementsAre(NotifyKeys::OnHelperTipsClickForPet));
}

TEST_F(HelperItemTipsViewTest, TheRuneButtonWaitsForItsLevelAndTheMoreInfoPagesLightTheirDots) {
    User().Level = 10;  // below "各功能开放等级_援助纹身"
    const auto view = Open(kAdaInBag);
    view->Uix_OnOpenHelperRune();
    EXPECT_THAT(TakeMessages(), ElementsAre("28级解锁"));
    EXPECT_TRUE(IsOpen());

    view->Uix_OnClickMorebtn();
    const auto pages = view->HelperTipsMoreInfoBox;
    EXPECT_EQ(pages->CurrentPage(), 0);
    EXPECT_EQ(pages->HelperTipsPagingBox->DotCount(), 3);
    Watch({NotifyKeys::OnHelperItemTipViewResetLvUp, NotifyKeys::OnHelperItemTipViewStopEff});
    // Three presses leave exactly two notifications, because choosing the current page again sends
    // none. Pages count from 0, so the third is 2.
    view->Uix_OnPageGuide();
    view->Uix_OnPageGuide();  // already there: only the sound
    view->Uix_OnPageThird();
    EXPECT_EQ(pages->CurrentPage(), 2);
    EXPECT_THAT(mEvents, ElementsAre(NotifyKeys::OnHelperItemTipViewResetLvUp, NotifyKeys::OnHelperItemTipViewStopEff));
    // The next opening starts on the first page, its content back at the start.
    view->Uix_OnClickBigButton();
    view->Uix_OnClickMorebtn();
    EXPECT_EQ(pages->CurrentPage(), 0);
    // The page number alone is not enough: content left scrolled would still show the third page
    // while the first is marked.
    EXPECT_EQ(pages->Scroll->Content->AnchoredPosition().x, 0);
}

TEST_F(HelperItemTipsViewTest, TheDevelopersButtonShowsOnlyInTheInnerDebugModeAndLogsHerRecord) {
    EXPECT_FALSE(Open(kAdaInBag)->ObjBtnDebug->IsActive());
    // Closed first so that the next Open is a full opening with the debug flag already set.
    API().ViewMgr->Close(ViewList::HelperItemTipsView);
    RunFrames();

    API().MainObj->IsInnerDebug = true;
    const auto view = Open(kAdaInBag);
    EXPECT_TRUE(view->ObjBtnDebug->IsActive());
    const CapturedLog log;
    view->Uix_EditorDebugHelperItem();
    // Switched back right after the press, so the flag does not stay on for the checks or anything
    // after them.
    API().MainObj->IsInnerDebug = false;
    EXPECT_THAT(log.Text(),
                testing::HasSubstr(fmt::format("援助属性>>>{} : 援助_勇者_艾达:等级=50:精炼=0:品质=4", kAda)));
    EXPECT_THAT(log.Text(), testing::HasSubstr("援助属性<<<<<<<<<<<<<<<<<<<<<<<<"));
}

TEST_F(HelperItemTipsViewTest, AResetAsksOnlyWithItsCostAtHandAndHandsHerIdBack) {
    // Declared before the record because the callback holds a reference to it and may run as long
    // as the reset screen can confirm.
    std::vector<int> confirmed;
    const HelperResetInfo info{
        .helperId = kAda, .helperLevel = 50, .CallBack = [&](int id) { confirmed.push_back(id); }};
    API().ViewMgr->Open(ViewList::HelperResetTipView, ViewParams::NotCloseOher(info));
    RunFrames();
    auto* tip = dynamic_cast<HelperResetTipView*>(API().ViewMgr->GetOpenViewByKey(ViewList::HelperResetTipView).Get());
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->GetCostLevel(50), HelperGrowthCosts::ResetRefund(50));
    // Without the diamonds the press only shows a message: the callback is not run, and the test
    // closes the screen itself before trying again.
    tip->Uix_OnOK();
    EXPECT_THAT(TakeMessages(), ElementsAre("材料不足"));
    EXPECT_THAT(confirmed, IsEmpty());
    API().ViewMgr->Close(ViewList::HelperResetTipView);

    User().CurDiamond = 100;
    API().ViewMgr->Open(ViewList::HelperResetTipView, ViewParams::NotCloseOher(info));
    RunFrames();
    // Looked up again after the reopening instead of relying on the pointer from the first one.
    tip = dynamic_cast<HelperResetTipView*>(API().ViewMgr->GetOpenViewByKey(ViewList::HelperResetTipView).Get());
    tip->Uix_OnOK();
    // The callback receives the companion's ID, and on success the screen closes by itself.
    EXPECT_THAT(confirmed, ElementsAre(kAda));
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::HelperResetTipView));
}

TEST_F(HelperItemTipsViewTest, TheRuneListHoldsHerProfessionsWholeRowsInTheirOrder) {
    const std::vector<RuneVO> runes = RunesOfPart(1);
    ASSERT_FALSE(runes.empty());
    // Compares neighbours with the same order that the list is meant to use, so the check holds
    // for whatever runes the tables contain.
    EXPECT_TRUE(std::ranges::is_sorted(runes, &RuneVO::SortList));
    for (const RuneVO& rune : runes) EXPECT_EQ(RuneStaticInfo::Get(rune.RuneID).HelperPart, 1);
    Color color;
    // The text is returned while the colour comes back through the last argument; for 5 and 3 it
    // is pure red.
    EXPECT_EQ(RuneMaterialCount(5, 3, color), "5/3");
    EXPECT_EQ(color, Color::FromBytes(255, 0, 0));
}

TEST_F(HelperItemTipsViewTest, ARuneRequestCompletesAfterItsScreenIsGone) {
    UserHelperBag bag = User().HelperBag;
    auto ada = Companion(kAda, 50);
    // She needs a rune before the screen opens, since the request below is expected to carry this
    // rune's ID.
    ada->Rune = HelperRuneInfo{.RuneID = QZBase::StringEx::ToInt("神符_破晓"), .AttrRateList = {0.5f, 0.5f}};
    bag.SetByPos(0, ada);
    Push("OnUserBag", {{"HBag", bag}});
    Script<Calls::OnPickHelperRune>(Ok());
    API().ViewMgr->Open(ViewList::HelperRuneView, ViewParams::CloseOther(HelperRuneViewParams{.PosInBag = 0}));
    RunFrames();
    auto* view = dynamic_cast<HelperRuneView*>(API().ViewMgr->GetOpenViewByKey(ViewList::HelperRuneView).Get());
    ASSERT_TRUE(view);
    view->TabBox->OnSelectByKey(HelperRuneView::Tab_3, true);
    // Makes closing destroy the screen, so the request sent just before it is still under way when
    // its sender disappears.
    view->DestroyOnHide = true;
    view->Uix_OnClickOKBtn();
    API().ViewMgr->Close(ViewList::HelperRuneView);
    // The reply arrives in this second. From the close onwards the raw view pointer must not be
    // used, so the checks read the recorded request and the test's own record.
    RunSeconds(1);
    EXPECT_EQ(LastRequest<Calls::OnPickHelperRune>()->RuneID, ada->Rune->RuneID);
    EXPECT_EQ(LastRequest<Calls::OnPickHelperRune>()->Type, 1);
}

}  // namespace
}  // namespace QZ::Game
