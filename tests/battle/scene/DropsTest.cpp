/*
 * Drives dropped items through a small hand-built scene, from the first jump over the rest on the
 * ground to the flight to the head. Each test makes drops through the controller, runs frames,
 * then counts the objects left under the drop root and the pulses that arrivals send.
 */
#include "app/settings/SettingManager.h"
#include "battle/scene/GameInCtrl.h"
#include "battle/scene/GameInDropItem.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "tests/support/GameTest.h"

namespace QZ::Game {
namespace {

// The drop parts of a battle scene.
class DropsTest : public GameTest {
protected:
    DropsTest() {
        StartGame();
        const Ref<SceneObject> root = SceneObject::Create("SceneRoot");
        const Ref<SceneObject> templates = SceneObject::Create("Templates", root);
        // The template sits under an inactive parent and outside DropRoot, so it is neither shown
        // nor counted among the drops.
        templates->SetActive(false);
        mCtrl = root->Add<GameInCtrl>();
        mCtrl->DropTemplate = SceneObject::Create("DropItem", templates)->Add<GameInDropItem>();
        mCtrl->DropRoot = SceneObject::Create("DropRoot", root);
        mCtrl->DropMoveEndPos = SceneObject::Create("End", root);
        mCtrl->DropMoveEndPos->SetPosition({-4, 8, 0});
        API().NotifyMgr->Reg("OnMainUIBarViewShowHeadGetItem", NotifyHandler([this] { ++mPulses; }));
    }

    // Hidden drops are included, which the sale test relies on to find the inactive sword.
    std::vector<Ref<GameInDropItem>> Drops() const { return mCtrl->DropRoot->GetAllInChildren<GameInDropItem>(); }

    Ref<GameInCtrl> mCtrl;
    int mPulses = 0;
};

TEST_F(DropsTest, ADropBouncesFourTimesRestsAndFliesToTheHead) {
    mCtrl->MakeNewDropItem({.Kind = DropKind::Item, .ID = 1, .Count = 1}, {1, 0, 0});
    ASSERT_EQ(Drops().size(), 1U);
    const Ref<GameInDropItem> drop = Drops().front();
    const float ground = drop->Object().Position().y;
    EXPECT_FLOAT_EQ(ground, 0.1f) << "it starts a little above the fighter's anchor";
    int touches = 0;
    bool up = true;
    // The reference is tested first because it turns empty once the drop is destroyed.
    while (drop && drop->MotionFlag() == 1) {
        RunFrames();
        const bool onGround = drop && drop->Object().Position().y <= ground;
        // Only the change from air to ground counts, so several frames spent on the ground make
        // one touch. One landing from the jump and four from the bounces give 5.
        if (onGround && up) ++touches;
        up = !onGround;
    }
    EXPECT_EQ(touches, 5) << "after the jump and after each of its four bounces";
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->MotionFlag(), 2);
    RunSeconds(2.9f);
    EXPECT_EQ(drop->MotionFlag(), 2) << "it rests three seconds";
    EXPECT_TRUE(RunUntil([&] { return !drop; }, 6));
    EXPECT_EQ(mPulses, 1);
}

TEST_F(DropsTest, NormalEquipmentIsSoldToCoinsOnlyWhileFightingAutomatically) {
    const DropResult sword{.Kind = DropKind::Equip, .ID = StringEx::ToInt("装备_旅人_长剑"), .Count = 1};
    // The sale setting alone is not enough; automatic fighting is still off for this first sword.
    API().SetMgr->isOpenAutoSellNormalEquip = true;
    mCtrl->MakeNewDropItem(sword, {1, 0, 0});
    RunSeconds(1);
    EXPECT_EQ(Drops().size(), 1U) << "without automatic fighting it flies as equipment";

    API().SetMgr->SetIsAutoFight(true, "");
    mCtrl->MakeNewDropItem(sword, {1, 0, 0});
    // One second is shorter than the three-second rest, so the first drop is still lying there
    // when the seven are counted.
    RunSeconds(1);
    const auto drops = Drops();
    ASSERT_EQ(drops.size(), 7U) << "the first drop, the hidden sword and five coins";
    EXPECT_FALSE(drops[1]->Object().IsActive());
    // Six of the seven fly to the head, which leaves one and matches the six pulses below.
    EXPECT_TRUE(RunUntil([&] { return Drops().size() == 1; }, 10));
    EXPECT_EQ(mPulses, 6) << "the first drop and every coin pulse the head, the sold sword does not";
}

}  // namespace
}  // namespace QZ::Game
