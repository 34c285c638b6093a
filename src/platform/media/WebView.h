// Shows a simple page (see Html.h) in its object's rectangle, to be scrolled. The text flows to the rectangle's width,
// so there is nothing to zoom, and every load asks the server afresh.
#pragma once

#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class HttpTransfer;
class Text;

class WebView : public Component {
public:
    WebView();
    ~WebView() override;

    // The text is light or dark to suit it.
    void SetBackground(Color color);

    // Replaces the page. One that cannot be fetched shows its address and the reason.
    void Load(std::string url);
    // Abandons the load under way.
    void Stop();
    bool IsLoading() const { return mTransfer != nullptr; }
    const std::string& Url() const { return mUrl; }

    // It starts hidden. With a time, it fades in.
    void Show(float seconds = 0);
    void Hide();

    void Declare(Fields& fields) override;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    SceneObject& Frame();
    void SetPage(std::string text, bool isRichText);
    void FitPage();

    Color mBackground = kWhite;
    std::string mUrl;
    std::unique_ptr<HttpTransfer> mTransfer;
    Ref<SceneObject> mFrame;
    Ref<Text> mText;
};

}  // namespace platform
