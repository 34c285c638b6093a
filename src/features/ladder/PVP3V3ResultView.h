// The screen after a won team fight: the change of the player's pool counted down, the pool's item, the gold and
// experience won, the first two awards and every companion won; its button leads out of the battle scene.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/records/DungeonResultRecords.h"
#include "platform/routines/Routine.h"
#include "ui/views/BaseView.h"

namespace platform {
class Text;
}

namespace QZ::Game {

class QZBagItem;
struct HelperItem;

class PVP3V3ResultView : public BaseView {
public:
    static constexpr int kAwardCells = 2;

    // One frame of the count: the share of the change still shown falls faster and faster, then stops at nothing.
    struct CountStep {
        float Rate = 1;
        float Step = 0.05f;

        // The part of `change` that this frame shows.
        int Next(int change);
        bool IsOver() const { return Rate <= 0; }
    };
    // "147 + 47" while a part is shown, the pool alone when none is.
    static std::string CountText(int from, int part);

    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }

    void OnInitShow();
    void Clear();
    void OnInitTeamInfo(const GameEventPVPTeam& team, int change);
    void OnShowItems(const std::optional<AwardResultData>& award);
    Routine PlayCountChange(int from, int change);
    void Uix_OnQuitDungeon();

    Ref<platform::Text> TextState;
    Ref<platform::Text> TextAwardCount;
    Ref<SceneObject> ItemRoot;
    Ref<SceneObject> RTFList;
    Ref<SceneObject> RTFHelperList;
    Ref<platform::Text> TextGold;
    Ref<platform::Text> TextExp;

private:
    void OnParams(const ViewParams& vp) override;

    Ref<QZBagItem> Item;
    std::optional<PVP3V3ResultViewParams> mVPData;
    std::vector<std::shared_ptr<HelperItem>> mHelperItemList;
    platform::RoutineHandle mCount;
};

}  // namespace QZ::Game
