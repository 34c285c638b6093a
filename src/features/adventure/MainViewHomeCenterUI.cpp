/*
 * Fills the carousel's home page and its button page. BuildButtons turns the entrance table into
 * MainViewHomeButton objects; each keeps its record's values, picks label, sign and effect from
 * them, and answers a click by opening a level view or by broadcasting the stored values. The
 * level gate is worked out afresh both when a button is filled in and when it is clicked. The home
 * page also keeps a five-chapter window and draws the weather at random. The button page loads its
 * picture and effects in routines and keeps one hire award state, which drives the red dot and is
 * handed to the ranking view.
 */
#include "features/adventure/MainViewHomeCenterUI.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/LoadManager.h"
#include "app/resources/QZImagePool.h"
#include "features/adventure/MainViewChapterTaskUI.h"
#include "features/empires/CountryManager.h"
#include "features/events/GameEventManager.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/figures/CountryWeatherCtrl.h"
#include "ui/params/BossParams.h"
#include "ui/params/ChapterListParams.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainViewHomeButton);
REGISTER_COMPONENT(MainViewHomeCenterUI);
REGISTER_COMPONENT(MainViewBtnEffectDef);
REGISTER_COMPONENT(MainViewBtnPageUI);

namespace {

constexpr std::string_view kPortalEffect = "UI-13secretplace";
constexpr float kPortalScale = 0.56f;
constexpr std::string_view kWeatherGroup = "随机天气组_冒险界面";
constexpr std::string_view kSingleLevelEntrance = "@冒险界面入口_2";
constexpr std::string_view kTowerLevelEntrance = "@冒险界面入口_4";
constexpr int kTowerChapterGroup = 120;

struct EntranceLock {
    std::string_view ShowNameID;
    std::string_view Parameter;
};

// The feature level that opens each entrance; every other entrance is open.
constexpr EntranceLock kEntranceLocks[] = {
    {"@冒险界面入口_1", "各功能开放等级_冒险入口1"}, {"@冒险界面入口_2", "各功能开放等级_冒险入口2"},
    {"@冒险界面入口_3", "各功能开放等级_冒险入口3"}, {"@冒险界面入口_4", "各功能开放等级_冒险入口4"},
    {"@冒险界面入口_5", "各功能开放等级_冒险入口5"}, {"@冒险界面入口_6", "各功能开放等级_冒险入口6"},
    {"@冒险界面入口_7", "各功能开放等级_冒险入口7"},
};

// Shared by the entrances and the hire ranking, so both refuse a click with the same message.
void ShowLocked(int level) { API().SysMessage_Red(Lan::Marked("%N级解锁", "%N", level)); }

}  // namespace

// ---- An entrance

void MainViewHomeButton::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextName, Btn);
    // ShowLook tests both before use, so a button template may leave them out.
    OPTIONAL_FIELDS(ImgIcon, ObjLock);
    HANDLERS(Uix_OnClickThis);
}

void MainViewHomeButton::OnWake() {
    // A language switch runs SetButtonName alone, which works from the stored mShowNameID; sign,
    // lock and effect stay as they are.
    if (API().NotifyMgr) API().NotifyMgr->Reg(NotifyKeys::OnSwitchLanguage, {this, &MainViewHomeButton::SetButtonName});
}

void MainViewHomeButton::OnDestroy() {
    if (API().NotifyMgr)
        API().NotifyMgr->UnReg(NotifyKeys::OnSwitchLanguage, {this, &MainViewHomeButton::SetButtonName});
}

