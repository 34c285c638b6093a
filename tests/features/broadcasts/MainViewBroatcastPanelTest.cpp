#include <algorithm>
#include <array>
#include <set>

#include "app/language/TranslateManager.h"
#include "app/settings/SettingManager.h"
#include "battle/records/DungeonResultRecords.h"
#include "features/broadcasts/BroadcastManager.h"
#include "features/broadcasts/MainViewBroatcastPanelUI.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "platform/device/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/routines/PendingWork.h"
#include "platform/ui/Canvas.h"
#include "player/records/AwardResultData.h"
#include "protocol/Broadcasts.h"
#include "tables/store/GameTableManager.h"
#include "tests/support/Eventually.h"
#include "tests/support/PlayerTest.h"
#include "tools/playtest/player/Sight.h"
#include "ui/text/Lan.h"
#include "ui/tips/ItemTipsView.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using Server::Ok;

BroadcastData Line(int id, std::string text, int plays, int lv = 1) {
    return {.BroadID = id, .PlayCount = plays, .BroadInfo = BroadcastInfo{.SystemInfo = std::move(text)}, .Lv = lv};
}

class MainViewBroatcastPanelTest : public PlayerTest {
protected:
    void Reply(std::vector<BroadcastData> lines) {
        BroadcastList list{.Count = static_cast<int>(lines.size())};
        for (int key = 0; key < list.Count; ++key) list.BroadcastDic.Set(key, lines[key]);
        Script<Calls::OnGetBroadcast>(Ok(Calls::OnGetBroadcast::Reply{.broad = list}));
    }
    // The first tip opens the overlay, which asks for the lines.
    void OpenOverlay() {
        API().SysMessage_Green("你好");
        ASSERT_TRUE(Until([] { return Panel() && Panel()->IsPlaying(); }));
    }
    bool Until(auto condition) {
        return Eventually([&] {
            RunFrames();
            return condition();
        });
    }
    static Ref<MainViewBroatcastPanelUI> Panel() {
        const auto overlay = API().ViewMgr->GetOpenViewByKey(ViewList::SysMessageView);
        const auto panel = overlay ? overlay->Object().FindDescendant("Broadcast") : nullptr;
        return panel ? panel->Get<MainViewBroatcastPanelUI>() : nullptr;
    }
    static SceneObject& Part(std::string_view path) { return *Panel()->Object().Find(path); }
    static float LineX() { return Part("BroadcastLine/Line").AnchoredPosition().x; }
    static std::string LineText() { return Part("BroadcastLine/Line/Text").Get<Text>()->GetText(); }
    static bool BarShows() { return Part("BroadcastLine").IsActive() && Part("BroadcastBack").IsActive(); }
};

TEST_F(MainViewBroatcastPanelTest, TheFirstShowAsksForTheLinesAndEachCrossesTheBarFromRightToLeft) {
    Reply({Line(1, "第一条", 1), Line(2, "第二条", 1)});
    OpenOverlay();
    EXPECT_TRUE(LastRequest<Calls::OnGetBroadcast>());
    EXPECT_TRUE(BarShows());
    EXPECT_EQ(LineText(), "第一条");
    const float width = Part("BroadcastLine/Line").SizeDelta().x;
    EXPECT_GT(width, 60);
    EXPECT_GT(ScreenRectOf(Part("BroadcastLine")).Min.x, ScreenRectOf(Part("BroadcastBack/Horn")).Max.x)
        << "the line passes out of sight before it reaches the horn";
    const float start = LineX();
    EXPECT_NEAR(start, Panel()->Object().Size().x + width, 5.0f);

    RunSeconds(1);
    EXPECT_NEAR(LineX(), start - 50 * MainViewBroatcastPanelUI::kStep, MainViewBroatcastPanelUI::kStep);
    API().HideBroadcast();
    const float paused = LineX();
    RunSeconds(3);
    API().ShowBroadcast();
    RunFrames();
    EXPECT_NEAR(LineX(), paused, MainViewBroatcastPanelUI::kStep) << "a hidden panel stands still";

    ASSERT_TRUE(Until([] { return LineText() == "第二条"; }));
    ASSERT_TRUE(Until([] { return !Panel()->IsPlaying(); }));
    EXPECT_FALSE(BarShows()) << "the bar goes once the list has run dry";

    // A later show plays at once, and a second start while one plays changes nothing.
    Push("OnBroadUpdate", {{"data", Line(3, "第三条", 2)}});
    ASSERT_TRUE(Panel()->IsPlaying());
    Panel()->PlayBroadcast();
    RunFrames();
    EXPECT_EQ(API().BroadcastMgr->BroadList().back().PlayCountEd, 1);
}

