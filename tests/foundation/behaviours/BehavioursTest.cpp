/*
 * Builds small scenes from XML text, steps frames or seconds where time matters, and checks what
 * the behaviours in them did. Lookup, locks and settings are read straight back from a `QZVelk`.
 * The deletion and flag tests need time to pass, since those behaviours act as frames run. The two
 * pool tests are sequences in which each take or return depends on what the earlier lines left in
 * the pool.
 */
#include "foundation/behaviours/FlagNotify.h"
#include "foundation/behaviours/ScenePools.h"
#include "foundation/behaviours/SceneobjExtension.h"
#include "foundation/behaviours/SmallBehaviours.h"
#include "foundation/util/QZSimpleIntLock.h"
#include "tests/support/StageTest.h"

namespace QZ::Game {
namespace {

using namespace platform;
using Behaviours = StageTest;

TEST_F(Behaviours, FindTheirChildrenAndTheirRoot) {
    const auto page = Build(R"(<QZVelk><Object name="List"><QZVelk name="A"/><Object/><QZVelk name="B"/></Object>
                               <QZVelk name="Own"/></QZVelk>)")
                          ->Get<QZVelk>();
    // The nameless object between A and B carries no `QZVelk`, so two of the three children count.
    EXPECT_EQ(page->GetAllDirectChild<QZVelk>("List").size(), 2u);
    // For a path that finds nothing, the page's own direct children are returned. "List" has no
    // `QZVelk` itself, so "Own" comes first.
    EXPECT_EQ(page->GetAllDirectChild<QZVelk>("Nowhere").at(0)->MyObj().Name(), "Own");
    EXPECT_FALSE(page->GetAddChildTF<QZVelk>("Nowhere"));

    page->SetAllDirectChildActive(false, "List");
    const auto cell = page->GetChildTF<QZVelk>("List/B");
    EXPECT_FALSE(cell->MyObj().IsActive() || cell->IsInScene());
    // Set on the page alone, yet the cell two levels down reports it, although that cell is still
    // inactive.
    page->IsRootInScene = true;
    EXPECT_TRUE(cell->IsInScene());
}

TEST_F(Behaviours, ClickLocksRefuseASecondTap) {
    // Generic, so that one sequence runs on both lock holders, which need to share no base class.
    const auto check = [](auto& locks) {
        EXPECT_TRUE(locks.CheckSetLock("K"));
        EXPECT_FALSE(locks.CheckSetLock("K"));
        locks.ReleaseLock("K");
        EXPECT_TRUE(locks.CheckSetLock("K"));
    };
    const auto velk = Build("<QZVelk/>")->Get<QZVelk>();
    // Data stored under the same key must not count as a held lock.
    velk->SetQZData("K", 99);
    check(*velk);
    QZSimpleIntLock flags;
    check(flags);
    EXPECT_TRUE(flags.CheckSetLock("") && flags.CheckSetLock(""));
}

TEST_F(Behaviours, ReadTheirSettings) {
    const auto velk = Build(R"(<QZCfgBehaviour behaviour="QZVelk"
        CfgList="speed Float 1.5 | speed Float 2 | title String two words | icon Object Icon"><Object name="Icon"/>
        </QZCfgBehaviour>)")
                          ->Get<QZVelk>();
    // Of two entries with one name the first wins: 1.5, not 2.
    EXPECT_EQ(velk->GetCfg<float>("speed"), 1.5f);
    // A setting declared Float and asked for as int gives nothing; it is not converted.
    EXPECT_FALSE(velk->GetCfg<int>("speed"));
    EXPECT_EQ(velk->GetCfg<std::string>("title"), "two words");
    EXPECT_EQ(velk->GetCfg<Ref<SceneObject>>("icon").value()->Name(), "Icon");
}

TEST_F(Behaviours, DeleteOrHideThemselves) {
    const auto root = Build(R"(<Object><AutoDelete/><AutoDeleteByTime mDelayTime="0.5"/><AutoDeleteByFlag/>
                               <AlwaysHide/></Object>)");
    RunSeconds(0.4f);
    // At 0.4 s `AutoDelete` has gone, but the 0.5 s timer has not run out: three of four are left.
    EXPECT_EQ(root->ChildCount(), 3);
    root->GetInChildren<AutoDeleteByFlag>()->Delete = true;
    // Now 0.6 s in all, past the timer, and the flag is set too, so that just `AlwaysHide`
    // remains.
    RunSeconds(0.2f);
    ASSERT_EQ(root->ChildCount(), 1);
    // No frame runs before the check: the object must be hidden again at once.
    root->Child(0)->SetActive(true);
    EXPECT_FALSE(root->Child(0)->IsActive());
}

TEST_F(Behaviours, AFlagReportsOnlyChangesFromOutside) {
    const auto flag = Build(R"(<FlagNotify FlagValue="3"/>)")->Get<FlagNotify>();
    std::vector<std::pair<int, int>> changes;
    // The handler sets the flag itself. Were that reported as well, (4, 9) would follow (3, 4) in
    // the list.
    flag->ActionFlag = [&](int from, int to, FlagNotify& self) {
        changes.emplace_back(from, to);
        self.FlagValue = 9;
    };
    RunFrames();
    flag->FlagValue = 4;
    // More frames than the one change needs, so that a second report would have time to show up.
    RunFrames(3);
    EXPECT_THAT(changes, testing::ElementsAre(std::pair(3, 4)));
}

TEST_F(Behaviours, APoolByNameReusesWhatWasPutBack) {
    const auto pool = Build("<ObjectPoolByName/>")->Get<ObjectPoolByName>();
    const auto layer = Build(R"(<Object pos="50 50"/>)");
    // Nothing is pooled under the name and there is no maker to call, so the result is empty.
    EXPECT_FALSE(pool->GameCreateGObj("fx/spark", layer, nullptr));
    const auto spark = pool->GameCreateGObj("fx/spark", layer, [] { return SceneObject::Create("new"); });
    EXPECT_EQ(spark->Position(), layer->Position());

    pool->PutTransform(spark);
    // Without a layer the object comes back inactive and stays available: the next call gets the
    // same one with no put between.
    EXPECT_FALSE(pool->GameCreateGObj("fx/spark", nullptr, nullptr)->IsActiveInTree());
    EXPECT_EQ(pool->GameCreateGObj("fx/spark", layer, nullptr), spark);
    EXPECT_TRUE(spark->IsActiveInTree());
    pool->PutTransform(spark);
    pool->DestroyObjByName({"fx/spark"});
    EXPECT_FALSE(pool->GameCreateGObj("fx/spark", layer, nullptr));
}

TEST_F(Behaviours, APoolByTypeHandsEachObjectOutOnce) {
    const auto pool = Build("<UixObjectPool/>")->Get<UixObjectPool>();
    // The maker builds a new object at each call, so getting an earlier one back proves that it
    // was reused.
    const auto take = [&] { return pool->GetCreate<QZVelk>([] { return Build("<QZVelk/>")->Get<QZVelk>(); }); };
    const auto first = take();
    pool->Destroy(first);
    // Put back twice, but stored once; otherwise `second` below would be `first` again.
    pool->Destroy(first);
    EXPECT_EQ(take(), first);
    const auto second = take();
    EXPECT_NE(second, first);

    pool->Destroy(first);
    // Destroyed while it lies in the pool: the next take must pass over it and still give a live
    // object.
    first->Object().DestroyNow();
    EXPECT_TRUE(take());
    pool->Destroy(second);
    pool->ClearAllChild();
    EXPECT_NE(take(), second);
}

TEST_F(Behaviours, ASearchTriesEveryObjectOfTheFirstName) {
    const auto root = Build(R"(<Object><Object name="A"/><Object><Object name="A"><Object name="B"/></Object></Object>
                               </Object>)");
    // The first "A" has no children, so the search must go on to the second one. The empty step
    // between the slashes is skipped.
    EXPECT_EQ(SceneobjUtil::FindSceneobj("/A//B"), root->FindDescendant("B"));
    EXPECT_FALSE(SceneobjExtension::FindSceneobj(root, "A/C"));
    EXPECT_FALSE(SceneobjExtension::FindSceneobj(root, "//"));
}

}  // namespace
}  // namespace QZ::Game
