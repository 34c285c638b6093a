/*
 * Fetches a page over HTTP and shows it as rich text in a scrolled frame. Load puts up a
 * placeholder and starts the transfer; OnUpdate waits for it to finish, then sets either the
 * converted page or the error. The objects on screen are made by the first call that needs Frame,
 * so loading and colouring work before Show.
 */
#include "platform/media/WebView.h"

#include "platform/animation/Tween.h"
#include "platform/device/Http.h"
#include "platform/media/Html.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

constexpr int kFontSize = 36;
constexpr float kMargin = 36;
constexpr float kTimeoutSeconds = 20;
// More would stall the text layout, and is no simple page.
constexpr std::size_t kLongestPage = 256 * 1024;

Color TextColorOn(Color background) {
    // White sums to 3 and gets dark text; a background of 0.2, 0.2, 0.3 sums to 0.7 and gets light
    // text. Its alpha plays no part.
    const bool isDark = background.R + background.G + background.B < 1.5f;
    return isDark ? Color::FromBytes(240, 236, 228) : Color::FromBytes(24, 24, 24);
}

Ref<SceneObject> CreateStretched(std::string name, SceneObject& parent, Vec2 anchorMin = {0, 0}) {
    const auto object = SceneObject::Create(std::move(name), parent);
    object->SetAnchors(anchorMin, {1, 1});
    object->SetPivot({0.5f, 1});
    return object;
}

}  // namespace

REGISTER_COMPONENT(WebView);

// Defined here because destroying mTransfer needs the full HttpTransfer, which the header only
// declares.
WebView::WebView() = default;
WebView::~WebView() = default;

SceneObject& WebView::Frame() {
    if (mFrame) return *mFrame;
    mFrame = CreateStretched("WebFrame", Object());
    mFrame->SetActive(false);
    mFrame->Add<CanvasGroup>();
    mFrame->Add<Image>();
    mFrame->Add<RectMask>();

    // Anchored to the top edge only, so the page takes the frame's width while FitPage sets its
    // height. The pivot at the top makes it grow downwards.
    const auto page = CreateStretched("Page", *mFrame, {0, 1});
    mFrame->Add<ScrollView>()->Content = page;
    const auto text = CreateStretched("Text", *page);
    text->SetOffsets(Vec2(kMargin), Vec2(-kMargin));
    mText = text->Add<Text>();
    mText->SetFontSize(kFontSize);
    mText->SetAlignment(TextAlign::TopLeft);
    // Must come after mFrame and mText are set: it calls Frame again, which then returns at once
    // instead of building a second frame.
    SetBackground(mBackground);
    return *mFrame;
}

void WebView::SetBackground(Color color) {
    mBackground = color;
    Frame().Get<Image>()->SetColor(color);
    mText->SetColor(TextColorOn(color));
}

void WebView::Load(std::string url) {
    mUrl = std::move(url);
    SetPage("…", false);
    mTransfer = std::make_unique<HttpTransfer>(HttpRequest{.Url = mUrl, .TimeoutSeconds = kTimeoutSeconds});
}

void WebView::Stop() { mTransfer.reset(); }

void WebView::Show(float seconds) {
    // An earlier fade would go on changing the alpha that is set below.
    Tween::KillAllOf(Frame());
    Frame().SetActive(true);
    CanvasGroup& group = *Frame().Get<CanvasGroup>();
    group.SetAlpha(seconds > 0 ? 0 : 1);
    if (seconds > 0) Tween::Fade(group, 1, seconds);
}

void WebView::Hide() { Frame().SetActive(false); }

void WebView::OnUpdate() {
    if (mTransfer && mTransfer->IsDone()) {
        // Taken out first, so that IsLoading is already false when the page changes, while the
        // response lives until the block ends.
        const auto transfer = std::move(mTransfer);
        const HttpResponse& response = transfer->Response();
        if (response.Succeeded()) {
            // The cut may fall inside a tag or a character. The reader skips an unclosed tag to
            // the end, and ValidUtf8 sees the result.
            SetPage(HtmlToRichText(AsText(response.Body).substr(0, kLongestPage), kFontSize), true);
        } else {
            // Shown as plain text, so that nothing in the address or the error is read as a tag.
            SetPage(mUrl + "\n\n" + response.Error, false);
        }
    }
    // Repeated at each update, as a new width reflows the text and changes its height.
    if (mFrame) FitPage();
}

void WebView::OnDestroy() {
    Stop();
    if (mFrame) mFrame->DestroyNow();
}

void WebView::SetPage(std::string text, bool isRichText) {
    Frame().Get<ScrollView>()->ScrollToStart();
    mText->SetRichText(isRichText);
    mText->SetText(std::move(text));
}

void WebView::FitPage() { mText->Object().Parent()->SetHeight(mText->PreferredHeight() + 2 * kMargin); }

void WebView::Declare(Fields& fields) {
    Component::Declare(fields);
    fields.Add("background", mBackground);
}

}  // namespace platform
