// The battle pet's tip over a role's pet bag: the level bar runs only for a push that shows a higher level, the wash
// follows its highlight and forgets a wash whose pet is gone, the screen's buttons and background come back at each
// opening and after a refused dismissal, and the cost rows are made once.
#include "features/companions/PetItemTipsView.h"

#include <gmock/gmock.h>

#include "features/companions/PetItemTipsPanels.h"
#include "foundation/util/StringEx.h"
#include "platform/ui/Image.h"
#include "protocol/Pets.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using Server::Fail;
using Server::Ok;

// One innate skill, 狐火; the other two were rolled.
constexpr char kFox[] = "战宠_灯狐_w7yh4";

std::shared_ptr<PetItem> Fox(int level) {
    auto pet = std::make_shared<PetItem>();
    pet->PetID = ToInt(kFox);
    pet->Quality = 3;
    pet->Level = level;
    pet->Spiritual = 30;
    pet->SkillList = {ToInt("战宠技能_狐火"), ToInt("战宠技能_霜羽"), ToInt("战宠技能_夜哨")};
    return pet;
}

class PetItemTipsViewTest : public PlayerTest {
protected:
    explicit PetItemTipsViewTest(Language language = Language::Chinese) : PlayerTest(language) {
        User().Level = 60;
        User().UserPetBag.AddItemToBag(Fox(9));
        RunSeconds(3);
    }

    Ref<PetItemTipsView> Open(int pos = 0) {
        const auto pet = User().UserPetBag.GetByPos(pos);
        API().ViewMgr->Open(ViewList::PetItemTipsView,
                            ViewParams::NotCloseOher(PetItemTipsViewParams{
                                .BKind = EquipBagKind::Bag, .PosInBag = pos, .PetItem = pet ? *pet : PetItem{}}));
        RunSeconds(1);
        return API().ViewMgr->TryGetView<PetItemTipsView>(ViewList::PetItemTipsView);
    }

    // The bag as the server pushes it, with the pet at position 0 changed.
    void PushBag(const std::function<void(PetItem&)>& change) {
        UserPetBag bag = User().UserPetBag;
        auto pet = std::make_shared<PetItem>(*bag.GetByPos(0));
        change(*pet);
        bag.SetByPos(0, pet);
        Push("OnUserBag", {{"PBag", bag}});
        RunSeconds(0.1f);
    }
};

TEST_F(PetItemTipsViewTest, TheLevelBarRunsOnlyForAPushWithAHigherLevelAndEndsWithoutItsEffect) {
    const auto view = Open();
    ASSERT_TRUE(view);
    PetItemTipsViewLvUpPanel& page = *view->LvUpPanel;
    const auto fill = [&page] { return page.ImgSliderFill->FillAmount(); };
    const float rest = fill();

    // A press that the server refuses, and a push that gains nothing, leave the bar at rest.
    Script<Calls::OnLevelUpPet>(Fail(10021));
    page.Uix_OnClickLvUpBtn();
    RunSeconds(1);
    ASSERT_TRUE(LastRequest<Calls::OnLevelUpPet>());
    EXPECT_EQ(*LastRequest<Calls::OnLevelUpPet>()->Level, 10);
    PushBag([](PetItem& pet) { pet.UpSpiritualCount = 1; });
    RunSeconds(1);
    EXPECT_FALSE(page.IsAnimating());
    EXPECT_FLOAT_EQ(fill(), rest);

    // Two levels gained: the bar runs twice, and its effect may be gone before it ends.
    PushBag([](PetItem& pet) { pet.Level = 11; });
    EXPECT_EQ(page.StepsToAnimate(), 2);
    ASSERT_GT(page.EffectRoot->Children().size(), 0u);
    RunSeconds(0.2f);
    EXPECT_TRUE(page.IsAnimating());
    page.EffectRoot->DestroyChildren();
    RunSeconds(4);
    EXPECT_FALSE(page.IsAnimating());
    EXPECT_EQ(page.StepsToAnimate(), 0);
}

TEST_F(PetItemTipsViewTest, TheWashSendsTheHighlightedSkillAndForgetsAWashWhosePetIsGone) {
    const auto view = Open();
    ASSERT_TRUE(view);
    PetItemTipViewClearSkillPanel& page = *view->ClearSkillPanel;
    // The opening highlights the first place, and a wash sends it.
    EXPECT_EQ(page.SkillPos(), 0);
    Script<Calls::OnRandomPetSkill>(Ok());
    page.Uix_ClearSkillBtn();
    RunSeconds(0.5f);
    EXPECT_EQ(*LastRequest<Calls::OnRandomPetSkill>()->SPos, 0);

    // The reveal flips the rolled skills and moves the highlight off the innate one: the next wash sends that place.
    PushBag([](PetItem& pet) { pet.SkillList[1] = ToInt("战宠技能_龙息"); });
    RunSeconds(1);
    EXPECT_FALSE(page.IsWaitingForWash());
    EXPECT_EQ(page.Highlight(), PetItemTipViewClearSkillPanel::HighLightingState::Skill2);
    EXPECT_EQ(page.SkillPos(), 1);
    EXPECT_EQ(page.Skills().Skill1->SkillID, ToInt("战宠技能_狐火"));
    EXPECT_EQ(page.Skills().Skill2->SkillID, ToInt("战宠技能_龙息"));
    page.Uix_ClearSkillBtn();
    RunSeconds(0.5f);
    EXPECT_EQ(*LastRequest<Calls::OnRandomPetSkill>()->SPos, 1);

    // A refused wash waits for nothing: the next push (a level gained elsewhere) flips no cell.
    Script<Calls::OnRandomPetSkill>(Fail(10021));
    page.Uix_ClearSkillBtn();
    RunSeconds(0.5f);
    EXPECT_FALSE(page.IsWaitingForWash());
    EXPECT_THAT(TakeMessages(), testing::Contains("材料不足"));
    PushBag([](PetItem& pet) { ++pet.Level; });
    RunSeconds(0.1f);
    EXPECT_EQ(page.Skills().Skill2->Object().LocalScale().x, 1.0f);
    EXPECT_EQ(page.Skills().Skill2->SkillID, ToInt("战宠技能_龙息"));

    // An accepted wash whose push finds no pet at its place (dismissed meanwhile) is forgotten.
    Script<Calls::OnRandomPetSkill>(Ok());
    page.Uix_ClearSkillBtn();
    RunSeconds(0.5f);
    EXPECT_TRUE(page.IsWaitingForWash());
    UserPetBag empty = User().UserPetBag;
    empty.SetByPos(0, nullptr);
    Push("OnUserBag", {{"PBag", empty}});
    RunSeconds(0.5f);
    EXPECT_FALSE(page.IsWaitingForWash());
}

