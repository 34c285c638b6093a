/*
 * Reads curve points and refine bases from cell text and turns a level into a coefficient or an
 * attribute bonus. Both curve lookups raise the level to at least 1, walk the points in text order
 * through a fresh `RisingRun` and start from `kOrigin`, so an empty list gives 1. The refine bonus
 * uses no curve: it grows with the square of the level.
 */
#include "tables/parameters/EnhanceParameters.h"

#include <algorithm>

#include "platform/base/Numbers.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Game {

namespace {

constexpr LevelPoint kOrigin{0, 1.0f};

// Follows a curve, point by point.
class RisingRun {
public:
    // A refused point leaves the run unchanged, so later points are measured against the last
    // accepted one.
    bool Accept(const LevelPoint& point) {
        if (point.Level < mNextLevel || point.Value < mLeastValue) return false;
        mNextLevel = std::max(mNextLevel, point.Level + 1);
        mLeastValue = point.Value;
        return true;
    }

private:
    int mNextLevel = 0;
    float mLeastValue = 1.0f;
};

}  // namespace

bool LevelPoint::Init(const CellText& text) {
    if (text.Empty()) return false;
    const auto fields = text.Split(',');
    fields.Expect(1, 2);
    *this = {fields[0].Int(1), fields[1].Float(1)};
    return text.Expect(Level > 0, "has a level below 1");
}

float STabParamHelperBaseEnhance::TryGetEnhanceValue(int level, std::span<const LevelPoint> points) {
    level = std::max(level, 1);
    RisingRun run;
    LevelPoint low = kOrigin;
    for (const LevelPoint& point : points) {
        if (!run.Accept(point)) continue;
        if (level == point.Level) return point.Value;
        if (level < point.Level) {
            // Here `low.Level < level < point.Level`, so the divisor is never 0. With a first
            // point of 10,2 level 4 gives 1 + 0.1 * 4 = 1.4.
            const float slope = (point.Value - low.Value) / static_cast<float>(point.Level - low.Level);
            return low.Value + slope * static_cast<float>(level - low.Level);
        }
        if (point.Level > low.Level) low = point;
    }
    return kOrigin.Value;
}

float STabParamHelperAppendEnhance::TryGetEnhanceValue(int level, std::span<const LevelStep> steps) {
    level = std::max(level, 1);
    RisingRun run;
    LevelPoint best = kOrigin;
    for (const LevelPoint& step : steps) {
        if (!run.Accept(step)) continue;
        // Accepted levels only rise, so no later step can apply.
        if (step.Level > level) break;
        if (step.Level > best.Level) best = step;
    }
    return best.Value;
}

bool RefineBase::Init(const CellText& text) {
    if (text.Empty()) return false;
    const auto fields = text.Split(',');
    *this = {fields[0].Int(), fields[1].Int(1)};
    return fields.Has(1, 2);
}

void STabParamHelperJingLianBase::TryGetEnhanceValue(int level, std::span<const RefineBase> bases, ActorAttr& attrs,
                                                     bool isTest) {
    if (level < 1) return;
    // Level 10 gives 1.8, so a base of 100 hands about 181.48 to `ToInt`.
    const float factor = static_cast<float>(level * level) * 0.018f;
    for (const RefineBase& base : bases) {
        if (!isTest && attrs[base.AttrKind] < 1) continue;
        attrs.Add(base.AttrKind, platform::ToInt(factor * static_cast<float>(base.Value) + 1.48f));
    }
}

}  // namespace QZ::Game
