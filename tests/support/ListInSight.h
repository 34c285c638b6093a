// What a list whose room grows with the screen shows of its entries.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/widgets/AutoSizeRoot.h"

// How many of a list's entries are wholly in sight, and how many show only their top, above their words: one, under
// the last whole entry, where they do not all fit, and enough of it to read as the next entry rather than a line. An
// entry cut anywhere else fails, and so do words cut.
struct ListInSight {
    int Whole = 0;
    int Tops = 0;

    // The least of an entry's top that shows, in units of the design.
    static constexpr float kLeastTop = 16;

    static ListInSight Of(const std::vector<platform::Ref<platform::SceneObject>>& entries, const std::string& where) {
        ListInSight seen;
        for (const auto& entry : entries) {
            const platform::Rect whole = platform::ScreenRectOf(*entry);
            const platform::Rect part = platform::VisibleRectOf(*entry);
            if (part == whole) {
                ++seen.Whole;
                continue;
            }
            if (part.IsEmpty()) continue;
            ++seen.Tops;
            EXPECT_EQ(part.Max.y, whole.Max.y) << "its top, " << where;
            EXPECT_GE(part.Height(), kLeastTop * QZ::Game::AutoSizeRoot::CalcAutoScale() - 0.5f)
                << "a sliver of " << entry->Name() << ", " << where;
            for (const auto& text : entry->GetAllInChildren<platform::Text>(platform::Hidden::Skip)) {
                EXPECT_TRUE(platform::VisibleRectOf(text->Object()).IsEmpty())
                    << "cut: " << text->GetText() << ", " << where;
            }
        }
        EXPECT_EQ(seen.Tops, seen.Whole < static_cast<int>(entries.size()) ? 1 : 0) << where;
        return seen;
    }
};
