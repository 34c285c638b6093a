/*
 * Loads small nested templates from bundles written for the test and follows the reference counts
 * of those bundles. Objects are made directly or by background routines under one parent, and
 * destroying them starts the wait after which their bundles unload. The tests also stop a load,
 * destroy its parent and damage a dependency, to see that loads still end and leave no reference
 * behind.
 */
#include "app/resources/LoadManager.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/GameTest.h"
#include "tests/support/TestBundles.h"

namespace QZ::Game {
namespace {

class ResourcesTest : public GameTest {
protected:
    // Tells a bundle that is gone from one that is still loaded with 0 references, as it is while
    // it waits to unload.
    static constexpr int kUnloaded = -1;

    ResourcesTest() {
        WriteTestBundles(mStorage.Path(),
                         {
                             {"Hinge"},
                             {"Lid", R"(<Include template="@prefibs/Hinge" x="5"/>)", {"Hinge"}},
                             {"Chest", R"(<Object><Include template="@prefibs/Lid"/></Object>)", {"Hinge", "Lid"}},
                         });
        StartGame();
    }

    static int Count(std::string_view name) {
        const AssetBundleInfo* bundle = API().ResMgr->GetLoadedAssetBundle(fmt::format("prefibs_{}_prefab", name));
        return bundle ? bundle->ReferencedCount() : kUnloaded;
    }

    // Each object that arrives adds its name to mLoaded, which so records the order of arrival; a
    // failed load adds nothing.
    Routine Load(std::string name) {
        return LoadManager::AsyncLoadSceneobj("prefibs/" + name, mParent,
                                              [this](const auto& object) { mLoaded += object->Name(); });
    }

    Ref<SceneObject> mParent = SceneObject::Create("parent");
    std::string mLoaded;
};

TEST_F(ResourcesTest, PathsMapToBundleNames) {
    EXPECT_EQ(ResourcesManager::GetABInfo("halfbody/a/b/hero01").BundleName(), "halfbody_a_b_hero01_png");
    EXPECT_EQ(ResourcesManager::GetABInfo("sceneimg/001").pkgstr, "001_jpg");
    EXPECT_EQ(ResourcesManager::GetABInfo("LoginView").dir, "");
    EXPECT_FALSE(LoadManager::LoadSceneobj("Lid", nullptr));
}

TEST_F(ResourcesTest, InstancesHoldTheirBundlesWhichUnloadThreeSecondsAfterTheLastOneAFrame) {
    const auto chest = LoadManager::LoadSceneobj("prefibs/Chest", mParent);
    const auto lid = LoadManager::LoadSceneobj("prefibs/Lid", mParent);
    // A clone destroyed at once must leave the counts as they were.
    lid->Clone()->DestroyNow();
    EXPECT_EQ(lid->LocalPosition().x, 5);
    // The chest holds the hinge itself and through its lid: once a path.
    EXPECT_EQ(std::tuple(Count("Chest"), Count("Lid"), Count("Hinge")), std::tuple(1, 2, 3));

    mParent->DestroyChildren();
    RunSeconds(2.9f);
    // This comes 2.9 seconds into the wait and saves the lid and its hinge; 0.2 seconds later the
    // chest, which nobody took up again, is gone.
    LoadManager::LoadSceneobj("prefibs/Lid", mParent);
    RunSeconds(0.2f);
    EXPECT_EQ(std::tuple(Count("Chest"), Count("Lid"), Count("Hinge")), std::tuple(kUnloaded, 1, 1));

    mParent->DestroyChildren();
    ASSERT_TRUE(RunUntil([] { return Count("Lid") == kUnloaded; }, 3.1f));
    // The lid's unloading has just released the hinge, which goes a frame later.
    EXPECT_EQ(Count("Hinge"), 0);
    RunFrames();
    EXPECT_EQ(Count("Hinge"), kUnloaded);
}

TEST_F(ResourcesTest, BackgroundLoadsThatShareBundlesAllArrive) {
    for (const char* name : {"Lid", "Chest", "Lid"}) API().StartRoutine(Load(name));
    EXPECT_EQ(mLoaded, "");
    ASSERT_TRUE(RunUntil([&] { return mParent->ChildCount() == 3; }, 1));
    // The chest was started second but arrives last, after both lids.
    EXPECT_EQ(mLoaded, "LidLidChest");
    EXPECT_EQ(mParent->Child(0)->LocalPosition().x, 0);
    // One for each of the two lids and two for the chest.
    EXPECT_EQ(Count("Hinge"), 4);
}

TEST_F(ResourcesTest, AStoppedLoadNeitherStrandsOthersNorKeepsAReference) {
    API().StartRoutine(Load("Lid")).Stop();
    Finish(Load("Lid"));
    EXPECT_EQ(mLoaded, "Lid");
    EXPECT_EQ(Count("Lid"), 1);

    const RoutineHandle orphan = API().StartRoutine(Load("Chest"));
    mParent->DestroyNow();
    ASSERT_TRUE(RunUntil([&] { return orphan.IsDone(); }, 1));
    // 0 and not kUnloaded: the reference is given back, but the three seconds are not over yet.
    EXPECT_EQ(Count("Chest"), 0);
}

TEST_F(ResourcesTest, ADamagedDependencyFailsTheLoadQuietly) {
    const CapturedLog log;
    // The lid's own bundle stays whole; the hinge that it needs can no longer be read.
    ASSERT_TRUE(WriteTextFile(mStorage / "ab/prefibs/prefibs_hinge_prefab.uix3d", "rust"));
    EXPECT_FALSE(LoadManager::LoadSceneobj("prefibs/Lid", mParent));
    Finish(Load("Lid"));
    Finish(Load("Nothing"));
    EXPECT_EQ(mLoaded, "");
}

}  // namespace
}  // namespace QZ::Game
