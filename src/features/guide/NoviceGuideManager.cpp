/*
 * Decides which tutorial step appears when the player opens or closes a screen, finishes another
 * step or reaches a custom moment. Loading the guide table sorts step ids into one list per
 * trigger, and a trigger later walks its list in table order and opens the guide view on the first
 * unfinished step whose conditions hold. Finished steps go into a local record at once and are
 * then told to the server. Those still unanswered are kept per role, merged into the list the
 * server sends, and told again. OnInit has to run first, since it registers the table, network and
 * view-open handlers that feed all this.
 */
#include "features/guide/NoviceGuideManager.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "features/guide/NoviceGuideView.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "network/calls/NetManager.h"
#include "platform/base/Numbers.h"
#include "platform/routines/Time.h"
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Guide.h"
#include "staticdata/guide/NoviceGuideStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/views/BaseView.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;

constexpr float kOpenViewDelay = 0.1f;
constexpr std::string_view kLadderStep = "05帝国界面_32天梯挑战_2点击天梯";
// Steps of the guide battle, which the developer's "finish all" leaves as they are.
constexpr std::string_view kGuideBattle = "初始引导";
// Rows with fewer cells than this are passed over by TestFinishAllGuide.
constexpr int kGuideColumns = 13;

bool IsOpen(std::string_view key) { return API().ViewMgr->IsViewOpen(key); }

// The bar's template names its row of page buttons "Bottom".
bool IsMainBarBottomShown() {
    // With the bar not open, or no such child in it, the result is null and the answer is false.
    const auto bar = API().ViewMgr->TryGetView<BaseView>(ViewList::MainUIBarView);
    const auto bottom = bar ? bar->Object().Find("Bottom") : nullptr;
    return bottom && bottom->IsActiveInTree();
}

}  // namespace

void NoviceGuideManager::OnInit() {
    mOnGuideTableOK = std::make_shared<const std::function<void()>>([this] { OnGuideTableOK(); });
    Tables().RegTabOKAction(TableDef::NOVICEGUIDE, mOnGuideTableOK);
    API().NetMgr->RegNetMsg<Calls::OnGuideList>(this, &NoviceGuideManager::Net_OnGuideList);
    API().NotifyMgr->Reg(NotifyKeys::OnViewOpen, {this, &NoviceGuideManager::OnViewOpen});
    speciallyGuideIdList = {220383664, 174374464, 45545824, 183879024, 46342352, 152660784, 162270704, 220211424};
}

// ---- The step lists

std::vector<int>* NoviceGuideManager::CustomList(std::string_view moment) {
    // Pairs each custom moment with its list while the table is read. Select makes the same
    // pairing when the moment occurs, so a new moment has to be added in both places. A step
    // naming an unknown moment is put in no custom list.
    if (moment == GuideMoment::SwipedToEvent) return &mSliderIkeyList;
    if (moment == GuideMoment::ElementShown) return &mShowIkeyList;
    if (moment == GuideMoment::SwipedToButtons) return &mRightSliderList;
    if (moment == GuideMoment::SwipedHome) return &mCenterSliderList;
    return nullptr;
}

// A reload appends the rows once more: the lists are kept as they were.
void NoviceGuideManager::OnGuideTableOK() {
    // A step with several triggers lands in several lists. Within a list the ids keep the order of
    // this walk, and that order later decides which of two eligible steps is offered first.
    Tables().ForAllTable(TableDef::NOVICEGUIDE, [this](int id, const TabRow&) {
        const NoviceGuideStaticInfo& step = NoviceGuideStaticInfo::Get(id);
        if (!step.NeedGuide.empty()) mIkeyList.push_back(id);
        step.ForAllTrigger([&](NoviceGuideTrigger trigger, const std::string& data) {
            switch (trigger) {
                case NoviceGuideTrigger::打开界面:
                    return mOpenViewGuideDic[data].push_back(id);
                case NoviceGuideTrigger::完成引导:
                    return mNeedOverGuideDic[ToInt(data)].push_back(id);
                case NoviceGuideTrigger::自定义:
                    if (std::vector<int>* list = CustomList(data)) list->push_back(id);
                    return;
                case NoviceGuideTrigger::关闭界面:
                    return mCloseViewGuideDic[data].push_back(id);
            }
        });
    });
}

