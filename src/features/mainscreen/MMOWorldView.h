// The screen over the world scene: the on-hook award once the idle fight has run ten minutes, and the ways to the
// empire, the treasure hunt, the activities and the adventure.
#pragma once

#include <string>
#include <vector>

#include "foundation/util/DateTime.h"
#include "platform/routines/Routine.h"
#include "player/records/WorldRecords.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class MMOWorldBossUI;

class MMOWorldView : public BaseView {
public:
    static constexpr int kOnHookMinutes = 10;

    // Whether an idle fight that began at `start` has earned its award by `now`; an unreadable start never has.
    static bool OnHookReady(std::string_view start, QZBase::DateTime now);

    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }

    void Uix_OnClickGetAwardBtn();
    void Uix_OnOpenCountryView();
    void Uix_OnClickOpenOfflineView();
    void Uix_OnClickEmailBtn();
    void Uix_OnClickActivityBtn();
    void Uix_OnClickEnterMainView();

    Routine TryGetOnHookAward();
    static Routine SwitchCountryView();
    static Routine OpenMainView();
    Routine OpenSevenDaysView();
    // A world boss among the players whose fights the world shows, when the view has the widget for it.
    void StartShowBossAndPlayer(std::vector<MMOUserFightLog> otherList);

    bool AwardButtonShown() const { return ObjGetBtn->IsActive(); }

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnGetTime();

    bool mIsFirstOpen = false;
    Ref<SceneObject> ObjGetBtn;
    // None while the world view shows the boss on its spot instead.
    Ref<MMOWorldBossUI> mmoWorldBossUI;
    std::string mOnHookSt;
};

}  // namespace QZ::Game
