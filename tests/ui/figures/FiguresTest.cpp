/*
 * Puts the game's drawn figures through their paces: player classes, companions, monsters and
 * pets, and the scenery shown behind them. The tests run in a started game, load prefabs by path
 * and read back what ended up on the skeleton, its skin and its clips. Many walk the game tables,
 * so a new row is covered without a change here, while fixed counts and id lists must move with
 * the data. Time passes in two ways: sa->Advance moves one skeleton alone, while RunFrames and
 * RunUntil run the game, which taps, loads and Animator states wait for.
 */
#include <gmock/gmock.h>

#include "app/resources/LoadManager.h"
#include "platform/animation/Animator.h"
#include "platform/assets/PackagedBundles.h"
#include "platform/base/Numbers.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tests/support/GameTest.h"
#include "ui/figures/DialogViewRes.h"
#include "ui/figures/DialogViewResShow.h"
#include "ui/figures/HelperSkeloAction.h"
#include "ui/figures/SkeloManager.h"
#include "ui/figures/UISkeloChange.h"

namespace QZ::Game {
namespace {

class Figures : public GameTest {
protected:
    void SetUp() override { StartGame(); }

    // Passes an empty parent, as a single figure needs no canvas to be dressed and advanced by
    // hand.
    static Ref<UISkeloChange> Load(const std::string& path) {
        return LoadManager::LoadSceneobj(path, {})->Get<UISkeloChange>();
    }

    // Turns the suit names into ids first, so a name that matches no suit still reaches
    // CombineSkelo as a number. The figure's own isZheng is handed back, so only the two suits
    // vary.
    static void Dress(UISkeloChange& figure, std::string_view weapon, std::string_view cloth) {
        figure.CombineSkelo(SuitType::Weapon, StringEx::ToInt(weapon), SuitType::Body, StringEx::ToInt(cloth),
                            figure.isZheng);
    }

    // The slot's name serves twice: to find the slot's index and as the name of the attachment in
    // it. It therefore suits only slots whose picture bears the slot's own name, such as "body"
    // and "weapon".
    static std::shared_ptr<Sprite> Worn(const UISkeloChange& figure, std::string_view slot) {
        return figure.sa->GetSkin().Attachment(figure.sa->Figure()->FindSlot(slot), slot);
    }

