// The novice guide: at fixed moments (a screen opened or closed, a step finished, the adventure page swiped, a battle
// element shown) it looks up the steps that the table "noviceguide" attaches to that moment, and shows the first one
// that is unfinished and whose conditions hold on the guide screen. Finished steps are kept by the game server, which
// sends their list after login; a step that the server has not answered yet is kept here, and told again once the
// next login has brought that list. For the main thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/events/NotifyParams.h"
#include "foundation/managers/BaseManager.h"
#include "platform/base/Math.h"
#include "platform/routines/Routine.h"
#include "platform/scene/SceneObject.h"
#include "tables/store/TableEvents.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

class GNetMessage;

// The custom moments of trigger kind 3.
namespace GuideMoment {
inline constexpr std::string_view SwipedToEvent = "滑动触发";
inline constexpr std::string_view ElementShown = "界面元素显示";
inline constexpr std::string_view SwipedToButtons = "右滑触发";
inline constexpr std::string_view SwipedHome = "滑至主界面";
}  // namespace GuideMoment

class NoviceGuideManager : public BaseManager {
public:
    using Routine = platform::Routine;
    using Vec3 = platform::Vec3;

    // Offered only below level 6.
    static constexpr int kSpecialStepMaxLevel = 5;

    void OnInit();
    void OnClear() override { ClearTriggerCompleteState(); }

    // 0.1 s of game time after a screen opened.
    Routine OpenViewTrigger(std::string viewKey);
    // One fixed step later.
    Routine OnTrigger(NoviceGuideTrigger trigger, std::string data, Vec3 position);
    // The step scan: offers the first unfinished step of that moment whose conditions hold.
    void OnTriggerNoviceGuide(NoviceGuideTrigger trigger, const std::string& data, Vec3 position);

    bool IsGuideOver(int id) const;
    // Whether the step may be offered now. A step that finishes as it is offered is finished here.
    bool IsMeedGuideCondition(int id);
    // Records the step as finished, here and on the server, and waits for the server's reply.
    Routine OverGuide(int id);

    // While the guide screen shows a step with its mask, scrolling stops.
    bool IsCancelScroll() const;
    void SetImgMask(const Ref<SceneObject>& obj);
    void ClearTriggerCompleteState();

    // Developer commands: forget every finished step; finish every step but those of the guide battle.
    Routine TestClearGuide();
    Routine TestFinishAllGuide();

    // The screen whose opening offered the step shown last; empty for other moments. Its target lies on it, unless
    // the step needs another screen showing (see TargetScreenOf).
    const std::string& OfferScreen() const { return mOfferScreen; }
    const std::vector<int>& OverGuideList() const { return mOverGuideList; }
    const std::map<int, std::vector<int>>& NeedOverGuideDic() const { return mNeedOverGuideDic; }
    const std::vector<int>& IkeyList() const { return mIkeyList; }
    const std::vector<int>& SpeciallyGuideIdList() const { return speciallyGuideIdList; }

    Ref<SceneObject> ObjMask;

private:
    void OnGuideTableOK();
    void Net_OnGuideList(const GNetMessage& message);
    Routine TellServer(int id);
    Routine TellServerAgain();
    // Each opened screen but the main view is a moment of the guide.
    void OnViewOpen(const NotifyParams& event);
    std::vector<int>* CustomList(std::string_view moment);
    // The list of the moment and its list-done flag; none for a moment that offers nothing.
    std::pair<const std::vector<int>*, bool*> Select(NoviceGuideTrigger trigger, const std::string& data);
    void Offer(int id, const std::string& data, Vec3 position);

    std::vector<int> mOverGuideList;
    // The steps finished by this role whose call the server has not answered, oldest first.
    struct Unanswered {
        int UID = 0;
        std::vector<int> Steps;
    } mUnanswered;
    std::string mOfferScreen;
    std::map<std::string, std::vector<int>, std::less<>> mOpenViewGuideDic;
    std::map<std::string, std::vector<int>, std::less<>> mCloseViewGuideDic;
    std::map<int, std::vector<int>> mNeedOverGuideDic;
    std::vector<int> mSliderIkeyList;
    std::vector<int> mShowIkeyList;
    std::vector<int> mRightSliderList;
    std::vector<int> mCenterSliderList;
    std::vector<int> mIkeyList;
    std::vector<int> speciallyGuideIdList;

    // One flag for each kind of list, shared by every list of that kind.
    bool mTriggerOpenView = false;
    bool mTriggerOverGuide = false;
    bool mTriggerCloseView = false;
    bool mTriggerLeftSlider = false;
    bool mTriggerShowSpecial = false;
    bool mTriggerRightSlider = false;
    bool mTriggerCenterSlider = false;

    TabLoadCallback mOnGuideTableOK;
};

}  // namespace QZ::Game