// ---- Triggers

void NoviceGuideManager::OnViewOpen(const NotifyParams& event) {
    const std::string key = event.GetParams<std::string>("View").value_or("");
    // The main view has its moments of its own: the swipes between its pages.
    if (key != ViewList::MainView) API().StartRoutine(OpenViewTrigger(key));
}

// The key is taken by value because the routine is still running after the caller's string is
// gone.
Routine NoviceGuideManager::OpenViewTrigger(std::string viewKey) {
    co_await platform::Seconds{kOpenViewDelay};
    // A screen closed meanwhile, as a victory that came while its battle was being left, has no step: it would lie
    // over the screen after it, with its hole where that one has something else.
    if (IsOpen(viewKey)) OnTriggerNoviceGuide(NoviceGuideTrigger::打开界面, viewKey, Vec3(0));
}

Routine NoviceGuideManager::OnTrigger(NoviceGuideTrigger trigger, std::string data, Vec3 position) {
    co_await platform::NextFixedStep{};
    OnTriggerNoviceGuide(trigger, data, position);
}

std::pair<const std::vector<int>*, bool*> NoviceGuideManager::Select(NoviceGuideTrigger trigger,
                                                                     const std::string& data) {
    // Looks up with find rather than operator[], so asking about a screen without steps adds no
    // empty entry. Null then means that no step waits for this key.
    const auto in = [](const auto& dic, const auto& key) -> const std::vector<int>* {
        const auto found = dic.find(key);
        return found == dic.end() ? nullptr : &found->second;
    };
    switch (trigger) {
        case NoviceGuideTrigger::打开界面:
            return {in(mOpenViewGuideDic, data), &mTriggerOpenView};
        case NoviceGuideTrigger::完成引导: {
            // Text that is not a number is logged and looked up as id 0.
            const std::optional<int> id = platform::ParseInt(data);
            if (!id) GameLogWarning("引导Ikey有误 {}", data);
            return {in(mNeedOverGuideDic, id.value_or(0)), &mTriggerOverGuide};
        }
        case NoviceGuideTrigger::自定义:
            if (data == GuideMoment::SwipedToEvent) return {&mSliderIkeyList, &mTriggerLeftSlider};
            if (data == GuideMoment::ElementShown) return {&mShowIkeyList, &mTriggerShowSpecial};
            if (data == GuideMoment::SwipedToButtons) return {&mRightSliderList, &mTriggerRightSlider};
            if (data == GuideMoment::SwipedHome) return {&mCenterSliderList, &mTriggerCenterSlider};
            return {nullptr, nullptr};
        case NoviceGuideTrigger::关闭界面:
            return {in(mCloseViewGuideDic, data), &mTriggerCloseView};
    }
    return {nullptr, nullptr};
}

void NoviceGuideManager::OnTriggerNoviceGuide(NoviceGuideTrigger trigger, const std::string& data, Vec3 position) {
    const auto [found, flag] = Select(trigger, data);
    if (!found || !flag || *flag) return;
    // Offering opens a screen, whose own trigger must not change the list under this walk.
    const std::vector<int> list = *found;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const int id = list[k];
        // A step whose conditions fail does not hold up those after it. With steps A finished, B
        // needing a higher level and C ready, the walk passes A and B and offers C.
        if (!IsGuideOver(id)) {
            // The check can itself start finishing the step, so it is made after IsGuideOver has
            // ruled out finished ones, and success leads straight to Offer.
            if (!IsMeedGuideCondition(id)) continue;
            // Holds the screen key for an open-screen step and is emptied for other triggers, so
            // no earlier screen's name lingers.
            mOfferScreen = trigger == NoviceGuideTrigger::打开界面 ? data : std::string();
            return Offer(id, data, position);
        }
        // Open-screen lists are always scanned.
        if (k + 1 == list.size()) *flag = trigger != NoviceGuideTrigger::打开界面;
    }
}

