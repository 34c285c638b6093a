/*
 * Switches languages by tapping in the open view, with a server process behind it, and checks the
 * texts and files that result. The fixture names the server's port before it starts the game, and
 * Choose waits until a switch has ended, so that a test can look at once.
 */
#include "app/language/TranslateManager.h"
#include "platform/packing/Zip.h"
#include "server/process/ServerProcess.h"
#include "shell/LanguageSwitchManager.h"
#include "shell/startup/PackagedServer.h"
#include "tests/support/GameTest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

class LanguageSwitch : public GameTest {
protected:
    LanguageSwitch() {
        PackagedServer::UseCenter(fmt::format("127.0.0.1:{}", mServer.Port()));
        StartGame();
        API().ViewMgr->Open(ViewList::SwitchLanView);
        RunSeconds(0.5f);
    }

    static bool IsSwitching() { return LanguageSwitchManager::Ins().IsSwitching(); }
    void Choose(std::string_view button) {
        Tap(button);
        ASSERT_TRUE(RunUntil([] { return !IsSwitching(); }, 30));
        RunSeconds(0.3f);
    }
    void PublishEnglish(ByteView pack) { ASSERT_TRUE(WriteFile(mServerData / "files/lan/lan_en.zip", pack)); }

    // Declared before the server, which runs in this folder and so has to be gone before it is
    // removed.
    TempFolder mServerData;
    Server::ServerProcess mServer{mServerData.Path()};
};

TEST_F(LanguageSwitch, RetranslatesWhatIsOpenButNotTheNamesOfTheLanguages) {
    Choose("English");
    for (const char* text : {"Current language: English", "Language changed", "简体中文", "繁體中文"}) Expect(text);
    EXPECT_THAT(API().TranslateMgr->GetTabDesByPartSkey("魔能规则"), testing::HasSubstr("energy"));
    // Tapping the language already in use starts no switch.
    Tap("English");
    EXPECT_FALSE(IsSwitching());

    Choose("Traditional");
    for (const char* text : {"切換語言", "當前語言：繁體中文", "简体中文"}) Expect(text);
    Choose("Simplified");
    Expect("切换语言");
}

TEST_F(LanguageSwitch, TakesTheServersNewerPackUnlessItIsDamaged) {
    // The word "Tongues" marks this pack, so seeing it shows that the server's file was used.
    PublishEnglish(MakeZip({{"lan.csv", ToBytes("header\n切换语言,Tongues,,,:E\n")}, {"tabletranslate.txt", {}}}));
    Choose("English");
    Expect("Tongues");

    // Goes back first, because choosing English twice running would fetch nothing.
    Choose("Simplified");
    PublishEnglish(ToBytes("not an archive"));
    Choose("English");
    // The damaged pack changes neither the texts shown nor the earlier pack on disk.
    Expect("切换语言");
    EXPECT_THAT(ReadTextFile(Lan::LanFilePath()).value(), testing::HasSubstr("Tongues"));
}

TEST_F(LanguageSwitch, WithoutAServerEndsAndLeavesTheChoiceForTheNextStart) {
    mServer.Kill();
    Choose("English");
    // It took longer than the waiting view's six seconds, which then gave up for the login screen.
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::LoginView));
    EXPECT_EQ(Lan::GetCurUseLanguage(), Language::English);
}

}  // namespace
}  // namespace QZ::Game
