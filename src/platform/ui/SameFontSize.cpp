/*
 * Gathers the shown best-fit texts in each late update and sums up their contents and sizes in one
 * string. When that string changes, the texts get their own sizes back, are laid out again, and
 * all take the smallest size found.
 */
#include "platform/ui/SameFontSize.h"

#include <algorithm>
#include <climits>

#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

bool IsInside(const SceneObject& object, const SceneObject& group, const std::string& name) {
    if (name.empty()) return true;
    for (Ref<SceneObject> at = object.Parent(); at && at.Get() != &group; at = at->Parent()) {
        if (at->Name() == name) return true;
    }
    return false;
}

}  // namespace

void SameFontSize::Declare(Fields& fields) {
    Component::Declare(fields);
    fields.Add("inside", Inside);
}

void SameFontSize::OnLateUpdate() {
    std::vector<Ref<Text>> texts;
    std::string seen;
    for (const auto& text : Object().GetAllInChildren<Text>(Hidden::Skip)) {
        if (!text->IsBestFit() || !IsInside(text->Object(), Object(), Inside)) continue;
        texts.push_back(text);
        const Vec2 size = text->Object().Size();
        seen += text->GetText() + '\x1f' + std::to_string(size.x) + 'x' + std::to_string(size.y) + '\x1e';
    }
    // Font sizes are not part of the string, so the sizes set below do not start another round.
    if (seen == mSeen) return;
    mSeen = std::move(seen);

    std::erase_if(mOwnSizes, [](const auto& own) { return !own.first; });
    int smallest = INT_MAX;
    for (const auto& text : texts) {
        auto own = std::ranges::find(mOwnSizes, text, &std::pair<Ref<Text>, int>::first);
        // The own size is noted before the common one overwrites it. Without it a group once
        // shrunk from 30 to 22 could not grow back when its long label goes.
        if (own == mOwnSizes.end()) own = mOwnSizes.insert(mOwnSizes.end(), {text, text->FontSize()});
        text->SetFontSize(own->second);
        smallest = std::min(smallest, text->Layout().FontSize);
    }
    for (const auto& text : texts) text->SetFontSize(smallest);
    mSize = texts.empty() ? 0 : smallest;
}

REGISTER_COMPONENT(SameFontSize);

}  // namespace platform