void NoviceGuideManager::Offer(int id, const std::string& data, Vec3 position) {
    ViewManager& views = *API().ViewMgr;
    // The step shown there stays unfinished.
    if (views.IsViewOpen(ViewList::NoviceGuideView)) views.Close(ViewList::NoviceGuideView);
    // The position is handed on for this moment alone; other steps get just their id and the
    // position is dropped.
    if (data == GuideMoment::ElementShown) {
        views.Open(ViewList::NoviceGuideView,
                   ViewParams::NotCloseOher(NoviceGuideViewParams{.GuideIkey = id, .Position = position}));
    } else {
        views.Open(ViewList::NoviceGuideView, ViewParams::NotCloseOher(id));
    }
}

// ---- Conditions

bool NoviceGuideManager::IsGuideOver(int id) const {
    return std::ranges::find(mOverGuideList, id) != mOverGuideList.end();
}

bool NoviceGuideManager::IsMeedGuideCondition(int id) {
    const int level = API().MyUser->Level;
    if (std::ranges::find(speciallyGuideIdList, id) != speciallyGuideIdList.end() && level > kSpecialStepMaxLevel) {
        GameLog("特殊引导 {} 只在6级以下出现", id);
        return false;
    }
    const NoviceGuideStaticInfo& step = NoviceGuideStaticInfo::Get(id);
    // ForAllCondition is not told to stop, so this flag remembers the first failure and the later
    // conditions return at once. Without that guard an unfinished task followed by a reached level
    // would end as true.
    bool holds = true;
    step.ForAllCondition([&](NoviceGuideCondition kind, const std::string& data) {
        if (!holds) return;
        switch (kind) {
            case NoviceGuideCondition::完成任务:
                holds = API().TaskMgr->IsTaskOver(ToInt(data));
                return;
            case NoviceGuideCondition::达到等级: {
                const std::optional<int> needed = platform::ParseInt(data);
                if (!needed) GameLogWarning("等级信息有误 {}", data);
                // A level that cannot be read counts as not reached, so the step is held back.
                holds = needed && level >= *needed;
                return;
            }
            case NoviceGuideCondition::需要显示的界面:
                // For the main bar, being open is not enough: its bottom row must be active too.
                holds = IsOpen(data) && (data != ViewList::MainUIBarView || IsMainBarBottomShown());
                return;
            // Kinds not handled above leave the result unchanged and so count as met.
            default:
                return;
        }
    });
    if (!holds) return false;
    if (!step.NeedGuide.empty() && !IsGuideOver(ToInt(step.NeedGuide))) return false;
    // Steps of this kind are recorded as finished when triggered, without waiting for the player
    // to complete them. It is not done while a guide view is already open.
    if (step.SkipKind == NoviceGuideSkipKind::触发后即完成引导 && !IsOpen(ViewList::NoviceGuideView))
        API().StartRoutine(OverGuide(id));
    return true;
}

// ---- Finishing

Routine NoviceGuideManager::OverGuide(int id) {
    if (!IsGuideOver(id)) {
        // Recorded before the server is told, so IsGuideOver is already true while the call is
        // under way. The check above keeps the id from being entered twice and the ladder notice
        // from being sent again.
        mOverGuideList.push_back(id);
        if (id == ToInt(kLadderStep)) API().NotifyMgr->Notify(NotifyKeys::OnCountryChangeCenterPos);
    }
    // The waiting steps belong to one role; when the UID differs, those of the previous role are
    // dropped before this one is added.
    if (mUnanswered.UID != API().MyUser->UID) mUnanswered = {.UID = API().MyUser->UID};
    if (std::ranges::find(mUnanswered.Steps, id) == mUnanswered.Steps.end()) mUnanswered.Steps.push_back(id);
    co_await TellServer(id);
}

// The local record stands until the next login brings the server's list, and a step that the server never answered
// is told again then.
Routine NoviceGuideManager::TellServer(int id) {
    const auto onReply = [this, id](const GNetMessage& reply) {
        // Any reply takes the step off the waiting list, even a refusal, which is shown in red and
        // not told again.
        std::erase(mUnanswered.Steps, id);
        if (reply.Result() != 1) API().SysMessage_Red(Lan::Str("保存新手引导错误:") + std::to_string(reply.ErrNo()));
    };
    co_await Ask(Calls::OnOverGuide{.GuideID = id}, onReply);
}

