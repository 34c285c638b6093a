// The skill and blessing screens against a scripted server: what they list, how a tap equips, replaces, removes,
// unlocks and places, and that the next battle fights with the new loadout.
#include <gmock/gmock.h>

#include "app/resources/ResourcesManager.h"
#include "battle/actors/DungeonPlayer.h"
#include "battle/dungeon/UserMyData.h"
#include "features/growth/SkillTempleView.h"
#include "features/growth/SkillTempleViewCell.h"
#include "features/growth/SkillView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/device/Preferences.h"
#include "platform/device/Screen.h"
#include "protocol/Heroes.h"
#include "tests/support/ListInSight.h"
#include "tests/support/PlayerTest.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using testing::ElementsAre;
using testing::IsEmpty;

class SkillScreens : public PlayerTest {
protected:
    SkillScreens() { User().Level = 60; }

    // The server saves the skills that it is sent and gives them back; these are what it is sent next.
    void Saves(const std::vector<int>& skills) {
        Script<Calls::OnTestSetSkills>(Server::Ok(Calls::OnTestSetSkills::Reply{.Data = skills}));
    }
    std::vector<int> Sent() {
        RunSeconds(1);
        const auto sent = LastRequest<Calls::OnTestSetSkills>();
        return sent ? *sent->Skills : std::vector<int>{};
    }
    static void Choose(int id) { API().NotifyMgr->Notify(NotifyKeys::OnSkillViewClickSkill, id); }

    template <class Cell>
    static std::vector<int> Listed(const SceneObject& root) {
        std::vector<int> ids;
        for (const auto& child : root.Children()) {
            const auto cell = child->Get<Cell>();
            if (cell && child->IsActive()) ids.push_back(cell->CurSkillID());
        }
        return ids;
    }

    static int Id(const char* name) { return ToInt(name); }

    template <class Cell>
    static std::vector<Ref<SceneObject>> Cells(const SceneObject& root) {
        std::vector<Ref<SceneObject>> cells;
        for (const auto& child : root.Children()) {
            if (child->Get<Cell>() && child->IsActive()) cells.push_back(child);
        }
        return cells;
    }
};

// Both lists stretch with the screen, and their edge cut a cell wherever the screen's height put it: the fourth of the
// five blessings at 1080 × 1920, with nothing to say that a fifth follows. Each shows whole cells and the top of the
// next, above its words.
TEST_F(SkillScreens, BothListsShowWholeCellsAndTheTopOfTheNextOnEveryScreenShape) {
    for (const Vec2& size : {Vec2{1080, 1920}, Vec2{1080, 2160}, Vec2{1080, 2400}, Vec2{480, 960}, Vec2{540, 960}}) {
        platform::Screen::SetSize(size.x, size.y);
        const std::string where = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        const auto skills = Open<SkillView>(ViewList::SkillView);
        ASSERT_TRUE(skills);
        const auto cells = Cells<SkillViewSkillCellUI>(*skills->SkillListPanel->TFSkillListRoot);
        EXPECT_GE(ListInSight::Of(cells, "skills, " + where).Whole, 1) << where;
        API().ViewMgr->Close(ViewList::SkillView);
        RunFrames(2);
        const auto blessings = Open<SkillTempleView>(ViewList::SkillTempleView);
        ASSERT_TRUE(blessings);
        const auto rows = Cells<SkillTempleViewCell>(*blessings->SkillListPanel->TFSkillListRoot);
        EXPECT_EQ(rows.size(), 5u);
        EXPECT_GE(ListInSight::Of(rows, "blessings, " + where).Whole, 3) << where;
        API().ViewMgr->Close(ViewList::SkillTempleView);
        RunFrames(2);
    }
}

TEST_F(SkillScreens, TheListHoldsTheClassesOpenRoleSkillsAndMarksThoseNewSinceTheLastVisit) {
    User().Level = 18;
    platform::Preferences::SetInt(SkillViewSkillListPanel::LastLevelKey(), 8);
    const auto view = Open<SkillView>(ViewList::SkillView);
    ASSERT_TRUE(view);
    // Active skills by falling level, then the passive one; no other class, nothing above level 18, no blessing.
    EXPECT_THAT(Listed<SkillViewSkillCellUI>(*view->SkillListPanel->TFSkillListRoot),
                ElementsAre(Id("角色技能_战士_战吼"), Id("角色技能_战士_盾击"), Id("角色技能_战士_重斩"),
                            Id("角色技能_战士_旋风斩"), Id("角色技能_战士_坚韧")));
    const auto glows = [&] {
        return view->SkillListPanel->TFSkillListRoot->GetAllInChildren<QZUIEffect>(Hidden::Skip).size();
    };
    // Only 战吼 opened above level 8, and the next visit has nothing new.
    EXPECT_EQ(glows(), 1u);
    EXPECT_EQ(platform::Preferences::GetInt(SkillViewSkillListPanel::LastLevelKey()), 18);
    view->SkillListPanel->RefreshAllList();
    RunSeconds(3);
    EXPECT_EQ(glows(), 0u);

    // A passive skill needs no place. It is the fifth, below those in sight.
    Drag("SkillCell[3]", {0, 400});
    RunSeconds(1);
    Tap("SkillCell[4]");
    RunFrames();
    EXPECT_THAT(TakeMessages(), ElementsAre("被动技能无须佩戴，自动生效"));
    EXPECT_FALSE(LastRequest<Calls::OnTestSetSkills>());
    // The cell sounds as a banner does.
    EXPECT_TRUE(API().ResMgr->GetLoadedAssetBundle("sound_ui_banner_ogg"));
}

