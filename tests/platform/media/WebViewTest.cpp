/*
 * Loads local pages into a WebView and checks its pixels, its text and its scrolling. Loading and
 * showing are separate steps: Open waits for the pending work and then runs a frame to deliver the
 * page, while Show fades the view in.
 */
#include "platform/media/WebView.h"

#include "platform/routines/PendingWork.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "tests/support/Eventually.h"
#include "tests/support/PictureTest.h"
#include "tests/support/TempFolder.h"

using namespace platform;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class Web : public PictureTest {
protected:
    Web() {
        // The view is 500 wide in the middle of 600, so it spans 50 to 550: the pixel at 55 lies
        // inside it and the one at 45 outside.
        Screen::SetSize(600, 600);
        mScreen = Show(R"(<Image anchor="stretch" color="#0F0"/><WebView size="500 400" background="#130D08"/>)");
        mView = mScreen->GetInChildren<WebView>();

        std::string page = "<h1>公告 Notice</h1><ul><li>One &amp; <b>two</b><li>三</ul>";
        // Enough paragraphs to make the page taller than the view's 400, so that there is
        // something to scroll.
        for (int i = 0; i < 9; ++i) page += "<p>A paragraph that is long enough to be wrapped.</p>";
        EXPECT_TRUE(WriteTextFile(mFolder / "notice.html", page));
    }

    void Open(const std::string& file) {
        mView->Load("file://" + (mFolder / file).string());
        // A failed ASSERT_TRUE leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(Eventually([] { return !PendingWork::Any(); }));
        RunFrames();
    }

    Ref<Text> Page() const { return mScreen->GetInChildren<Text>(); }

    TempFolder mFolder;
    Ref<SceneObject> mScreen;
    Ref<WebView> mView;
};

TEST_F(Web, ShowsAPageInItsRectangleOnceItIsShown) {
    Open("notice.html");
    // The page is loaded, but the view is not shown yet, so the green behind it is seen.
    EXPECT_THAT(Pixel(55, 300), IsColor("#0F0"));
    mView->Show(0.4f);
    RunSeconds(0.5f);
    EXPECT_THAT(Pixel(55, 300), IsColor("#130D08"));
    EXPECT_THAT(Pixel(45, 300), IsColor("#0F0"));
    EXPECT_THAT(Page()->PlainText(), StartsWith("公告 Notice\n\n• One & two\n"));
    const auto scroll = mScreen->GetInChildren<ScrollView>();
    EXPECT_GT(scroll->Content->Size().y, 400);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);

    // Scrolls to the foot, so the check below proves that a new page starts at its top again.
    scroll->SetNormalizedPosition({0, 0});
    Open("missing.html");
    EXPECT_NEAR(scroll->Content->AnchoredPosition().y, 0, 0.01f);
    EXPECT_THAT(Page()->PlainText(), HasSubstr("Cannot read"));
}

TEST_F(Web, RemovedInMidLoadItLeavesNothingBehind) {
    mView->Load("file://" + (mFolder / "notice.html").string());
    mView->Show(0.4f);
    mView->Remove();
    RunFrames(2);
    EXPECT_FALSE(Page());
    EXPECT_FALSE(PendingWork::Any());
}

}  // namespace
