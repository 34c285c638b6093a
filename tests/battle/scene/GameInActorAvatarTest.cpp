/*
 * Dresses a bare rig with three part holders and judges the result by two things: the lines logged
 * while it was dressed and the models that the holders carry afterwards. A part whose model can't
 * be loaded still leaves its path in the log, so a choice can be checked even where the sample
 * world lacks the model.
 */
#include "battle/scene/GameInActorAvatar.h"

#include "foundation/log/LogManager.h"
#include "player/MyUserData.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/GameTest.h"

namespace QZ::Game {
namespace {

class GameInActorAvatarTest : public GameTest {
protected:
    GameInActorAvatarTest() {
        StartGame();
        LogManager::Ins().SetLogOpen(true);
        const Ref<SceneObject> rig = SceneObject::Create("Rig");
        for (const auto kind : {GameInActorPartKind::Weapon, GameInActorPartKind::Wind, GameInActorPartKind::Ride}) {
            // All three holders bear the same name, so only the kind tells them apart; they hang
            // under the rig before the avatar is added to it.
            SceneObject::Create("Part", rig)->Add<GameInActorPart>()->PartKind = kind;
        }
        mAvatar = rig->Add<GameInActorAvatar>();
    }

    // What dressing asked of the parts, once their loads are over.
    std::string Dress(const GameInActorAvatar::Dressing* dic, UserWork work) {
        // The capture starts before the dressing, and a second passes before it is read, so that
        // late load reports are in the text too.
        const CapturedLog log;
        mAvatar->SetAllPart(dic, work);
        RunSeconds(1);
        return log.Text();
    }

    Ref<GameInActorAvatar> mAvatar;
};

TEST_F(GameInActorAvatarTest, AScholarGetsTheClassPartsAndNoWings) {
    EXPECT_TRUE(mAvatar->APWeapon && mAvatar->APWind && mAvatar->APRide) << "the holders are found by their kind";
    const std::string log = Dress(nullptr, UserWork::学士);
    // The sample world has no such weapon model yet, so its load is reported with its path; the first mount is there.
    EXPECT_THAT(log, testing::HasSubstr("[Weapon]=>[prefibs/sceneobj/wuqi/ss-wq1]"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("[Ride]")));
    ASSERT_TRUE(mAvatar->APRide->Model());
    EXPECT_EQ(mAvatar->APRide->Model()->Name(), "zq1");
    // No log line and no model together mean that no wings were asked for, not that their load
    // failed.
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("[Wind]")));
    EXPECT_FALSE(mAvatar->APWind->Model());
}

TEST_F(GameInActorAvatarTest, WarriorsMagesAndAssassinsAreLeftAsTheyAre) {
    // Both parts are named here, yet neither holder gets a model: for these classes even a named
    // part is passed over.
    const GameInActorAvatar::Dressing dic = {{"wuqi", "zs-wq1"}, {"zuoqi", "zq2"}};
    for (const UserWork work : {UserWork::战士, UserWork::法师, UserWork::刺客}) {
        const std::string log = Dress(&dic, work);
        EXPECT_THAT(log, testing::Not(testing::HasSubstr("换装"))) << static_cast<int>(work);
        EXPECT_FALSE(mAvatar->APWeapon->Model() || mAvatar->APRide->Model());
    }
}

TEST_F(GameInActorAvatarTest, AnUnknownClassIsLoggedAndDressedAsThePlayersOwn) {
    API().MyUser->Work = UserWork::学士;
    // Only the mount is named, so the weapon has to come from the player's own class, set above:
    // ss-wq1, as for a scholar dressed with nothing named.
    const GameInActorAvatar::Dressing dic = {{"zuoqi", "zq3"}};
    const std::string log = Dress(&dic, UserWork::全职业);
    EXPECT_THAT(log, testing::HasSubstr("换装系统 未设置正确的职业: 全职业"));
    EXPECT_THAT(log, testing::HasSubstr("[Weapon]=>[prefibs/sceneobj/wuqi/ss-wq1]"));
    ASSERT_TRUE(mAvatar->APRide->Model());
    EXPECT_EQ(mAvatar->APRide->Model()->Name(), "zq3") << "a named part wins";
}

}  // namespace
}  // namespace QZ::Game
