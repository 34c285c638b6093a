// The fighters' panels on the battle screen: names, bars, buffs and skill icons, lane by lane.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleCheck.h"
#include "battle/actors/DungeonActor.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/scene/GameInActor.h"
#include "battle/scene/GameInActorList.h"
#include "battle/scene/GameInCtrl.h"
#include "features/battle/DungeonManager.h"
#include "features/battle/DungeonView.h"
#include "features/events/GameEventManager.h"
#include "foundation/util/StringEx.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "tests/support/PlayerTest.h"
#include "ui/overlay/DunActorUIInfo.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;

class FighterPanelsTest : public PlayerTest {
protected:
    explicit FighterPanelsTest(Language language) : PlayerTest(language) {
        mServer.With([](Server::LocalServer& server) {
            server.OnCell("OnGetMyFightData", [](Server::Call&) {
                ActorAttr attr;
                // Strong enough to fell the monsters in front of the lord, so that others are born into their lanes.
                attr.Set(ALLAttrDef::生命, 900000);
                attr.Set(ALLAttrDef::物攻, 3000);
                attr.Set(ALLAttrDef::命中, 1000);
                return Server::Ok({{"DB", UserMyData{.UID = kUID,
                                                     .Level = 10,
                                                     .Work = 1,
                                                     .AttrData = attr.ToBytesArr(),
                                                     .CK = BattleCheck::MakeCK("panels_0_a", kUID)}}});
            });
            return 0;
        });
    }

    // The guide's steps of the first fight, which would hold it still.
    void FinishTheGuide() {
        std::vector<int> ids;
        for (const char* step :
             {"引导_01世界冒险", "初始引导_换路_f18eo", "初始引导_集火_g3pch", "初始引导_技能_2g9od"})
            ids.push_back(ToInt(step));
        Push("OnGuideList", {{"CloseGuide", ids}});
    }

    // The server's push that opens the event's battle.
    void Begin(std::string_view chapter, std::string_view event) {
        const UserGameEventData data = API().GameEventMgr->MakeEventData(ToInt(chapter), ToInt(event));
        Push("OnEventDungeon", {{"DunID", ToInt(GameEventStaticInfo::Get(data.EventID).Dungeon)},
                                {"WorldKey", "w"},
                                {"DunKey", "panels_0_a"},
                                {"NetKey", 1},
                                {"EData", data}});
    }

    // Enters the event's battle and runs until every fighter stands in its lane with its panel shown.
    bool Enter(std::string_view chapter, std::string_view event) {
        Begin(chapter, event);
        const bool stand = RunUntil(
            [] {
                const auto& dungeon = API().DungeonMgr->GDungeon();
                return dungeon && dungeon->IsBuildSceneOver && Shown().size() == Fighters();
            },
            20);
        RunSeconds(0.5f);
        return stand;
    }

    void Leave() {
        API().ViewMgr->Close(ViewList::DungeonView);
        API().DungeonMgr->Clear();
        RunFrames(5);
    }

    static std::size_t Fighters() {
        std::size_t count = 0;
        for (const ActorList* list : {&API().DungeonMgr->ListA(), &API().DungeonMgr->ListB()}) {
            for (const ActorPtr& actor : *list) count += actor && !actor->IsDieOrQuit();
        }
        return count;
    }

    // The figures whose panels show, each with what its panel and skill icon cover: the icon where it flashes.
    static std::vector<std::pair<Ref<GameInActor>, std::vector<Rect>>> Shown() {
        std::vector<std::pair<Ref<GameInActor>, std::vector<Rect>>> shown;
        const Ref<GameInCtrl> ctrl = API().GameInCtrl();
        if (!ctrl || !ctrl->ActorList) return shown;
        for (const Ref<GameInActor>& actor : ctrl->ActorList->Object().GetAllInChildren<GameInActor>()) {
            const Ref<DunActorUIInfo>& panel = actor->UIInfo();
            if (!panel || !panel->Object().IsActiveInTree()) continue;
            std::vector<Rect> covered;
            for (const auto& part : panel->Object().Children()) covered.push_back(ScreenRectOf(*part));
            if (actor->ActSkillIcon()) covered.push_back(ScreenRectOf(actor->ActSkillIcon()->Object()));
            shown.emplace_back(actor, std::move(covered));
        }
        return shown;
    }

    static std::string NameOf(const GameInActor& actor) {
        for (const auto& text : actor.UIInfo()->Object().GetAllInChildren<platform::Text>()) {
            if (!text->GetText().empty()) return text->GetText();
        }
        return actor.ActorKey();
    }
};