TEST_F(MainViewBroatcastPanelTest, SwitchingBroadcastsOffHidesTheBarAtOnceAndEndsWhenTheLineHasLeft) {
    Reply({Line(1, "长长的一条广播", 5)});
    OpenOverlay();
    API().SetMgr->SetIsBroadcastOpen(false);
    EXPECT_FALSE(BarShows());
    EXPECT_TRUE(Panel()->Played()) << "the line goes on unseen";
    ASSERT_TRUE(Until([] { return !Panel()->IsPlaying(); }));
    EXPECT_EQ(API().BroadcastMgr->BroadList().front().PlayCountEd, 1);

    Push("OnBroadUpdate", {{"data", Line(2, "关着不播", 1)}});
    EXPECT_FALSE(Panel()->IsPlaying());
    API().SetMgr->SetIsBroadcastOpen(true);
    Push("OnBroadUpdate", {{"data", Line(3, "开了再播", 1, 0)}});
    EXPECT_TRUE(Panel()->IsPlaying());
    EXPECT_TRUE(BarShows());
    EXPECT_EQ(LineText(), "开了再播") << "the priority line first";
}

TEST_F(MainViewBroatcastPanelTest, ATipCrossesTheTipLineAfterTheTablesInterval) {
    Reply({});
    API().SysMessage_Green("你好");
    ASSERT_TRUE(Until([] { return Panel() != nullptr; }));
    const int interval = Tables().GetParameter<int>("常用提示_刷新间隔");
    ASSERT_GT(interval, 1);
    RunSeconds(static_cast<float>(interval) - 1);
    EXPECT_FALSE(Part("TipLine").IsActive());
    RunSeconds(1.5f);
    ASSERT_TRUE(Part("TipLine").IsActive());
    EXPECT_TRUE(Part("TipBack").IsActive());
    const auto tips = Tables().GetParameter<std::vector<std::string>>("常用提示_随机信息").value();
    EXPECT_THAT(tips, testing::Contains(Panel()->TipInfo()));
    EXPECT_EQ(Part("TipLine/Line/Text").Get<Text>()->GetText(), Panel()->TipInfo());
    ASSERT_TRUE(Until([] { return Panel()->TipInfo().empty(); }));
    EXPECT_FALSE(Part("TipLine").IsActive());
}

// A tip is the game's own text, so one that is crossing when the language changes goes on in the new one from where it
// has come to, and its start stays where it was.
TEST_F(MainViewBroatcastPanelTest, ATipOnItsWayTakesTheNewLanguageAndGoesOnFromWhereItStood) {
    Reply({});
    API().SysMessage_Green("你好");
    ASSERT_TRUE(Until([] { return Panel() != nullptr; }));
    const auto text = [] { return Part("TipLine/Line/Text").Get<Text>()->GetText(); };
    const auto start = [] { return Part("TipLine/Line").AnchoredPosition().x - Part("TipLine/Line").SizeDelta().x; };
    // As the switch does: the texts of the new language are read, then every shown one is told.
    const auto switchTo = [&](Language language) {
        UseLanguage(language);
        Finish(API().TranslateMgr->CopyAndLoadTableTranslateText());
        ASSERT_TRUE(Eventually([] { return !platform::PendingWork::Any(); }));
        const float before = start();
        API().NotifyMgr->Notify(NotifyKeys::OnSwitchLanguage);
        if (Panel()->TipInfo().empty()) return;
        EXPECT_FLOAT_EQ(start(), before) << "where it begins";
        EXPECT_NEAR(Part("TipLine/Line").SizeDelta().x, Part("TipLine/Line/Text").Get<Text>()->PreferredWidth(), 1);
    };
    RunSeconds(static_cast<float>(Tables().GetParameter<int>("常用提示_刷新间隔")) + 2);
    const std::string tip = Panel()->TipInfo();
    ASSERT_FALSE(tip.empty());
    ASSERT_EQ(text(), tip);

    switchTo(Language::English);
    EXPECT_TRUE(std::ranges::none_of(text(), [](char c) { return c & 0x80; })) << text();
    EXPECT_EQ(text(), API().TranslateMgr->GetTabelDesByID(tip));
    EXPECT_EQ(Panel()->TipInfo(), text());
    switchTo(Language::Chinese);
    EXPECT_EQ(text(), tip);
    ASSERT_TRUE(Until([] { return Panel()->TipInfo().empty(); }));

    // Once it has gone, a change of language brings none back.
    switchTo(Language::English);
    RunFrames();
    EXPECT_FALSE(Part("TipLine").IsActive());
    switchTo(Language::Chinese);
}