// One after another, since a call of the same name is refused while another is under way.
Routine NoviceGuideManager::TellServerAgain() {
    // Walks a copy, because each reply erases from the list itself. The check inside skips steps
    // that were answered or cleared while an earlier call was awaited.
    for (const int id : std::vector(mUnanswered.Steps)) {
        if (std::ranges::find(mUnanswered.Steps, id) != mUnanswered.Steps.end()) co_await TellServer(id);
    }
}

void NoviceGuideManager::Net_OnGuideList(const GNetMessage& message) {
    mOverGuideList = Calls::Read<Calls::OnGuideList>(message).CloseGuide;
    // A step finished while the link was down, or whose reply was lost, is the player's still: it stays finished and
    // goes to the server again. Another role's steps are not this one's.
    if (mUnanswered.UID != API().MyUser->UID) mUnanswered = {};
    // Has to come before the merge below, or every waiting step would count as finished and be
    // erased. If the server sends 1 and 2 while 2 and 3 wait, 2 is dropped, 3 is added to the
    // record and 3 alone is told again.
    std::erase_if(mUnanswered.Steps, [this](int id) { return IsGuideOver(id); });
    mOverGuideList.insert(mOverGuideList.end(), mUnanswered.Steps.begin(), mUnanswered.Steps.end());
    if (!mUnanswered.Steps.empty()) API().StartRoutine(TellServerAgain());
    // A step that the server now counts as finished is not shown any longer.
    const auto view = API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView);
    if (view && view->IsShow && IsGuideOver(view->ShownStep())) API().ViewMgr->Close(ViewList::NoviceGuideView);
}

// ---- The mask

bool NoviceGuideManager::IsCancelScroll() const { return ObjMask && ObjMask->IsActiveInTree(); }

// A null object is logged but still stored, after which IsCancelScroll answers false.
void NoviceGuideManager::SetImgMask(const Ref<SceneObject>& obj) {
    if (!obj) GameLogWarning("数据有误");
    ObjMask = obj;
}

// Lets lists that were marked as done be walked again; the record of finished steps is untouched.
void NoviceGuideManager::ClearTriggerCompleteState() {
    mTriggerOpenView = mTriggerOverGuide = mTriggerCloseView = false;
    mTriggerLeftSlider = mTriggerShowSpecial = mTriggerRightSlider = mTriggerCenterSlider = false;
}

// ---- Developer commands

Routine NoviceGuideManager::TestClearGuide() {
    mOverGuideList.clear();
    // Emptied along with the record, or the next list from the server would bring the waiting
    // steps back as finished.
    mUnanswered = {};
    ClearTriggerCompleteState();
    const auto onReply = [](const GNetMessage& reply) {
        if (reply.Result() == 1) API().SysMessage_Green(Lan::Str("清空新手引导"));
    };
    co_await Ask(Calls::OnTestClearGuide{.K = 1}, onReply);
}

Routine NoviceGuideManager::TestFinishAllGuide() {
    Tables().ForAllTable(TableDef::NOVICEGUIDE, [this](int id, const TabRow& cells) {
        if (std::ssize(cells) < kGuideColumns || IsGuideOver(id)) return;
        if (NoviceGuideStaticInfo::Get(id).SKey.find(kGuideBattle) != std::string::npos) return;
        // Goes straight into the record rather than through OverGuide, so these steps are not
        // queued as unanswered and send no ladder notice. The single call below stands for all of
        // them.
        mOverGuideList.push_back(id);
    });
    const auto onReply = [](const GNetMessage& reply) {
        if (reply.Result() == 1) API().SysMessage_Green(Lan::Str("已完成除新手引导战斗之外的所有引导"));
    };
    co_await Ask(Calls::OnTestFinishAllGuide{.K = 1}, onReply);
}

}  // namespace QZ::Game
