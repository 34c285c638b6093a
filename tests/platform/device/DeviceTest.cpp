/*
 * Checks what is kept and reached outside the scene: preferences, secrets, the device identifier,
 * web addresses and the host's calls. Each test works in a storage folder inside its own temporary
 * folder, and switching folders stands for a restart. One test forks a process and kills it while
 * it writes. The host test posts messages from a handler and needs frames to run before they
 * arrive.
 */
#include "platform/device/Device.h"

#include <csignal>
#include <thread>

#include <sys/wait.h>

#include "platform/device/Credentials.h"
#include "platform/device/HostBridge.h"
#include "platform/device/Preferences.h"
#include "platform/device/Storage.h"
#include "platform/scene/Fields.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Eventually.h"
#include "tests/support/StageTest.h"
#include "tests/support/TempFolder.h"

using namespace platform;
using namespace testing;

namespace {

class OnDevice : public StageTest {
protected:
    OnDevice() { SetStorageFolder(mStorage); }

    // Makes the preferences come from their file again.
    void Restart() {
        SetStorageFolder(mFolder / "other");
        // Shows that the values in memory were really dropped with the folder, so what is read
        // next comes from the file.
        EXPECT_FALSE(Preferences::HasKey("count"));
        SetStorageFolder(mStorage);
    }

    TempFolder mFolder;
    // Built from mFolder, which must therefore be declared before it.
    Path mStorage = mFolder / "storage";
    CapturedLog mLog;
};

TEST_F(OnDevice, PreferencesKeepTheirValuesAndTypes) {
    // Holds a line break, an equals sign and a tab, which a file of plain key=value lines could
    // not keep unescaped.
    const std::string text = "一\n=two\t";
    Preferences::SetInt("count", 0);
    Preferences::SetFloat("volume", 0.42f);
    Preferences::SetString("名字", text);
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    Restart();

    // The default of 7 tells a stored zero from a missing key. Below, the same default shows that
    // a float is not read as an integer.
    EXPECT_EQ(Preferences::GetInt("count", 7), 0);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.42f);
    EXPECT_EQ(Preferences::GetString("名字"), text);
    EXPECT_EQ(Preferences::GetInt("volume", 7), 7);
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST_F(OnDevice, PreferencesSurviveAKillInMidWrite) {
    const std::string large(200'000, 'x');
    // The child never leaves its loop and ends only by the kill, so it does not run the rest of
    // the test.
    const pid_t writer = fork();
    if (writer == 0) {
        Preferences::SetString("large", large);
        for (int count = 1;; ++count) Preferences::SetInt("count", count);
    }
    // A count above 5 proves that the child has saved several times, with the parent reading in
    // between.
    EXPECT_TRUE(Eventually([&] {
        Restart();
        return Preferences::GetInt("count") > 5;
    }));
    kill(writer, SIGKILL);
    // Once the child is reaped nothing writes any more, and the last read sees the final state.
    waitpid(writer, nullptr, 0);

    Restart();
    // Compared inside EXPECT_TRUE, so a failure does not print 200,000 letters.
    EXPECT_TRUE(Preferences::GetString("large") == large);
    EXPECT_EQ(mLog.Text(), "");
}

TEST_F(OnDevice, DamagedPreferencesAreSetAside) {
    ASSERT_TRUE(WriteTextFile(mStorage / "preferences", "rubbish"));
    Preferences::SetInt("count", 3);
    Restart();
    EXPECT_EQ(Preferences::GetInt("count"), 3);
    EXPECT_EQ(ReadTextFile(mStorage / "preferences.damaged"), "rubbish");
}

TEST_F(OnDevice, SecretsAndTheIdentifierBelongToOneStorageFolder) {
    Credentials::Set("password", "secret");
    EXPECT_EQ(Credentials::Get("password"), "secret");
    // The secret can be read back although the storage folder holds no file, so it is kept
    // elsewhere.
    EXPECT_TRUE(std::filesystem::is_empty(mStorage));
    const std::string identifier = Device::UniqueIdentifier();
    EXPECT_EQ(Device::UniqueIdentifier(), identifier);

    SetStorageFolder(mFolder / "other");
    EXPECT_EQ(Credentials::Get("password"), "");
    EXPECT_NE(Device::UniqueIdentifier(), identifier);
}

TEST_F(OnDevice, OnlyWebAddressesAreOpened) {
    ASSERT_FALSE(Device::HasDesktop());
    EXPECT_TRUE(Device::OpenUrl("HTTPS://example.org/公告?a=1&b=2"));
    for (const char* url : {"", "http", "http://", "http:///etc", "file:///etc/passwd", "javascript:a//http://b",
                            "--help http://a", "http://a b", "http://a\n"}) {
        EXPECT_FALSE(Device::OpenUrl(url)) << url;
    }
}

struct HostListener : Component {
    void OnAnswer(const std::string& answer) { Answers.push_back(answer); }
    void Declare(Fields& fields) override { HANDLERS(OnAnswer); }

    std::vector<std::string> Answers;
};

TEST_F(OnDevice, TheHostAnswersByNameInTheNextFrame) {
    const auto listener = SceneObject::Create("Listener")->Add<HostListener>();
    HostBridge::Offer("Login", [](const HostBridge::Arguments& arguments) {
        // Posts from another thread. The join keeps the captured arguments alive long enough, and
        // puts the post before Call returns, so the empty list below proves that delivery waits
        // for a frame.
        std::jthread([&] { HostBridge::Post("Listener", "OnAnswer", "0|" + arguments.at(0)); }).join();
        HostBridge::Post("Nobody", "OnAnswer", "a token");
        return "started";
    });

    EXPECT_EQ(HostBridge::Call("Login", {"2"}), "started");
    EXPECT_THAT(listener->Answers, IsEmpty());
    RunFrames(2);
    EXPECT_THAT(listener->Answers, ElementsAre("0|2"));
    // The log names the object that was not found but must not reveal the message, which may hold
    // a login token.
    EXPECT_THAT(mLog.Text(), AllOf(HasSubstr("Nobody"), Not(HasSubstr("token"))));
    EXPECT_THROW(HostBridge::Call("Unknown"), std::runtime_error);
}

}  // namespace