TEST_F(SkillScreens, ATapEquipsRemovesOrAsksWhichSkillAFourthReplaces) {
    const int slash = Id("角色技能_战士_重斩"), whirl = Id("角色技能_战士_旋风斩"), bash = Id("角色技能_战士_盾击"),
              cry = Id("角色技能_战士_战吼");
    Push("OnUserSkill", {{"Skills", std::vector<int>{slash, whirl}}});
    const auto view = Open<SkillView>(ViewList::SkillView);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->CurSkill2->CurSkillID, whirl);
    EXPECT_EQ(view->CurSkill3->CurSkillID, 0);

    Saves({slash, whirl, bash});
    Choose(bash);
    EXPECT_THAT(Sent(), ElementsAre(slash, whirl, bash));
    EXPECT_EQ(view->CurSkill3->CurSkillID, bash);
    EXPECT_FALSE(view->SkillReplacePanel->Object().IsActive());

    // A fourth opens the replace panel, whose second place takes it.
    Choose(cry);
    RunFrames();
    ASSERT_TRUE(view->SkillReplacePanel->Object().IsActive());
    EXPECT_EQ(view->SkillReplacePanel->Skill2->CurSkillID, whirl);
    Saves({slash, cry, bash});
    Tap("ReplacePanel/Panel/Body/Slots/Replace2");
    EXPECT_THAT(Sent(), ElementsAre(slash, cry, bash));
    EXPECT_FALSE(view->SkillReplacePanel->Object().IsActive());
    EXPECT_EQ(view->CurSkill2->CurSkillID, cry);

    // Tapping an equipped icon takes it off.
    Saves({cry, bash});
    Tap("Equipped/Slots/Slot1");
    EXPECT_THAT(Sent(), ElementsAre(cry, bash));
    EXPECT_EQ(view->CurSkill3->CurSkillID, 0);

    // Too high a level, or an id that no row has, changes nothing.
    User().Level = 10;
    Choose(Id("角色技能_战士_裂地击"));
    Choose(12345);
    EXPECT_THAT(Sent(), ElementsAre(cry, bash));
    EXPECT_THAT(TakeMessages(), ElementsAre("等级不足"));

    // The next battle fights with what the record holds now.
    UserMyData fight;
    fight.Level = User().Level;
    fight.Work = static_cast<int>(User().Work);
    fight.EquipList.emplace();
    fight.UseSkillList = User().UseSkillList();
    const DungeonRoleData role{.UID = User().UID, .Nick = "Ada"};
    const auto player = std::make_shared<DungeonPlayer>(&role, &fight, "AUplay");
    ASSERT_TRUE(player->OnBirth());
    std::vector<int> fought;
    for (const auto& skill : player->SkillList()) fought.push_back(skill->SkillID);
    EXPECT_THAT(fought, ElementsAre(cry, bash, Id("通用_普通攻击_战士")));
    player->ReleaseBattleLinks();
}