// A tip comes when the last one has crossed the strip, so that how often one is drawn follows the tips' widths and the
// strip's: drawn from the game's rolls, it moved every card and drop after it with the screen's shape and the language.
TEST_F(MainViewBroatcastPanelTest, WhichTipComesIsDrawnApartFromTheGamesRollsOnEveryShape) {
    Reply({});
    API().SysMessage_Green("你好");
    ASSERT_TRUE(Until([] { return Panel() != nullptr; }));
    std::set<std::string> shown;
    for (const float height : {1920.0f, 2400.0f}) {
        platform::Screen::SetSize(1080, height);
        QZBase::QZRandom::Seed(3);
        for (int tip = 0; tip < 8; ++tip) {
            Panel()->SetTiptextSizeDelta();
            shown.insert(Panel()->TipInfo());
        }
        EXPECT_EQ(QZBase::QZRandom::NextInt(1'000'000), QZBase::RandomStream(3).NextInt(1'000'000)) << height;
    }
    const auto tips = Tables().GetParameter<std::vector<std::string>>("常用提示_随机信息").value();
    EXPECT_EQ(shown.size(), tips.size()) << "every tip still comes";
}

// The marquee lies over every screen, so both its lines run in the strip between the top bar and the pages' controls
// and titles.
TEST_F(MainViewBroatcastPanelTest, BothLinesRunUnderTheTopBarClearOfEveryControlOfThePagesOnEveryShape) {
    Reply({Line(1, "一条广播", 50)});
    OpenOverlay();
    for (const float height : {1920.0f, 2400.0f}) {
        platform::Screen::SetSize(1080, height);
        // The main pages, the pages opened from them under the bars, and the dialogs over them that reach up to the
        // strip (the mail, the notices, the player's own details, the account deletion's web page, the box of a
        // pushed award, each over those before it), whose shade alone lies under the lines.
        const std::array dialogs = {ViewList::EmailView, ViewList::NoticeView, ViewList::HeadSetTipView,
                                    ViewList::DeleteAccountTipView, ViewList::AwardView};
        for (const std::string_view key :
             {ViewList::MMOWorldView, ViewList::MainView, ViewList::RoleInfoView, ViewList::BagView,
              ViewList::SkillView, ViewList::SkillTempleView, ViewList::FunctionBtnsView, ViewList::EmailView,
              ViewList::NoticeView, ViewList::HeadSetTipView, ViewList::DeleteAccountTipView, ViewList::AwardView}) {
            const bool dialog = std::ranges::find(dialogs, key) != dialogs.end();
            if (key == ViewList::AwardView) {
                AwardResultData award;
                for (int slot = 0; slot < 12; ++slot)
                    award.AwardDic.Set(AwardResultData::START_POS_ITEM + slot,
                                       BagItem{QZBase::StringEx::ToInt("福袋_材料"), 2});
                API().ViewMgr->Open(key, ViewParams::NotCloseOher(award));
            } else {
                API().ViewMgr->Open(key, dialog ? ViewParams::NotCloseOher() : ViewParams::CloseOther());
            }
            // The deletion's page shows in a box of its own over the deletion's terms.
            if (key == ViewList::DeleteAccountTipView)
                platform::Stage::Root().FindDescendant(key)->FindDescendant("WebBox")->SetActive(true);
            RunSeconds(1);
            // The first steps of the guide lay their mask over the pages.
            API().ViewMgr->Close(ViewList::NoviceGuideView);
            Panel()->SetTiptextSizeDelta();
            RunFrames();
            ASSERT_TRUE(BarShows());
            ASSERT_TRUE(Part("TipLine").IsActive());
            const float barFoot =
                ScreenRectOf(*platform::Stage::Root().FindDescendant("MainUIBarView")->Find("Top")).Min.y;
            auto controls = playtest::Tappables();
            if (dialog) std::erase_if(controls, [](const auto& control) { return control.Object->Name() == "Shade"; });
            EXPECT_GT(controls.size(), dialog ? 0u : 5u) << key;
            // Nor do they cross a page's title.
            const SceneObject& page = *platform::Stage::Root().FindDescendant(key);
            std::vector<Rect> parts;
            for (const auto& control : controls) parts.push_back(ScreenRectOf(*control.Object));
            for (const char* title : {"Title", "Heading", "Dialog/Panel/Title"})
                if (const auto ribbon = page.Find(title)) parts.push_back(ScreenRectOf(*ribbon));
            for (const std::string_view band : {"BroadcastBack", "TipBack"}) {
                const Rect line = ScreenRectOf(Part(band));
                EXPECT_LE(line.Max.y, barFoot) << band << " under the top bar, " << height;
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    EXPECT_TRUE(line.Intersection(parts[i]).IsEmpty())
                        << band << " over "
                        << (i < controls.size() ? playtest::PathOf(*controls[i].Object) : std::string("the title"))
                        << " of " << key << ", " << height;
                }
            }
        }
    }
}

