/*
 * Plays a short film over a green image and reads pixels to see which frame shows, how it fits and
 * when it goes. The film and its pictures come from the test content, so the constructor adds that
 * and sets the resolver before it builds the screen.
 */
#include "platform/media/VideoPlayer.h"

#include "platform/assets/DocumentKinds.h"
#include "platform/routines/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/support/PictureTest.h"
#include "tests/support/TestContent.h"

using namespace platform;

namespace {

class Video : public PictureTest {
protected:
    Video() {
        AddTestContent();
        SetAssetResolver(Resources::TryFindAny);
        mScreen = Show(R"(
            <Image anchor="stretch" color="#0F0" sortingOrder="30000"/>
            <VideoPlayer clip="@samples/Film"/>)");
        mPlayer = mScreen->GetInChildren<VideoPlayer>();
    }

    Ref<SceneObject> mScreen;
    Ref<VideoPlayer> mPlayer;
};

TEST_F(Video, CoversTheScreenFadesBetweenFramesAndGoesAtItsEnd) {
    EXPECT_EQ(mPlayer->Clip()->Length(), 3);
    // The film still moves on below, so its clock does not follow the game's time scale.
    Time::SetScale(0);
    mPlayer->Play();
    EXPECT_THAT(Pixel(2, 50), IsColor("#F00"));
    EXPECT_THAT(Pixel(50, 90), IsColor("#000"));
    // The film covers the image but lets touches through to it.
    EXPECT_EQ(HitTest({50, 50}).Get(), mScreen->GetInChildren<Image>().Get());

    mPlayer->SetFit(VideoFit::Height);
    RunSeconds(1.5f);
    // Red and blue in equal parts, halfway through a fade.
    EXPECT_THAT(Pixel(50, 90), IsColor("#800080"));
    // 1.5 + 1.6 = 3.1 s, just past the film's length of 3.
    RunSeconds(1.6f);
    EXPECT_FALSE(mPlayer->IsPlaying());
    EXPECT_THAT(Pixel(50, 50), IsColor("#0F0"));
}

TEST_F(Video, GoesWithItsPlayer) {
    mPlayer->Play();
    // A second Play must not leave a picture behind that the removal misses.
    mPlayer->Play();
    mPlayer->Remove();
    EXPECT_THAT(Pixel(50, 50), IsColor("#0F0"));
}

TEST_F(Video, ABadClipIsRefused) {
    for (const char* xml : {"<Video/>", R"(<Video><Frame picture="none" seconds="1"/></Video>)",
                            R"(<Video><Frame picture="@samples/red_still" seconds="0"/></Video>)"}) {
        EXPECT_THROW(MakeDocumentAsset(xml, "film.xml"), MarkupError) << xml;
    }
}

}  // namespace
