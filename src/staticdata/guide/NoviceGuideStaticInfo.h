// One step of the novice guide: what starts it, what must hold, how it ends, and where it points.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "staticdata/cache/StaticInfo.h"
#include "tables/codecs/EventCodecs.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

struct NoviceGuideStaticInfo : StaticInfo<NoviceGuideStaticInfo> {
    template <class Kind>
    using Action = std::function<void(Kind kind, const std::string& data)>;

    static constexpr std::string_view kTable = TableDef::NOVICEGUIDE;
    explicit NoviceGuideStaticInfo(int id);

    // "x|y"; without the bar, zero.
    static platform::Vec2 StrToV2(std::string_view str);

    void ForAllTrigger(const Action<NoviceGuideTrigger>& action) const;
    void ForAllCondition(const Action<NoviceGuideCondition>& action) const;
    void OverKind(const Action<NoviceGuideOverKind>& action) const;

    int IKey;
    std::string SKey;
    NoviceGuideKind GuideKind;
    NoviceGuideSkipKind SkipKind;
    // The step that must be finished first.
    std::string NeedGuide;
    std::string Tips;
    std::vector<GuideTriggerVO> Trigger;
    std::vector<GuideConditionVO> Condition;
    GuideOverVO Over;
    platform::Vec2 Position;
    platform::Vec2 Size;
    platform::Vec2 TipsOffset;
    // After which it ends by itself.
    int AutoOverSec;
};

}  // namespace QZ::Game