// Both lines lie over the pages and the bars, but under every box: one that dims the screen dims the strip as well, and
// the lines never run over its panel (the victory, an item's tip, the story, the settings).
TEST_F(MainViewBroatcastPanelTest, BothLinesLieOverThePagesAndUnderEveryBoxThatDimsTheScreen) {
    Reply({Line(1, "一条广播", 50)});
    OpenOverlay();
    API().ViewMgr->Open(ViewList::RoleInfoView, ViewParams::CloseOther());
    RunSeconds(1);
    API().ViewMgr->Close(ViewList::NoviceGuideView);
    Panel()->SetTiptextSizeDelta();
    RunFrames();
    ASSERT_TRUE(BarShows() && Part("TipLine").IsActive());
    const auto drawnAt = [](const SceneObject& object) {
        const auto& entries = platform::DrawList::Current().Interface;
        const auto* graphic = object.Peek<Graphic>();
        const auto found = std::ranges::find(entries, graphic, &platform::DrawList::Entry::Drawn);
        EXPECT_NE(found, entries.end()) << object.Name();
        return found - entries.begin();
    };
    const auto& bar = *platform::Stage::Root().FindDescendant("MainUIBarView")->FindDescendant("Top");
    const auto barPicture = bar.GetInChildren<Graphic>();
    ASSERT_TRUE(barPicture);
    for (const std::string_view band : {"BroadcastBack", "TipBack"})
        EXPECT_GT(drawnAt(Part(band)), drawnAt(barPicture->Object())) << band << " over the bars";

    const auto sword = std::make_shared<EquipItem>(EquipItem::MakeClnEquip(QZBase::StringEx::ToInt("装备_旅人_长剑")));
    for (const std::string_view key : {ViewList::DungeonResultView, ViewList::ItemTipsView, ViewList::ComSetView}) {
        if (key == ViewList::DungeonResultView) {
            API().ViewMgr->Open(key, ViewParams::NotCloseOher(DungeonResultData{.OverKind = 3}));
        } else if (key == ViewList::ItemTipsView) {
            API().ViewMgr->Open(key, ViewParams::NotCloseOher(ItemTipsViewParams{
                                         std::make_shared<QZItemData>(QZItemData::kInNoBag, sword)}));
        } else {
            API().ViewMgr->Open(key, ViewParams::NotCloseOher());
        }
        RunSeconds(0.5f);
        const auto box = API().ViewMgr->GetOpenViewByKey(key);
        ASSERT_TRUE(box) << key;
        // The victory dims the screen with a backdrop of its own, the others with the kit's shade.
        auto shade = box->Object().FindDescendant("Shade");
        if (!shade) shade = box->Object().Find("BackGround");
        ASSERT_TRUE(shade && shade->IsActiveInTree()) << key;
        for (const std::string_view band : {"BroadcastBack", "TipBack"})
            EXPECT_LT(drawnAt(Part(band)), drawnAt(*shade)) << band << " under the shade of " << key;
        API().ViewMgr->Close(key);
        RunSeconds(0.5f);
    }
}

}  // namespace
}  // namespace QZ::Game