struct LockedTexts {
    Language Lang;
    std::string LevelUp, Spirit, Wash, Spiritual, Level, MaxLevel;
};

class PetItemTipsLockedTest : public PetItemTipsViewTest, public testing::WithParamInterface<LockedTexts> {
protected:
    PetItemTipsLockedTest() : PetItemTipsViewTest(GetParam().Lang) { User().Level = 3; }
};

// Below every unlock level (4, 16 and 20 in the parameter table) each page names its own level in the shared texts.
TEST_P(PetItemTipsLockedTest, EachPageNamesTheLevelThatUnlocksIt) {
    const auto view = Open();
    ASSERT_TRUE(view);
    const LockedTexts& want = GetParam();
    EXPECT_EQ(view->LvUpPanel->TextTip->GetText(), want.LevelUp);
    EXPECT_FALSE(view->LvUpPanel->ObjLvUpBtn->IsActive());
    EXPECT_EQ(view->SpiritPanel->TextTip->GetText(), want.Spirit);
    EXPECT_EQ(view->ClearSkillPanel->TextTip->GetText(), want.Wash);
    EXPECT_EQ(view->TipsPanel->TextSpiritual->GetText(), want.Spiritual);
    EXPECT_EQ(view->LvUpPanel->TextLv->GetText(), want.Level);
    EXPECT_EQ(view->LvUpPanel->TextMaxLv->GetText(), want.MaxLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PetItemTipsLockedTest,
    testing::Values(LockedTexts{Language::Chinese, "角色达到4级后解锁升级", "角色达到16级后解锁提灵",
                                "角色达到20级后解锁洗技", "灵性：30(最大 60)", "9级", "200级<size=25>(最大)</size>"},
                    LockedTexts{Language::English, "Levelling up unlocks at level 4",
                                "Spirit raising opens at hero level 16", "Skill washing opens at hero level 20",
                                "Spirit: 30 (max 60)", "Lv.9", "Lv.200<size=25> (max)</size>"}));

TEST_F(PetItemTipsViewTest, ButtonsAndBackgroundWorkAtEveryOpeningAndAfterARefusedDismissal) {
    auto view = Open();
    ASSERT_TRUE(view);
    const auto costCells = [&view] {
        return std::tuple(view->LvUpPanel->LvUpMaterialRoot->Children().size(),
                          view->SpiritPanel->SpiritMaterialRoot->Children().size(),
                          view->ClearSkillPanel->ClearSkillMaterialRoot->Children().size());
    };
    const auto cells = costCells();
    EXPECT_EQ(std::get<0>(cells), std::size_t{PetCostRow::kCells});

    Script<Calls::TryDismissPetBagItem>(Fail(10011));
    view->Uix_OnClickDissmiss();
    ASSERT_TRUE(view->SummitPanel->Object().IsActive());
    view->SummitPanel->Uix_OnClickConfirmBtn();
    EXPECT_FALSE(view->sellClick);
    EXPECT_FALSE(view->TipsPanel->sellClick);
    RunSeconds(1);
    ASSERT_TRUE(LastRequest<Calls::TryDismissPetBagItem>());
    EXPECT_EQ(*LastRequest<Calls::TryDismissPetBagItem>()->BKind, "PIbag");
    // Refused: still open, its buttons alive again, the dismissal offered anew.
    ASSERT_TRUE(API().ViewMgr->IsViewOpen(ViewList::PetItemTipsView));
    EXPECT_TRUE(view->sellClick);
    EXPECT_TRUE(view->TipsPanel->sellClick);
    EXPECT_FALSE(view->SummitPanel->Object().IsActive());
    view->Uix_OnClickDissmiss();
    EXPECT_TRUE(view->SummitPanel->Object().IsActive());
    EXPECT_TRUE(view->SummitPanel->clickBg->IsActive());
    view->SummitPanel->Uix_OnClickCancleBtn();

    // The screen is kept; the next opening starts with everything on, and no new cost cells.
    view->sellClick = view->TipsPanel->sellClick = false;
    view->bg->SetActive(false);
    API().ViewMgr->Close(ViewList::PetItemTipsView, ViewParams::NotCloseOher());
    RunSeconds(1);
    view = Open();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->sellClick);
    EXPECT_TRUE(view->TipsPanel->sellClick);
    EXPECT_TRUE(view->bg->IsActive());
    EXPECT_EQ(costCells(), cells);
}

}  // namespace
}  // namespace QZ::Game