// May run again on a button already in use, because BuildButtons recycles them. The name id has to
// be stored before the calls below, since label, level gate and sign are all worked out from it.
void MainViewHomeButton::SetTypeData(const EntranceBtnVO& vo) {
    mEType = vo.EntranceType;
    mSysName = vo.SysName;
    mStartChapter = vo.StartChapter;
    mEndChapter = vo.EndChapter;
    mGEKind = vo.GEKind;
    mShowNameID = vo.ShowNameID;
    SetButtonName();
    const bool locked = API().MyUser->Level < GetLimitLvByShowNameID();
    ShowLook(locked);
    if (vo.Effect.empty()) return;
    std::string name = vo.Effect;
    // A locked entrance has its own effect: with a gate of 10, a record's effect "X" loads as
    // "X_lock" at level 9 and as "X" from level 10, once the buttons are rebuilt.
    if (locked) name += "_lock";
    // A rebuild that changes nothing keeps the running effect. mEffect is tested too, so a load
    // that gave nothing is tried again.
    if (mEffect && mEffectName == name) return;
    // The old effect goes first, or two would lie on the same button.
    if (mEffect) mEffect->DestroyNow();
    mEffect = API().UIEffMgr->LoadEffect(name, Ref<SceneObject>(Object()), true, -1, true);
    mEffectName = name;
    if (mEffect) mEffect->ResetEffectTime(kEffectLife);
}

void MainViewHomeButton::ShowLook(bool locked) const {
    if (ObjLock) ObjLock->SetActive(locked);
    if (!ImgIcon) return;
    // The template lists a sign for each name id.
    if (const auto pool = GetChildTF<QZImagePool>("Signs")) {
        // Signs are listed without the marker: "@冒险界面入口_2" looks for "冒险界面入口_2".
        const std::string_view key = std::string_view(mShowNameID).substr(mShowNameID.starts_with('@') ? 1 : 0);
        // When the pool has no such sign, the icon keeps the picture it has.
        if (auto sign = pool->GetImage(key)) ImgIcon->SetSprite(std::move(sign));
    }
}

// Takes two kinds of name id: a leading '@' with at least two more bytes is looked up in the table
// texts without the '@', and anything else goes to Lan::Show whole. Also the handler for the
// language switch.
void MainViewHomeButton::SetButtonName() {
    if (!TextName) return;
    if (mShowNameID.size() >= 3 && mShowNameID.starts_with('@')) {
        TextName->SetText(API().TranslateMgr->GetTabelDesByID(std::string_view(mShowNameID).substr(1)));
    } else {
        Lan::Show(TextName, mShowNameID);
    }
}

// Returns 0 for an open entrance. A name id outside kEntranceLocks gives 0 and a negative table
// value is raised to 0, so callers can simply compare with the player's level.
int MainViewHomeButton::GetLimitLvByShowNameID() const {
    const auto gate = std::ranges::find(kEntranceLocks, std::string_view(mShowNameID), &EntranceLock::ShowNameID);
    return gate == std::end(kEntranceLocks) ? 0 : std::max(MyUserData::GetFunctionLimitLevel(gate->Parameter), 0);
}

// Hides the effect without dropping it, so SetTypeData still finds the same name and does not load
// it again.
void MainViewHomeButton::SetShowEffect(bool show) const {
    if (mEffect) mEffect->Object().SetActive(show);
}

// Writes both outputs in every case. The single-level entrance takes its start from one table
// parameter and its end from another, the tower entrance uses 120 for both, and other entrances
// get 0 and 0.
void MainViewHomeButton::SetLevelId(int& start, int& end) const {
    if (mShowNameID == kSingleLevelEntrance) {
        start = Tables().GetParameter<int>("主界面入口按钮_A遥远绿洲_起始章节");
        end = Tables().GetParameter<int>("主界面入口按钮_E世界之巅_结束章节");
    } else if (mShowNameID == kTowerLevelEntrance) {
        start = end = kTowerChapterGroup;
    } else {
        start = end = 0;
    }
}

