/*
 * Builds two small widgets from inline templates and drives them through their public calls. The
 * cost widget gets one SetCostShow call per case, and its texts, active flag and item id are read
 * back. The cover widget gets pointer events, and the automatic fight flag in SetMgr tells whether
 * they counted.
 */
#include <gmock/gmock.h>

#include "app/settings/SettingManager.h"
#include "features/adventure/cards/MainViewAutoFightLockUI.h"
#include "features/adventure/cards/MainViewEventCostUI.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;

class EventCardWidgets : public PlayerTest {
protected:
    Ref<MainViewEventCostUI> MakeCost() const { return costTemplate.Instantiate()->Get<MainViewEventCostUI>(); }

    // The attributes on the root give the names of the child objects, so TextHave="Have" needs a
    // child named Have. Renaming one side alone breaks the link that the tests read through.
    const Template costTemplate{R"(<Object behaviour="MainViewEventCostUI" Icon1="I1" TextHave="Have" Icon2="I2"
        TextCost="Cost" haveTitleText="T1" costTitleText="T2"><Image name="I1"/><Text name="Have"/><Image name="I2"/>
        <Text name="Cost"/><Text name="T1"/><Text name="T2"/></Object>)",
                                "cost.xml"};
};

TEST_F(EventCardWidgets, TheCostShowsWhatThePlayerOwnsOfItAndHidesWhatItCannotShow) {
    User().CurGold = 123456;
    const auto cost = MakeCost();
    struct Case {
        bool item;
        int kind;
        std::string name;
        bool shown;
        std::string owned;
    };
    // Gold reads back as the short form of 123456. HelperFragment is shown with an empty owned
    // text, whereas SweepTicket hides the widget. An item the player has none of still shows "0";
    // an unknown or empty name hides the widget.
    const Case cases[] = {
        {false, DEFCurrency::Gold, "", true, DEFCurrency::MakeShortCountStr(123456)},
        {false, DEFCurrency::HelperFragment, "", true, ""},
        {false, DEFCurrency::SweepTicket, "", false, ""},
        {true, 0, "通用物品_寻宝_罗盘", true, "0"},
        {true, 0, "no such item", false, ""},
        {true, 0, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cost->SetCostShow(c.item, c.kind, c.name, 30), c.shown);
        EXPECT_EQ(cost->Object().IsActive(), c.shown);
        if (c.shown) EXPECT_EQ(cost->TextHave->GetText(), c.owned);
        // The price is checked in the hidden cases too: it is written whether or not the widget
        // shows.
        EXPECT_EQ(cost->TextCost->GetText(), "30");
    }
}

TEST_F(EventCardWidgets, ACurrencyWithoutAnIconOnTheBarShowsTheTipOfItsOwnItem) {
    const auto cost = MakeCost();
    // Showing an item first leaves its id in the widget, which the currencies must then replace.
    cost->SetCostShow(true, 0, "通用物品_寻宝_罗盘", 1);
    for (const int kind : {DEFCurrency::HelperFragment, DEFCurrency::LadderMedal}) {
        cost->SetCostShow(false, kind, "", 1);
        EXPECT_EQ(cost->ItemID(), ToInt(DEFCurrency::GetCurrencyItem(kind)));
    }
}

TEST_F(EventCardWidgets, AQuickDoubleTapOnTheCoverStopsTheAutomaticFight) {
    const Template cover(R"(<Image behaviour="MainViewAutoFightLockUI" anchor="stretch"/>)", "cover.xml");
    const auto lock = cover.Instantiate()->Get<MainViewAutoFightLockUI>();
    API().SetMgr->SetIsAutoFight(true, "");
    lock->OnPointerClick({});
    // One tap changes nothing; the second follows with no time run in between.
    EXPECT_TRUE(API().SetMgr->IsAutoFight());
    lock->OnPointerClick({});
    EXPECT_FALSE(API().SetMgr->IsAutoFight());
    EXPECT_THAT(TakeMessages(), testing::Contains("已取消自动释放技能"));

    // A drag across the cover stops it as a drag of the carousel would.
    API().SetMgr->SetIsAutoFight(true, "");
    lock->OnBeginDrag({});
    EXPECT_FALSE(API().SetMgr->IsAutoFight());
}

}  // namespace
}  // namespace QZ::Game