TEST_F(SkillScreens, BlessingsAreListedOpenedFirstAndShowTheirLocks) {
    User().Level = 20;
    Push("OnUserSkill", {{"UnLockTSkills", std::vector<int>{Id("祝福_泉水")}}});
    const auto view = Open<SkillTempleView>(ViewList::SkillTempleView);
    ASSERT_TRUE(view);
    const auto& cells = view->SkillListPanel->mAllCell;
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0]->CurSkillID(), Id("祝福_泉水"));
    EXPECT_EQ(cells[2]->CurSkillID(), Id("祝福_烈焰"));
    // Unlocked: no lock text. Open but locked: the light text and the mark. Above the level: the dark text.
    EXPECT_FALSE(cells[0]->TextOpenLevel->Object().IsActive());
    EXPECT_EQ(cells[1]->TextOpenLevel->GetText(), "【点击解锁】");
    EXPECT_EQ(cells[1]->TextOpenLevel->GetColor(), Color::FromBytes(223, 175, 122, 255));
    EXPECT_TRUE(cells[1]->ObjCanUnLock->IsActive());
    EXPECT_EQ(cells[2]->TextOpenLevel->GetText(), "【未解锁】");
    EXPECT_EQ(cells[2]->TextOpenLevel->GetColor(), Color::FromBytes(84, 50, 41, 255));
    EXPECT_TRUE(cells[2]->ObjLock->IsActive());
    // Two spacers end the list.
    const auto children = view->SkillListPanel->TFSkillListRoot->Children();
    ASSERT_GE(children.size(), 2u);
    EXPECT_EQ(children.back()->Name(), "Spacer");
    EXPECT_EQ(children[children.size() - 2]->Name(), "Spacer");
    // The lanes are titled even when empty.
    EXPECT_EQ(view->InfoPanel->mSkill2->TextTitle->GetText(), "中路");
    EXPECT_FALSE(view->InfoPanel->mSkill2->ImgIcon->Object().IsActive());

    // This server knows no activities, which the bars ask for.
    TakeMessages();
    cells[2]->OnPointerClick({});
    RunFrames();
    EXPECT_THAT(TakeMessages(), ElementsAre("玩家等级达到25后开放"));
}

TEST_F(SkillScreens, ABlessingIsUnlockedAfterAskingThenFillsTheFirstEmptyLaneOrAsksWhichToReplace) {
    const int springs = Id("祝福_泉水"), stars = Id("祝福_星辉"), flame = Id("祝福_烈焰"), stone = Id("祝福_磐石");
    Push("OnUserSkill", {{"TSkills", std::vector<int>{springs, 0, flame}},
                         {"UnLockTSkills", std::vector<int>{springs, flame, stone}}});
    Script<Calls::UnLockTempleSkill>(
        Server::Ok(Calls::UnLockTempleSkill::Reply{.UnLockTSkills = std::vector<int>{springs, flame, stone, stars}}));
    const auto view = Open<SkillTempleView>(ViewList::SkillTempleView);
    ASSERT_TRUE(view);
    const auto cellOf = [&](int id) {
        for (const auto& cell : view->SkillListPanel->mAllCell)
            if (cell->CurSkillID() == id) return cell;
        return Ref<SkillTempleViewCell>();
    };

    // Unlocking with a price asks first.
    cellOf(stars)->OnPointerClick({});
    RunSeconds(1);
    EXPECT_FALSE(LastRequest<Calls::UnLockTempleSkill>());
    ASSERT_TRUE(API().ViewMgr->IsViewOpen(ViewList::SysMessageBox));
    EXPECT_TRUE(Sees("解锁该祝福需要花费5000"));
    Tap("SysMessageBox/OkBtnObj");
    RunSeconds(1);
    ASSERT_TRUE(LastRequest<Calls::UnLockTempleSkill>());
    EXPECT_EQ(LastRequest<Calls::UnLockTempleSkill>()->SkillID.Value, stars);
    EXPECT_TRUE(User().IfTempleSkillUnLock(stars));

    // Now it goes to the empty middle lane.
    Script<Calls::SetTempleSkills>(
        Server::Ok(Calls::SetTempleSkills::Reply{.TSkills = std::vector<int>{springs, stars, flame}}));
    cellOf(stars)->OnPointerClick({});
    RunSeconds(1);
    EXPECT_THAT(*LastRequest<Calls::SetTempleSkills>()->TSkills, ElementsAre(springs, stars, flame));

    EXPECT_EQ(view->InfoPanel->mSkill2->CurSkillID, stars);

    // With every lane taken, a fourth asks which lane it takes.
    view->OnClickViewListCell(stone);
    RunFrames();
    ASSERT_TRUE(view->SkillReplacePanel->Object().IsActive());
    EXPECT_EQ(view->SkillReplacePanel->mSkill3->CurSkillID, flame);
    Script<Calls::SetTempleSkills>(
        Server::Ok(Calls::SetTempleSkills::Reply{.TSkills = std::vector<int>{springs, stars, stone}}));
    view->SkillReplacePanel->mSkill3->OnPointerClick({});
    RunSeconds(1);
    EXPECT_THAT(*LastRequest<Calls::SetTempleSkills>()->TSkills, ElementsAre(springs, stars, stone));
    EXPECT_FALSE(view->SkillReplacePanel->Object().IsActive());

    // A placed blessing's lane empties and the others stay.
    view->InfoPanel->mSkill1->OnPointerClick({});
    RunSeconds(1);
    EXPECT_THAT(*LastRequest<Calls::SetTempleSkills>()->TSkills, ElementsAre(0, stars, stone));
}

}  // namespace
}  // namespace QZ::Game