void MainViewHomeButton::Uix_OnClickThis() {
    // Asked again rather than remembered from SetTypeData, because the player may have gained
    // levels since the lock was drawn.
    const int lock = GetLimitLvByShowNameID();
    if (API().MyUser->Level < lock) return ShowLocked(lock);
    if (mShowNameID == kSingleLevelEntrance || mShowNameID == kTowerLevelEntrance) {
        int start = 0;
        int end = 0;
        SetLevelId(start, end);
        API().ViewMgr->Open(ViewList::MainSingleLevelView,
                            ViewParams::NotCloseOher(MainSingleLevelParams{
                                .startchapter = start, .endchapter = end, .shownameid = mShowNameID}));
        return;
    }
    // The remaining entrances are not handled here: the stored record goes out as a notification,
    // and the reaction is left to its listeners.
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewEntranceClick, "Type", mEType, "SysName", mSysName, "StartChapter",
                            mStartChapter, "EndChapter", mEndChapter, "EventKind", mGEKind, "ShowNameID", mShowNameID);
}

// ---- The home page

void MainViewHomeCenterUI::Declare(Fields& fields) {
    MainViewPageCell::Declare(fields);
    FIELDS(CurTask, ImgBackGround, PrefabButton, RTFBtns, WeatherCtrl);
    OPTIONAL_FIELDS(bgRiverParticlelEffect);
}

// Can be called repeatedly. Buttons are matched to entrances by position: with 5 buttons and 7
// entrances the first 5 are refilled and 2 are cloned; with 7 buttons and 4 entrances the last 3
// are hidden, not destroyed.
void MainViewHomeCenterUI::BuildButtons() {
    std::vector<Ref<MainViewHomeButton>> existing;
    GetComponentsInChildrenDirect(RTFBtns, existing);
    const auto entrances = Tables().GetParameter<SqlTabParameterDataTypeMainViewEntrancebtn::Value>("主界面入口按钮");
    // Holds just the buttons in use, so SetShowBtnEffect passes over the hidden surplus.
    mBtnList.clear();
    // A missing parameter counts as no entrances: existing buttons are hidden and the list stays
    // empty.
    const std::size_t count = entrances ? entrances->size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const EntranceBtnVO& entrance = (*entrances)[i];
        Ref<MainViewHomeButton> button = i < existing.size() ? existing[i] : Clone(*PrefabButton, RTFBtns);
        button->Object().SetAnchoredPosition({static_cast<float>(entrance.PosX), static_cast<float>(entrance.PosY)});
        button->SetTypeData(entrance);
        button->Object().SetActive(true);
        mBtnList.push_back(button);
    }
    for (std::size_t i = count; i < existing.size(); ++i) existing[i]->Object().SetActive(false);
    // The portal effect is made once and survives later rebuilds. If its load fails the reference
    // stays null, and the next BuildButtons tries again.
    if (mCenterPortalEffect) return;
    const auto portal = Object().Find("BtnSelectChapter");
    if (!portal) return;
    mCenterPortalEffect = API().UIEffMgr->LoadEffect(std::string(kPortalEffect), portal);
    if (!mCenterPortalEffect) return;
    mCenterPortalEffect->ResetEffectTime(kPortalLife);
    mCenterPortalEffect->Object().SetLocalScale({kPortalScale, kPortalScale, 1});
}

void MainViewHomeCenterUI::SetChapterGroup(int group, int groupEx) {
    mCurChapterGroup = group;
    mChapterGroupEx = groupEx;
    const GameTaskStatus& task = API().TaskMgr->CurTask();
    // Task id 0 means that no task is running; the page then shows the all-complete look and five
    // closed chapters.
    if (task.TaskID == 0) return SetAsNotOpenTask();
    SetTaskInfo(task);
}

void MainViewHomeCenterUI::SetTaskInfo(const GameTaskStatus& task) {
    if (CurTask) CurTask->SetTaskStatus(&task);
}

void MainViewHomeCenterUI::SetAsTaskOver() {
    if (CurTask) CurTask->ShowAllComplete();
}