    // A bundle that is not loaded counts as 0, like a loaded one that nobody holds, so a test for
    // release passes whether or not the bundle has been unloaded by then.
    static int Holders(std::string_view bundle) {
        const AssetBundleInfo* info = API().ResMgr->GetLoadedAssetBundle(bundle);
        return info ? info->ReferencedCount() : 0;
    }
};

TEST_F(Figures, EveryClassWearsItsDefaultsAndPlaysEveryMotionInBothViews) {
    for (int number = 1; number <= 5; ++number) {
        const auto work = static_cast<UserWork>(number);
        for (const auto& path : {TableDef::GetSkeloUIPlayerPath(number), TableDef::GetSkeloRenderPlayerPath(number)}) {
            SCOPED_TRACE(path);
            const auto figure = Load(path);
            EXPECT_EQ(figure->roleWork, work);
            figure->CombineSkelo(SuitType::Weapon, SkeloManager::GetDefaultWeapon(work), SuitType::Body,
                                 SkeloManager::GetDefaultCloth(work), figure->isZheng);
            ASSERT_TRUE(Worn(*figure, "body"));
            // Both pictures must come from one and the same texture, which holds only if the two
            // suits were combined and not hung on the figure one by one.
            EXPECT_EQ(Worn(*figure, "body")->Source, Worn(*figure, "weapon")->Source);
            for (const char* motion : {"Idle", "CeIdle", "Attack", "BeAttack", "Die", "Skill_02", "Skill_03",
                                       "Skill_04", "Skill_05", "Skill_06", "Skill_07", "Skill_08"}) {
                figure->PlayFightAnimation(motion, false);
                // Read before any time passes: the change of motion has to be immediate. The two
                // seconds after it let the next motion start from a figure that has really moved.
                EXPECT_EQ(figure->CurrentAnimation(), motion);
                figure->sa->Advance(2);
            }
        }
    }
}

TEST_F(Figures, ASlotKeepsItsPictureUntilASuitNamesItAndTheBundlesAreGivenBack) {
    const auto figure = Load(TableDef::GetSkeloRenderPlayerPath(1));
    Dress(*figure, "武器_战士_02阶", "时装_战士_02阶");
    // The same suits again must not take a second hold on their bundles. The third call then
    // changes the weapon to the first tier, while its unknown cloth leaves the body of the second
    // tier on.
    Dress(*figure, "武器_战士_02阶", "时装_战士_02阶");
    Dress(*figure, "武器_战士_01阶", "no such suit");
    EXPECT_THAT(Worn(*figure, "body")->Name, testing::EndsWith("warrior_body2_side"));
    EXPECT_THAT(Worn(*figure, "weapon")->Name, testing::EndsWith("warrior_weapon1"));

    // The leg belongs to the cloth that stayed on, so after three calls it still has one holder.
    // DestroyNow takes effect without a frame between, which is why the count can be read straight
    // after it.
    EXPECT_EQ(Holders("rolecloth_warrior_leg2_png"), 1);
    figure->Object().DestroyNow();
    EXPECT_EQ(Holders("rolecloth_warrior_leg2_png"), 0);
}

TEST_F(Figures, WeaponEffectsAreMadeOnceForEachHandAndFollowTheWeapon) {
    const auto figure = Load(TableDef::GetSkeloUIPlayerPath(4));
    // An ASSERT in a lambda leaves only the lambda, so the later steps of the test still run. The
    // child count stays 1 through each change, so an effect is hidden and shown again, not
    // destroyed and remade.
    const auto expectEffects = [&](bool shown) {
        for (const auto& hand : {figure->weaponEffectParentObj, figure->weapon2EffectParentObj}) {
            ASSERT_EQ(hand->ChildCount(), 1);
            EXPECT_EQ(hand->Child(0)->IsActive(), shown);
        }
    };
    figure->AddWeaponEffectById(StringEx::ToInt("武器_刺客_02阶"));
    expectEffects(true);
    Dress(*figure, "武器_刺客_01阶", "");
    expectEffects(false);
    Dress(*figure, "武器_刺客_02阶", "");
    expectEffects(true);
    figure->DisableAllWeaponEffect();
    expectEffects(false);
    // The weapon is the one already worn, yet its effect must return: dressing may not be skipped
    // just because the id is unchanged.
    Dress(*figure, "武器_刺客_02阶", "");
    expectEffects(true);
}

TEST_F(Figures, TheEndOfAMotionIsReportedOnceEvenIfAnotherTookItsPlace) {
    const auto figure = Load(TableDef::GetSkeloRenderPlayerPath(2));
    std::vector<std::string> ended;
    const auto note = [&](const std::string& name) { ended.push_back(name); };
    // "Juggle" must never be reported as ended. Skill_02 is replaced at once by a looping motion
    // without a callback, and its end is still owed to the caller.
    figure->PlayFightAnimation("Juggle", false, note);
    figure->PlayFightAnimation("Skill_02", false, note);
    figure->PlayFightAnimation("CeIdle", true);
    // Goes on in single seconds well past the skill, so that a second report of the same end would
    // show up in the list.
    for (int second = 0; second < 5; ++second) figure->sa->Advance(1);
    EXPECT_THAT(ended, testing::ElementsAre("Skill_02"));
}

TEST_F(Figures, EveryCompanionStandsOnAScreenAndAnswersATap) {
    const auto canvas = Template("<Canvas/>", "test.xml").Instantiate();
    Tables().ForAllTable(TableDef::HELPER, [&](int, const TabRow& row) {
        const std::string model = CellToString(CellAt(row, TABHelper::Model));
        SCOPED_TRACE(model);
        // A model that is no number throws here and fails the test, so no row slips by unchecked.
        const int id = platform::ParseInt(model).value();
        EXPECT_NE(SkeloManager::HelperIsHaveSkelo(model), SkeloManager::kNoSkelo);
        EXPECT_TRUE(SkeloManager::IsNewHelperSkelo(id));
        const auto object = LoadManager::LoadSceneobj(TableDef::GetHelperSkeloPath(id), canvas);
        ASSERT_TRUE(object);
        const auto skeleton = object->GetInChildren<Skeleton>();
        ASSERT_TRUE(skeleton && object->GetInChildren<HelperSkeloAction>());
        for (const char* clip : {"idle", "click"}) EXPECT_TRUE(skeleton->Figure()->FindClip(clip)) << clip;
        EXPECT_EQ(skeleton->CurrentClip(), "idle");
    });

    RunFrames();
    const auto first = canvas->Child(0)->GetInChildren<Skeleton>();
    // All companions were loaded under one canvas. Hiding the others leaves the first as the only
    // one that can take the tap.
    for (int index = 1; index < canvas->ChildCount(); ++index) canvas->Child(index)->SetActive(false);
    Tap(first->Object().Name());
    EXPECT_EQ(first->CurrentClip(), "click");
    // Nothing asks for "idle" again: the action has to return to it by itself once the click has
    // played.
    EXPECT_TRUE(RunUntil([&] { return first->CurrentClip() == "idle"; }, 5));
}

// A part drawn past the frame of its picture is cut on a straight line there: a veil that hangs down to the shoulders
// stopped level with the brow. The outermost pixels of each picture that a companion wears are clear.
TEST_F(Figures, EveryPartThatACompanionWearsShowsWholeWithinItsPicture) {
    const auto canvas = Template("<Canvas/>", "test.xml").Instantiate();
    // The longest stretch of solid pixels along each edge of a picture, where a shape runs on past it.
    const auto cutEdges = [](const Sprite& sprite) {
        // RestorePixels has to succeed before Pixels is read below. A picture without pixels
        // returns a text of its own, so it fails the test and does not pass as uncut.
        if (!sprite.Source || !sprite.Source->RestorePixels()) return std::string("no pixels");
        const Texture& texture = *sprite.Source;
        const PixelRect& area = sprite.Area;
        const auto solid = [&](int x, int y) {
            // Four bytes a pixel, the last being alpha; half opaque or more is solid. The area's
            // offset leads into the shared texture: with Left 10, Top 20 and a width of 256, pixel
            // (2, 1) is at (21 * 256 + 12) * 4 + 3 = 21555.
            return texture.Pixels.at(((area.Top + y) * texture.Width + area.Left + x) * 4 + 3) >= 128;
        };
        const auto longest = [](int count, const auto& solidAt) {
            int run = 0, most = 0;
            // A clear pixel sets the run back to 0. Solid, solid, clear, solid gives runs of 1, 2,
            // 0, 1 and a longest of 2.
            for (int i = 0; i < count; ++i) most = std::max(most, run = solidAt(i) ? run + 1 : 0);
            return most;
        };
        std::string cut;
        const std::pair<const char*, int> edges[] = {
            {"top", longest(area.Width, [&](int x) { return solid(x, 0); })},
            {"bottom", longest(area.Width, [&](int x) { return solid(x, area.Height - 1); })},
            {"left", longest(area.Height, [&](int y) { return solid(0, y); })},
            {"right", longest(area.Height, [&](int y) { return solid(area.Width - 1, y); })}};
        for (const auto& [edge, run] : edges) {
            // One solid pixel on an edge is enough to be named. An empty result means that all
            // four edges are clear.
            if (run > 0) cut += fmt::format(" {} {} of {}x{}", edge, run, area.Width, area.Height);
        }
        return cut;
    };
    int pictures = 0;
    Tables().ForAllTable(TableDef::HELPER, [&](int, const TabRow& row) {
        const int id = platform::ParseInt(CellToString(CellAt(row, TABHelper::Model))).value();
        const auto object = LoadManager::LoadSceneobj(TableDef::GetHelperSkeloPath(id), canvas);
        ASSERT_TRUE(object) << id;
        const auto skeleton = object->GetInChildren<Skeleton>();
        ASSERT_TRUE(skeleton) << id;
        const SkeletonData& figure = *skeleton->Figure();
        for (int slot = 0; slot < static_cast<int>(figure.Slots.size()); ++slot) {
            const auto& worn = figure.Slots[slot];
            // A slot that names no attachment wears the one called after itself.
            const std::string& name = worn.Attachment.empty() ? worn.Name : worn.Attachment;
            auto sprite = skeleton->GetSkin().Attachment(slot, name);
            // What the skeleton's current skin lacks may come from the default skin. A slot found
            // in neither shows nothing and is left out of the count.
            if (!sprite) sprite = figure.DefaultSkin().Attachment(slot, name);
            if (!sprite) continue;
            ++pictures;
            EXPECT_EQ(cutEdges(*sprite), "") << id << ": " << worn.Name;
        }
    });
    // Without a lower bound the test would also pass if no picture were ever found; more than 128
    // must have been looked at.
    EXPECT_GT(pictures, 16 * 8);
}

TEST_F(Figures, OnlyACompanionWhoseSkeletonExistsIsShownAsOne) {
    platform::PackagedBundles bundles;
    std::set<int> drawn;
    // The path for id 0 without its last character is the stem that the companions' paths share.
    // What follows the stem in an address is then read as the id, and a tail that is no number
    // throws.
    std::string prefix = ToLower(TableDef::GetHelperSkeloPath(0));
    prefix.pop_back();
    for (const std::string& address : bundles.LoadGroup("prefibs")) {
        if (ToLower(address).starts_with(prefix))
            drawn.insert(platform::ParseInt(address.substr(prefix.size())).value());
    }
    EXPECT_THAT(drawn, testing::SizeIs(20));
    // The companions of other worlds, whom only their number is left of.
    for (const int id :
         {1504, 1506, 1507, 1508, 1510, 1511, 1512, 1513, 1516, 1517, 1519, 312, 105,  1001, 704, 1406,
          407,  114,  716,  607,  101,  202,  207,  301,  311,  107,  206,  316, 1409, 508,  116, 204,
          1505, 714,  501,  512,  516,  601,  701,  710,  906,  909,  1403, 112, 511,  609,  913, 1009}) {
        const bool shown = SkeloManager::HelperIsHaveSkelo(std::to_string(id)) != SkeloManager::kNoSkelo;
        // Compared in both directions: a drawn companion reported as missing fails just as a
        // missing one reported as drawn.
        EXPECT_EQ(shown, drawn.contains(id)) << id;
    }
    EXPECT_EQ(SkeloManager::HelperIsHaveSkelo("-1"), SkeloManager::kNoSkelo);
}

TEST_F(Figures, EveryMonsterAndPetOfTheTablesPlaysWhatABattleAsksOfIt) {
    std::set<std::string> monsters;
    Tables().ForAllTable(TableDef::NPC, [&](int, const TabRow& row) {
        const std::string model = CellToString(CellAt(row, TABNPC::Model));
        // Several rows may share a model; insert reports false for one already seen, so each model
        // is played once.
        if (!monsters.insert(model).second) return;
        SCOPED_TRACE(model);
        const auto object = LoadManager::LoadSceneobj("prefibs/sceneobj/" + model, {});
        ASSERT_TRUE(object);
        const auto animator = object->Get<Animator>();
        ASSERT_TRUE(animator);
        EXPECT_EQ(animator->State(), "Idle");
        for (const char* motion : {"Attack", "BeAttack"}) {
            ASSERT_TRUE(animator->Play(motion)) << motion;
            // Attack and BeAttack must fall back to Idle unasked, while Die below must hold: 120
            // frames later the body may not have stood up again.
            EXPECT_TRUE(RunUntil([&] { return animator->State() == "Idle"; }, 2)) << motion;
        }
        ASSERT_TRUE(animator->Play("Die"));
        RunFrames(120);
        EXPECT_EQ(animator->State(), "Die");
    });
    EXPECT_THAT(monsters, testing::SizeIs(19));

    std::set<std::string> pets;
    Tables().ForAllTable(TableDef::FIGHTPET, [&](int, const TabRow& row) {
        const std::string model = CellToString(CellAt(row, TABFightPet::Model));
        const std::string picture = "monsters/" + CellToString(CellAt(row, TABFightPet::Title));
        // Stands before the check for duplicates, so the picture of every row is looked up and not
        // only that of the first row with a model.
        EXPECT_TRUE(LoadManager::ResourcesLoad<Sprite>(picture)) << picture;
        if (!pets.insert(model).second) return;
        SCOPED_TRACE(model);
        const auto pet = Load(TableDef::GetSkeloPetPath(model));
        EXPECT_EQ(pet->CurrentAnimation(), "CeIdle");
        for (const char* motion : {"Attack", "BeAttack", "Die"}) {
            pet->PlayFightAnimation(motion, false);
            EXPECT_EQ(pet->CurrentAnimation(), motion);
            pet->sa->Advance(2);
        }
    });
    // Every pet has a figure of its own: the rarer coats are coloured apart from their kinds.
    int rows = 0;
    Tables().ForAllTable(TableDef::FIGHTPET, [&rows](int, const TabRow&) { ++rows; });
    // A set keeps a shared model once: three rows with two models between them would give 2
    // against 3.
    EXPECT_THAT(pets, testing::SizeIs(rows));
}

TEST_F(Figures, TheManagerKnowsActionsSuitsAndCompanions) {
    // The number alone does not decide: dz-sq08 gives Skill_08, but dz-zs08 gives an empty string,
    // as does a name that is already a motion.
    const std::pair<const char*, const char*> actions[] = {
        {"dz-ck05", "Skill_05"}, {"dz-sq08", "Skill_08"}, {"dz-zs08", ""}, {"dz-fs01", ""}, {"Attack", ""}};
    for (const auto& [action, motion] : actions) EXPECT_EQ(SkeloManager::GetSkillActionName(action), motion);

    const int warriors = SkeloManager::GetWeaponIdByEquipId("时装_战士_01阶");
    // 全职业 is given the warrior's cloth, yet IsDefaultCloth denies that the cloth is its default.
    // The two functions are not each other's inverse for it.
    EXPECT_EQ(SkeloManager::GetDefaultCloth(UserWork::全职业), warriors);
    EXPECT_TRUE(SkeloManager::IsDefaultCloth(UserWork::战士, warriors));
    EXPECT_FALSE(SkeloManager::IsDefaultCloth(UserWork::全职业, warriors));

    EXPECT_EQ(SkeloManager::HelperIsHaveSkelo("0716"), 160);
    EXPECT_EQ(SkeloManager::HelperIsHaveSkelo("9999"), SkeloManager::kNoSkelo);
    EXPECT_TRUE(API().SkeloMgr->IsHelperSkill(StringEx::ToInt("援助技能_黎明斩")));
    EXPECT_FALSE(API().SkeloMgr->IsHelperSkill(StringEx::ToInt("角色技能_战士_重斩")));
}

TEST_F(Figures, SceneriesStandApartFitTheirCameraAndGoWithTheirScreen) {
    const Template screen(R"(<RawImage behaviour="DialogViewResShow" ImageShow="."/>)", "test.xml");
    const auto first = screen.Instantiate()->Get<DialogViewResShow>();
    const auto second = screen.Instantiate()->Get<DialogViewResShow>();
    // The first screen asks twice and must keep the scenery it has, so the root below counts two
    // children and not three.
    for (const auto& show : {first, first, second}) show->CheckCreateCamera();
    const auto model = first->resShow;
    EXPECT_EQ(DialogViewResShow::GetCameraRoot("DialogViewCameraRoot")->ChildCount(), 2);
    EXPECT_EQ(second->resShow->Object().Position() - model->Object().Position(), Vec3(-200, 0, 0));

    // The second screen closes while its backdrop is still loading.
    model->SetResources("no such row");
    // Both screens ask for a row that does not exist and get the backdrop sceneimg/001 in its
    // place. The second is destroyed before any frame runs, so its request is still open.
    second->resShow->SetResources("no such row");
    second->Object().DestroyNow();
    ASSERT_TRUE(RunUntil([&] { return model->BackGround->GetSprite() != nullptr; }, 60));
    // A few more frames let the closed screen's load come in as well. It must give its hold back,
    // which leaves one holder and not two.
    RunFrames(5);
    EXPECT_EQ(DialogViewResShow::GetCameraRoot("DialogViewCameraRoot")->ChildCount(), 1);
    EXPECT_EQ(Holders(ResourcesManager::GetABInfo("sceneimg/001").BundleName()), 1);

    // A size of 4.8 shows 9.6 units of height, so a target of 960 by 1920 sees 4.8 units of width
    // and the scale is 4.8 / 10.8, about 0.444. At 1200 the width is 6 units and would allow 6 /
    // 10.8, about 0.556, but the expected scale stops at 0.5: the width no longer sets the limit.
    model->MainCamera->SetOrthographicSize(4.8f);
    for (const auto& [width, scale] : {std::pair(1200, 0.5f), std::pair(960, 4.8f / 10.8f)}) {
        model->MainCamera->SetTarget(std::make_shared<RenderTexture>(width, 1920));
        model->RenderSpriteAdapter();
        EXPECT_NEAR(model->BackGround->Object().LocalScale().x, scale, 1e-4);
    }
}

}  // namespace
}  // namespace QZ::Game
