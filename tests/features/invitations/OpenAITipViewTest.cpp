#include "features/invitations/OpenAITipView.h"

#include "app/settings/SettingManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/ui/Toggle.h"
#include "tests/support/GameTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

class OpenAITipViewTest : public GameTest {
protected:
    OpenAITipViewTest() {
        StartGame();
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
    EXPECT_FALSE(SettingManager::GetBool(SettingManager::AutoSellNormalSuit)) << "showing stores nothing";

    equip->SetOn(false);
    EXPECT_FALSE(settings.isOpenAutoSellNormalEquip);
    EXPECT_TRUE(settings.isOpenAutoSellNormalSuit);
    EXPECT_EQ(SettingManager::GetInt(SettingManager::AutoSellNormalEquip), 0);
    suit->SetOn(false);
    suit->SetOn(true);
    EXPECT_TRUE(SettingManager::GetBool(SettingManager::AutoSellNormalSuit));

    view->Uix_OnClickNormalAIBtn();
    view->Uix_OnClickLockAIBtn();
    EXPECT_THAT(mLocks, ElementsAre(false, true));
}

}  // namespace
}  // namespace QZ::Game