void MainViewHomeCenterUI::SetAsNotOpenTask() {
    SetAsTaskOver();
    SetChapterProcessNotOpen();
}

// Puts `index` in the middle of five consecutive numbers and shifts the window at either end. With
// maxIndex 10, index 5 gives 3 to 7, index 9 gives 6 to 10, and index 1 gives 1 to 5.
std::vector<ChapterState> MainViewHomeCenterUI::ChapterWindow(int maxIndex, int index) {
    constexpr int kCells = 5;
    int first = maxIndex < index + 2 ? maxIndex - (kCells - 1) : index - 2;
    // Chapter numbers start at 1. For a group shorter than five this also lifts the start, so
    // maxIndex 3 with index 2 still lists 1 to 5.
    if (first < 1) first = 1;
    std::vector<ChapterState> states;
    for (int number = first; number < first + kCells; ++number) {
        ChapterState& state = states.emplace_back(number);
        state.IsCur = number == index;
        state.IsOpen = number <= index;
    }
    return states;
}

void MainViewHomeCenterUI::SetChapterProcessAsChapter(int group, int index) {
    const GameChapterGroup* chapters = API().GameEventMgr->GetChapgerGroup(group);
    // An unknown group leaves the previous window in place.
    if (!chapters) return;
    mChapterStates = ChapterWindow(chapters->MaxIndex(), index);
}

// Index 0 lies below the first number, so the window is 1 to 5 with none open and none current.
void MainViewHomeCenterUI::SetChapterProcessNotOpen() { mChapterStates = ChapterWindow(5, 0); }

void MainViewHomeCenterUI::SetShowBtnEffect(bool show) {
    for (const auto& button : mBtnList)
        if (button) button->SetShowEffect(show);
    if (mCenterPortalEffect) mCenterPortalEffect->Object().SetActive(show);
    if (bgRiverParticlelEffect) bgRiverParticlelEffect->Object().SetActive(show);
}

void MainViewHomeCenterUI::ControllWeatherWeather(bool show) {
    if (!WeatherCtrl) return;
    WeatherCtrl->Object().SetActive(show);
    // Hiding ends here without a draw; each call that shows the weather draws again.
    if (!show) return;
    // Draws 81 to 100 bring a weather, a chance of 20 in 100; a draw of 80 still means clear.
    if (DrawBringsWeather(platform::SceneRandom(1, 101))) {
        WeatherCtrl->RandomWeather(kWeatherGroup);
    } else {
        // Clears what an earlier draw may have left running.
        WeatherCtrl->DisableAllWeather();
    }
}

// ---- The button page

void MainViewBtnEffectDef::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TFParent, EffectName);
    OPTIONAL_FIELDS(IsTFPos, EffectOffset, IsRTFPos, EffectRTFOffset, EffectScale);
}

void MainViewBtnEffectDef::ShowEffect(bool show) const {
    // Eff is null until LoadAndShowBtnEffect has delivered the effect; before that the call does
    // nothing.
    if (Eff) Eff->Object().SetActive(show);
}

void MainViewBtnPageUI::Declare(Fields& fields) {
    MainViewPageCell::Declare(fields);
    FIELDS(ImgBK, ObjHireAwardRedSpot);
    OPTIONAL_FIELDS(AllEffectButton);
    HANDLERS(Uix_OnOpenHireRank);
}

void MainViewBtnPageUI::OnWake() {
    if (API().NotifyMgr)
        API().NotifyMgr->Reg(NotifyKeys::OnCloseHireEventRedPoint,
                             {this, &MainViewBtnPageUI::OnCloseHireEventRedPoint});
}

void MainViewBtnPageUI::OnDestroy() {
    if (API().NotifyMgr)
        API().NotifyMgr->UnReg(NotifyKeys::OnCloseHireEventRedPoint,
                               {this, &MainViewBtnPageUI::OnCloseHireEventRedPoint});
}

