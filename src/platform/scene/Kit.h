// The colours, styles and composite controls that all templates share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Strings.h"
#include "platform/scene/Markup.h"

namespace platform {

class Kit {
public:
    static Kit& Shared();
    // What fills the shared kit when it is first used.
    static void SetSharedSource(void (*fill)(Kit&));

    // Takes in a <Kit> document. A name that is defined again is replaced.
    void Add(const Markup& document);
    std::optional<Color> FindColor(std::string_view name) const;

    // Applies styles and unfolds controls and includes, until only components and plain objects are left.
    Markup Expand(Markup markup) const { return Expand(std::move(markup), {}); }

private:
    // The controls and included templates whose unfolding is under way.
    using Unfolding = std::vector<std::string>;

    Markup Expand(Markup markup, const Unfolding& unfolding) const;
    Markup Unfold(Markup use, const Markup& control, Unfolding unfolding) const;
    Markup Include(Markup use, Unfolding unfolding) const;
    void ApplyStyles(Markup& markup, bool withDefault) const;

    StringMap<Color> mColors;
    // By "Element.name", ".name" for any element, and "Element." for an element's default.
    StringMap<Markup> mStyles;
    StringMap<Markup> mControls;
};

}  // namespace platform