class FighterPanelsInEachLanguageTest : public FighterPanelsTest, public testing::WithParamInterface<Language> {
protected:
    FighterPanelsInEachLanguageTest() : FighterPanelsTest(GetParam()) {}
};

// A lord stands in the middle lane between two of its region's monsters, and its figure reaches far over the lane
// behind it: the Hollow King's name, bars and buffs stood over those of the Briar Wolf or Slime there. No fighter's
// name, bars, buffs or skill icon covers another's, in any lane, on any screen shape, also as fighters fall and others
// are born into their lanes.
TEST_P(FighterPanelsInEachLanguageTest, NoFightersNameBarsBuffsOrSkillIconCoverAnothersWithALordOnEveryScreenShape) {
    const std::pair<std::string_view, std::string_view> fights[] = {
        {"序章", "序章_守住余烬"},       {"关卡_1_4", "首领战_朽木之王"}, {"关卡_2_4", "首领战_吞沙巨虫"},
        {"关卡_3_4", "首领战_深潮女王"}, {"关卡_4_4", "首领战_冰冠巨像"}, {"关卡_5_4", "首领战_食日之龙"},
    };
    FinishTheGuide();
    for (const Vec2& size : {Vec2(1080, 1920), Vec2(1080, 2400), Vec2(540, 960), Vec2(1200, 1920)}) {
        platform::Screen::SetSize(size.x, size.y);
        for (const auto& [chapter, event] : fights) {
            const std::string where = fmt::format("{}, {} x {}", event, size.x, size.y);
            ASSERT_TRUE(Enter(chapter, event)) << where;
            std::set<std::string> fighters;
            std::set<std::string> over;
            for (int look = 0; look < 24; ++look) {
                const auto shown = Shown();
                for (std::size_t a = 0; a < shown.size(); ++a) {
                    fighters.insert(shown[a].first->ActorKey());
                    for (std::size_t b = a + 1; b < shown.size(); ++b) {
                        for (const Rect& mine : shown[a].second) {
                            for (const Rect& theirs : shown[b].second) {
                                if (!mine.Intersection(theirs).IsEmpty())
                                    over.insert(NameOf(*shown[a].first) + " and " + NameOf(*shown[b].first));
                            }
                        }
                    }
                }
                RunSeconds(0.25f);
            }
            EXPECT_GE(fighters.size(), 3U) << "the heroine, the lord and a monster at least, " << where;
            if (event == "序章_守住余烬") EXPECT_GE(fighters.size(), 5U) << "monsters born into fallen ones' lanes";
            for (const std::string& pair : over) ADD_FAILURE() << pair << ", " << where;
            Leave();
        }
    }
}

class FighterSkillIconTest : public FighterPanelsTest {
protected:
    FighterSkillIconTest() : FighterPanelsTest(Language::Chinese) {}
};

// A fighter's skill icon shows only while it flashes the skill that it uses. An icon without a skill's picture draws
// as a white square, and each new fighter's stood over its head for the frame in which its panel was made, before the
// icon first hid itself: a shot at a fight's start caught three of them over the slimes.
TEST_F(FighterSkillIconTest, NoSkillIconShowsWithoutASkillsPictureAsFightersAreBornAndFight) {
    FinishTheGuide();
    Begin("序章", "序章_守住余烬");
    // Each fighter's key, with the first frame at which its icon stood blank.
    std::map<std::string, int> blank;
    int flashes = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        RunFrames(1);
        const Ref<GameInCtrl> ctrl = API().GameInCtrl();
        if (!ctrl || !ctrl->ActorList) continue;
        for (const Ref<GameInActor>& actor : ctrl->ActorList->Object().GetAllInChildren<GameInActor>()) {
            const Ref<ActorSkillIcon>& icon = actor->ActSkillIcon();
            if (!icon || !icon->Object().IsActiveInTree()) continue;
            const auto image = icon->Object().Get<platform::Image>();
            if (image && image->GetSprite()) {
                ++flashes;
            } else {
                blank.emplace(actor->ActorKey(), frame);
            }
        }
    }
    EXPECT_GT(flashes, 0) << "the skills' icons still flash";
    for (const auto& [fighter, frame] : blank)
        ADD_FAILURE() << "a blank skill icon over " << fighter << " at frame " << frame;
}

INSTANTIATE_TEST_SUITE_P(, FighterPanelsInEachLanguageTest, testing::Values(Language::Chinese, Language::English));

}  // namespace
}  // namespace QZ::Game