// Called by the panel once the page is in the carousel. The award query, the picture and the
// effects are started independently, and none of them is waited for.
void MainViewBtnPageUI::OnInit() {
    SetHireAwardRedSpotState();
    if (ImgBK && !ImgBK->GetSprite()) LoadBackGround();
    StartRoutine(LoadAndShowBtnEffect());
}

void MainViewBtnPageUI::LoadBackGround() {
    // Black covers the time until the picture arrives; it turns white, which leaves the picture's
    // colours unchanged, only if there is a sprite to show.
    ImgBK->SetColor(kBlack);
    // Runs on the application object and may outlast this page, so the callback holds the image
    // rather than `this` and tests it first.
    API().StartRoutine(LoadManager::AsyncLoadSceneImg("sceneimg/mainviewbkleft", [image = ImgBK](auto sprite) {
        if (!image) return;
        image->SetSprite(sprite);
        if (image->GetSprite()) image->SetColor(kWhite);
    }));
}

Routine MainViewBtnPageUI::LoadAndShowBtnEffect() {
    // The tests below see which buttons are active after this half second, not at the moment of
    // OnInit.
    co_await platform::Seconds{0.5f};
    for (const auto& def : AllEffectButton) {
        // Buttons that are hidden at this point get no effect in this pass, and one that already
        // has its effect is not given a second.
        if (!def || !def->TFParent || !def->TFParent->IsActiveInTree() || def->Eff) continue;
        // The callback keeps its own reference, because the entry may be gone when the load ends.
        // Awaiting inside the loop loads the effects one after another.
        const Ref<MainViewBtnEffectDef> target = def;
        co_await API().UIEffMgr->AsyncLoadEffect(
            def->EffectName,
            [target](const Ref<QZUIEffect>& effect) {
                if (!target || !effect) return;
                target->Eff = effect;
                SceneObject& object = effect->Object();
                object.SetLocalScale(target->EffectScale);
                if (target->IsTFPos) object.SetLocalPosition(target->EffectOffset);
                // With both flags set this runs last and decides the anchored place; with neither,
                // the effect stays where the loader put it.
                if (target->IsRTFPos)
                    object.SetAnchoredPosition({target->EffectRTFOffset.x, target->EffectRTFOffset.y});
            },
            def->TFParent, true, std::numeric_limits<int>::max());
    }
}

void MainViewBtnPageUI::SetShowBtnEffect(bool show) const {
    for (const auto& def : AllEffectButton)
        if (def) def->ShowEffect(show);
}

void MainViewBtnPageUI::SetHireAwardRedSpotState() { StartRoutine(QueryHireAwardState()); }

Routine MainViewBtnPageUI::QueryHireAwardState() {
    // Stays -1 if the query ends without an answer, which leaves the red dot hidden.
    int state = -1;
    co_await API().CountryMgr->GetHireAwardState([&state](int answer) { state = answer; });
    SetHireAwardState(state);
}

// The one place that changes the state, so that value and red dot stay in step. Only 0 shows the
// dot.
void MainViewBtnPageUI::SetHireAwardState(int state) {
    curHireAwardState = state;
    if (ObjHireAwardRedSpot) ObjHireAwardRedSpot->SetActive(state == 0);
}

// Puts the dot out without asking again; a ranking view opened afterwards receives -1 as well.
void MainViewBtnPageUI::OnCloseHireEventRedPoint() { SetHireAwardState(-1); }

void MainViewBtnPageUI::Uix_OnOpenHireRank() {
    const int lock = std::max(MyUserData::GetFunctionLimitLevel("各功能开放等级_排行榜_雇佣人气榜"), 0);
    if (API().MyUser->Level < lock) return ShowLocked(lock);
    API().ViewMgr->Open(ViewList::HireRankView,
                        ViewParams::CloseOther(HireRankViewParamData{.awardState = curHireAwardState}));
}

}  // namespace QZ::Game
