/*
 * Opens the automatic-fight options through the view manager in a started game and checks both
 * directions of the link between its controls and SettingManager. Settings are prepared before the
 * view opens, since the controls take their first state from them; afterwards the test works the
 * toggles and reads the settings back. What the two AI buttons do is seen through a notification
 * handler that the fixture registers and that gathers the values sent.
 */
#include "features/invitations/OpenAITipView.h"

#include "app/settings/SettingManager.h"
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Toggle.h"
#include "tests/support/GameTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/AutoFightSetButton.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

class OpenAITipViewTest : public GameTest {
protected:
    OpenAITipViewTest() {
        StartGame();
        // A notification that carries no bool is recorded as false, so a false in mLocks does not
        // by itself prove that a value was sent.
        API().NotifyMgr->Reg(NotifyKeys::OnMainViewClickAIBtn, [this](const NotifyParams& params) {
            mLocks.push_back(params.GetData<bool>().value_or(false));
        });
    }
    Ref<OpenAITipView> Open() {
        API().ViewMgr->Open(ViewList::OpenAITipView, ViewParams::NotCloseOher());
        RunFrames();
        return API().ViewMgr->TryGetView<OpenAITipView>(ViewList::OpenAITipView);
    }

    std::vector<bool> mLocks;
};

TEST_F(OpenAITipViewTest, TheSwitchesMirrorTheSettingsAndStoreOnlyWhatChanges) {
    SettingManager& settings = *API().SetMgr;
    settings.SetAutoSellNormalSuit(true);
    settings.SetAutoSellNormalEquip(true);
    const auto view = Open();
    const auto suit = Named<Toggle>("SuitSwitch");
    const auto equip = Named<Toggle>("EquipSwitch");
    EXPECT_TRUE(suit->IsOn());
    EXPECT_TRUE(equip->IsOn());
    // The setters above changed the flags in memory alone; the stored value read here stays false
    // until a switch is worked.
    EXPECT_FALSE(SettingManager::GetBool(SettingManager::AutoSellNormalSuit)) << "showing stores nothing";

    equip->SetOn(false);
    EXPECT_FALSE(settings.isOpenAutoSellNormalEquip);
    EXPECT_TRUE(settings.isOpenAutoSellNormalSuit);
    EXPECT_EQ(SettingManager::GetInt(SettingManager::AutoSellNormalEquip), 0);
    // The suit switch already stands on, so it goes off first to make its return to on a change
    // that gets stored.
    suit->SetOn(false);
    suit->SetOn(true);
    EXPECT_TRUE(SettingManager::GetBool(SettingManager::AutoSellNormalSuit));

    view->Uix_OnClickNormalAIBtn();
    view->Uix_OnClickLockAIBtn();
    EXPECT_THAT(mLocks, ElementsAre(false, true));
}

TEST_F(OpenAITipViewTest, EachEventTagHasAToggleThatTakesItInOrOutOfTheAutomaticFight) {
    SettingManager& settings = *API().SetMgr;
    const std::vector<std::string> tags = GameEventManager::AutoFightTags();
    ASSERT_GE(tags.size(), 2u);
    settings.AutoFightFlag.InitAllByString(tags[0]);
    // Looks the children up afresh at each call and leaves out the inactive ones, so the result
    // can be compared with the tags one to one.
    const auto toggles = [&] {
        std::vector<Ref<AutoFightSetButton>> shown;
        for (const auto& child : platform::Stage::Root().FindDescendant("Flags")->Children()) {
            if (child->IsActive()) shown.push_back(child->Get<AutoFightSetButton>());
        }
        return shown;
    };
    auto view = Open();
    auto shown = toggles();
    ASSERT_EQ(shown.size(), tags.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(shown[i]->Flag, tags[i]);
        EXPECT_EQ(shown[i]->Object().GetInChildren<Toggle>()->IsOn(), i == 0) << tags[i];
    }

    // Worked in both directions, so that the flag set ends with the second tag in place of the
    // first.
    shown[0]->Object().GetInChildren<Toggle>()->SetOn(false);
    shown[1]->Object().GetInChildren<Toggle>()->SetOn(true);
    EXPECT_FALSE(settings.AutoFightFlag.Has(tags[0]));
    EXPECT_TRUE(settings.AutoFightFlag.Has(tags[1]));

    // Shown again, the toggles are the same ones and follow the settings.
    API().ViewMgr->Close(ViewList::OpenAITipView);
    RunFrames();
    view = Open();
    EXPECT_EQ(toggles().size(), tags.size());
    EXPECT_TRUE(toggles()[1]->Object().GetInChildren<Toggle>()->IsOn());
}

}  // namespace
}  // namespace QZ::Game
