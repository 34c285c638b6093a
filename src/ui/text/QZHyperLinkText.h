// A text whose links, written <a href=reference>words</a>, are coloured and can be clicked.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/base/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace QZ::Game {

class QZHyperLinkText : public Text, public ClickListener {
public:
    struct HyperlinkInfo {
        // Counted in drawn glyphs; the end is excluded.
        int StartIndex = 0;
        int EndIndex = 0;
        std::string RefValue;
        std::string InnerValue;
        // One for each line that it covers.
        std::vector<Rect> BoxList;
    };

    QZHyperLinkText() { SetHitTarget(true); }

    // The callback receives the reference and the words. The colour may lack its "#".
    void RegisterClickCallback(Handler<const std::string&, const std::string&> callback, std::string_view innerColor);
    const std::vector<HyperlinkInfo>& Links();

    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    void InitHyperlinkInfo();
    void InitHyperlinkBox(Mesh& mesh);
    void DrawUnderLine(Mesh& mesh) const;

    std::vector<HyperlinkInfo> hyperlinkInfoList;
    Handler<const std::string&, const std::string&> clickCallback;
    Color innerTextColor{0, 0, 1, 1};
    bool underline = false;
};

}  // namespace QZ::Game
