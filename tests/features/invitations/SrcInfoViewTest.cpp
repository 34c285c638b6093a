/*
 * Runs the invitation-code screen against a local server and checks its texts, its buttons and the
 * requests it sends. Each opening scripts the state that the screen will fetch, then lets half a
 * second pass for the reply. Presses are made by calling the panel's handlers directly, and
 * refusals are read from the messages they leave. Binding has a handler of its own in the fixture,
 * which counts the calls and refuses them, so that repeated presses can be told from repeated
 * requests.
 */
#include "features/invitations/SrcInfoView.h"

#include "platform/scene/Stage.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "protocol/Shops.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;

class SrcInfoViewTest : public PlayerTest {
protected:
    SrcInfoViewTest() {
        mServer.With([this](Server::LocalServer& server) {
            Server::OnCell<Calls::OnBindSrc>(server, [this](const Calls::OnBindSrc&, Server::Call&) {
                ++mBinds;
                return Fail(10015);
            });
            return 0;
        });
    }

    void Open(const SrcStateDB& state) {
        Script<Calls::OnGetSrc>(Ok(Calls::OnGetSrc::Reply{.SSDB = state, .BindSrc = ""}));
        API().ViewMgr->Open(ViewList::SrcInfoView, ViewParams::NotCloseOher());
        RunSeconds(0.5f);
    }
    static Ref<SrcInfoViewMainPanel> Panel() { return Named<SrcInfoViewMainPanel>("MainPanel"); }
    // A text of the code page, its markup and all.
    static bool Shows(std::string_view part) {
        for (const auto& text : Panel()->Object().GetAllInChildren<Text>()) {
            if (Contains(text->GetText(), part)) return true;
        }
        return false;
    }
    int Binds() {
        // The counter is raised while the server handles a call, so it is read through With and
        // not straight from the test.
        return mServer.With([this](Server::LocalServer&) { return mBinds; });
    }

private:
    int mBinds = 0;  // of the server's thread
};

TEST_F(SrcInfoViewTest, APlayerWithoutACodeIsOfferedOneAndSeesHisShareCountInRed) {
    Open({});
    EXPECT_TRUE(platform::Stage::Root().FindDescendant("GetCode")->IsActiveInTree());
    EXPECT_TRUE(Sees("我的“邀请码”："));
    EXPECT_TRUE(Shows("(<color=red>0</color>/2)"));

    // One level short of the 50 required for a code; the second press is refused for the missing
    // activations.
    User().Level = 49;
    Panel()->Uix_GetMySrc();
    Panel()->Uix_GetInviteAward();
    EXPECT_THAT(TakeMessages(), ElementsAre("等级不足50", "条件未达成，重登录可刷新最新状态"));
}

TEST_F(SrcInfoViewTest, TheShareGiftIsClaimedOnceTwoPlayersHaveActivatedTheCode) {
    Open({.Src = "EMBER123", .UseCount = 2});
    EXPECT_FALSE(platform::Stage::Root().FindDescendant("GetCode")->IsActiveInTree());
    EXPECT_TRUE(Sees("我的“邀请码”：EMBER123"));
    EXPECT_TRUE(Shows("(2/2)"));
    const auto claim = Named<Button>("Claim");
    EXPECT_TRUE(claim->IsInteractable());

    // The claim's own reply brings the new state, and the panel turns to claimed from it without
    // being opened again.
    const SrcStateDB claimed{.Src = "EMBER123", .UseCount = 2, .AwardCount = 2};
    Script<Calls::OnGetSrcShareAward>(Ok(Calls::OnGetSrcShareAward::Reply{.SSDB = claimed}));
    Panel()->Uix_GetInviteAward();
    RunSeconds(0.5f);
    EXPECT_EQ(LastRequest<Calls::OnGetSrcShareAward>()->ACount, 2);
    EXPECT_TRUE(Sees("已领取"));
    EXPECT_FALSE(claim->IsInteractable());
}

TEST_F(SrcInfoViewTest, ABindIsSentOnceWhileItIsUnderWayAndGatedByLevel) {
    Open({});
    User().Level = 9;
    Panel()->Uix_BindSrc();
    EXPECT_THAT(TakeMessages(), ElementsAre("10级解锁"));

    User().Level = 30;
    Panel()->Uix_BindSrc();
    EXPECT_THAT(TakeMessages(), ElementsAre("无效的礼包码"));
    Named<InputField>("Code")->SetText("FRIEND01");
    Panel()->Uix_BindSrc();
    // Pressed again before any frame has run, so the first request is still unanswered and this
    // press must send nothing.
    Panel()->Uix_BindSrc();
    RunSeconds(0.5f);
    EXPECT_EQ(Binds(), 1);
    EXPECT_THAT(TakeMessages(), ElementsAre("邀请码无效或已失效"));
    // A refused bind must release the lock as well, or the player could not try another code; the
    // next press brings the count to 2.
    EXPECT_TRUE(Panel()->couldSend);
    Panel()->Uix_BindSrc();
    RunSeconds(0.5f);
    EXPECT_EQ(Binds(), 2);
}

}  // namespace
}  // namespace QZ::Game
