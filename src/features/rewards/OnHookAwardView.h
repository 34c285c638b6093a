// What an idle claim paid: the gold, experience, items, equipment and pets that the server granted, and how long
// the player had idled, capped at the longest idle time that counts.
#pragma once

#include <optional>
#include <string>

#include "foundation/util/DateTime.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Text.h"
#include "player/records/AwardResultData.h"
#include "ui/params/RewardParams.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/FittedBox.h"

namespace QZ::Game {

class OnHookAwardView : public BaseView {
public:
    static constexpr int kDefaultCapHours = 12;

    // The idle time from `start` to `now`, as the label shows it; empty below a minute or for a start that is not
    // a date.
    static std::string IdleTimeText(std::string_view start, QZBase::DateTime now);

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;
    void SetTimeShow() const;
    void OnShowItems(const std::optional<AwardResultData>& ard) const;

    Ref<SceneObject> RTFList;
    Ref<Text> TextTime;
    // The box, as high as the rows of cells need under the template's top, up to the template's height.
    Ref<SceneObject> RTFPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void Clear() const;
    Routine TryGetOnHookST();

    void FitPanel();

    std::string mOStime;
    FittedBox mPanel;
    RoutineHandle mFetch;
};

}  // namespace QZ::Game
