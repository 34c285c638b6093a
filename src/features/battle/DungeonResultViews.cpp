/*
 * Fills the result screens from one DungeonResultData and decides where leaving them leads. A
 * victory first clears the rows of an earlier showing, then lays out the awards, sizes the panel
 * to them, and fills in title, sound and gains; defeat and banner need little more than a copy of
 * the data. That copy outlives the opening call because the leave actions read it later, through
 * ReturnKey and Quit. The victory title also serves as state: with kSweepTitle or kSaveTitle,
 * leaving closes the view instead of quitting a scene. During auto-fight the victory and defeat
 * screens leave by themselves after a delay, while the banner leaves once its flight ends.
 */
#include "features/battle/DungeonResultViews.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/settings/SettingManager.h"
#include "app/sound/AudioManager.h"
#include "features/battle/DungeonManager.h"
#include "features/battle/VictoryStage.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "player/records/EventItem.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/cells/QZItemData.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/FittedBox.h"

namespace QZ::Game {
namespace {

constexpr char kWinTitle[] = "战斗胜利";
// More than a caption: IsSweepEndResoult and Uix_OnQuitDungeon compare titles with it to choose
// the way out, so an opener has to pass exactly this text or its translation.
constexpr char kSweepTitle[] = "扫荡结束";
constexpr char kSaveTitle[] = "拯救次元";
constexpr char kWinSound[] = "动画音效_06普通结算";
constexpr char kLostSound[] = "动画音效_10战斗失败";
constexpr char kBannerSound[] = "动画音效_14胜利飞字";
constexpr int kForever = std::numeric_limits<std::int32_t>::max();
// Cells per award row. With the two rows RTFList and RTFList2, at most 12 awards get a cell.
constexpr int kRowCells = 6;

// As it stands or as the language layer renders it.
bool IsTitle(std::string_view title, std::string_view key) { return title == key || title == Lan::Translated(key); }

// No data counts like a zero DunFlag: both lead to the main screen, and a nonzero flag leads to
// the trips.
int ReturnKey(const std::optional<DungeonResultData>& data) {
    return data && data->DunFlag != 0 ? DungeonManager::kToTrips : DungeonManager::kToMain;
}

void Quit(int key) { API().DungeonMgr->QuitGameInScene(key); }

}  // namespace

REGISTER_COMPONENT(DungeonResultViewAutoWinPanel);
REGISTER_COMPONENT(DungeonResultViewWinPanel);
REGISTER_COMPONENT(DungeonResultViewLostPanel);
REGISTER_COMPONENT(DungeonResultView);
REGISTER_COMPONENT(DungeonResultLostView);
REGISTER_COMPONENT(DungeonResultAutoView);

// ---- The banner

void DungeonResultViewAutoWinPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(resoultBgRT, resoultText);
}

void DungeonResultViewAutoWinPanel::OnStart() {
    QZUIPanel::OnStart();
    if (resoultText) Lan::Show(resoultText, kWinTitle);
}

// Has to run before Play, since RTFImg is set here and Play ends at once without it. Each call
// draws the path anew.
void DungeonResultViewAutoWinPanel::ResetToBegin() {
    if (!resoultBgRT) return;
    resoultBgRT->SetActive(true);
    RTFImg = resoultBgRT;
    // The remainder picks the path: 0 comes in from the left, 1 from above, 2 grows in place.
    mType = platform::SceneRandom(100) % 3;
    RTFImg->SetAnchoredPosition(mType == 0 ? Vec2(-1300, 0) : mType == 1 ? Vec2(0, 1300) : Vec2(0, 0));
    // The scale is set for the sliding paths too, because an earlier run of path 2 leaves the
    // banner shrunk to almost nothing.
    RTFImg->SetLocalScale(mType == 2 ? 0.0f : 1.0f);
}

Routine DungeonResultViewAutoWinPanel::MoveStage(Vec2 target, float share, std::function<bool(Vec2)> done) {
    while (RTFImg) {
        const Vec2 position = RTFImg->AnchoredPosition();
        // Moves by a share of what is left, so steps shrink and the target is approached but not
        // passed. From -1300 towards 20 with share 0.4, the first step lands on -772 and the
        // distance falls from 1320 to 792; being within 1 takes 15 steps. The pace is per frame,
        // not per second.
        const Vec2 next = position + share * (target - position);
        RTFImg->SetAnchoredPosition(next);
        if (done(next)) co_return;
        co_await EndOfFrame{};
    }
}

// The counterpart of MoveStage for size. It reads x alone and writes one value for the whole
// scale, so the banner is taken to be scaled evenly.
Routine DungeonResultViewAutoWinPanel::ScaleStage(float target, float share, std::function<bool(float)> done) {
    while (RTFImg) {
        const float scale = RTFImg->LocalScale().x;
        const float next = scale + share * (target - scale);
        RTFImg->SetLocalScale(next);
        if (done(next)) co_return;
        co_await EndOfFrame{};
    }
}

// Runs the path drawn by ResetToBegin as a chain of stages, each awaited before the next. A caller
// that awaits this resumes only after the banner has left.
Routine DungeonResultViewAutoWinPanel::Play() {
    if (!RTFImg) co_return;
    const auto near = [](float value, float target, float within) { return std::abs(value - target) <= within; };
    if (mType == 2) {
        // Targets swing around the resting size, 1.3, 0.8, 1.1 and then 1.0, which gives a bounce
        // that dies down. A stage counts as done within 0.01, since the easing might otherwise
        // creep on for many frames.
        for (const auto& [target, share] : {std::pair{1.3f, 0.3f}, {0.8f, 0.3f}, {1.1f, 0.4f}, {1.0f, 0.4f}})
            co_await ScaleStage(target, share, [=](float s) { return near(s, target, 0.01f); });
        co_await Seconds{1};
        co_await ScaleStage(0, 0.3f, [=](float s) { return near(s, 0, 0.01f); });
    } else if (mType == 1) {
        for (const auto& [y, share] : {std::pair{-30.0f, 0.4f}, {15.0f, 0.3f}, {-8.0f, 0.2f}, {0.0f, 0.2f}})
            co_await MoveStage({0, y}, share, [=](Vec2 p) { return near(p.y, y, 1); });
        co_await Seconds{1};
        // The way out ends 10 units short of its target: the last units would take many tiny steps
        // while the banner is already far from the centre.
        co_await MoveStage({0, -1300}, 0.2f, [](Vec2 p) { return p.y <= -1290; });
    } else {
        // Same damped swing as on the other paths, here sideways: 20 past the centre, 10 back, 5
        // past it, then rest. Positions are in layout units, so within 1 is close enough.
        for (const auto& [x, share] : {std::pair{20.0f, 0.4f}, {-10.0f, 0.3f}, {5.0f, 0.2f}, {0.0f, 0.2f}})
            co_await MoveStage({x, 0}, share, [=](Vec2 p) { return near(p.x, x, 1); });
        co_await Seconds{1};
        co_await MoveStage({1300, 0}, 0.2f, [](Vec2 p) { return p.x >= 1290; });
    }
}

// ---- The victory title and effect

void DungeonResultViewWinPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(TextTitle);
}

// Null leaves the label as it was; an empty title falls back to the plain victory text.
void DungeonResultViewWinPanel::Init(const DungeonResultData* data) {
    if (!data) return;
    if (data->Title.empty()) {
        if (TextTitle) Lan::Show(TextTitle, kWinTitle);
    } else if (TextTitle) {
        // Openers may pass the title as it stands or already rendered; either shows in the current language.
        Lan::Show(TextTitle, data->Title);
    }
}

// Unlike Init, this writes a given title straight to the label without passing it through
// Lan::Show.
void DungeonResultViewWinPanel::SetTitle(const std::string& title) {
    if (!TextTitle) return;
    if (title.empty())
        Lan::Show(TextTitle, "胜利");
    else
        TextTitle->SetText(title);
}

// Reads the label back rather than the result data, so whatever last wrote the title decides the
// answer. The text may be raw or translated by then, which is why IsTitle accepts both.
bool DungeonResultViewWinPanel::IsSweepEndResoult() const {
    return TextTitle && IsTitle(TextTitle->GetText(), kSweepTitle);
}

// The old effect goes first on showing as well as hiding, so showing the panel twice does not
// stack two effects.
void DungeonResultViewWinPanel::OnPanelShow(bool show) {
    if (mSuccessEffect) mSuccessEffect->DestroyNow();
    mSuccessEffect = nullptr;
    if (!show) return;
    API().StartRoutine(API().UIEffMgr->AsyncLoadEffect("shengli", {this, &DungeonResultViewWinPanel::OnEffect},
                                                       Object(), true, kForever));
}

// Loading is asynchronous, so another effect may have arrived since the request; it is destroyed
// before the new one takes its place. A null effect leaves the panel without one.
void DungeonResultViewWinPanel::OnEffect(Ref<QZUIEffect> effect) {
    if (mSuccessEffect) mSuccessEffect->DestroyNow();
    mSuccessEffect = effect;
    if (!effect) return;
    effect->Object().SetLocalPosition({55, 546, 0});
    effect->Object().SetLocalScale(96);
}

// Handles the sound of a defeat as well as its effect, whereas for a victory the view does that in
// OnParams.
void DungeonResultViewLostPanel::OnPanelShow(bool show) {
    if (mFailEffect) mFailEffect->DestroyNow();
    mFailEffect = nullptr;
    if (!show) return;
    API().AudioMgr->StopBackGround();
    PlayEffect(kLostSound);
    API().StartRoutine(API().UIEffMgr->AsyncLoadEffect("zdsb", {this, &DungeonResultViewLostPanel::OnEffect}, Object(),
                                                       true, kForever));
}

void DungeonResultViewLostPanel::OnEffect(Ref<QZUIEffect> effect) {
    if (mFailEffect) mFailEffect->DestroyNow();
    mFailEffect = effect;
    if (!effect) return;
    effect->CheckChgAllChildRenderOrder(10);
    effect->Object().SetLocalPosition({0, 470, 0});
    effect->Object().SetLocalScale(96);
}

// ---- Victory

void DungeonResultView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(WinPanel, RTFList, RTFList2, RTFHelperList, TextGold, TextExp, ObjBackGround, Stage);
    HANDLERS(Uix_OnQuitDungeon);
}

void DungeonResultView::CheckBagFull() {
    if (API().MyUser->EquipBag.IsBagFull()) API().SysMessage_Red("装备背包已满，清理一下吧！");
}

std::string DungeonResultView::GetEffectNameByQuality(int quality) {
    return quality < 6 ? "" : quality == 6 ? "UI-03jinjei5" : "UI-03jinjei1";
}

// Everything from an earlier showing is dropped before the new data is read, so opening without
// data shows no old awards and leaves through the main screen.
void DungeonResultView::OnParams(const ViewParams& vp) {
    mOpened = true;
    CheckBagFull();
    Data.reset();
    mHelperItemList.clear();
    for (const auto& row : {RTFList, RTFList2, RTFHelperList}) {
        if (row) row->DestroyChildren();
    }
    if (ObjBackGround) ObjBackGround->SetActive(true);
    if (const auto* data = vp.GetData<DungeonResultData>()) {
        // Kept by value, because leaving happens long after vp is gone.
        Data = *data;
        // Without an award there is nothing gained.
        const AwardResultData award = data->AwardData.value_or(AwardResultData{});
        // Must come before FitBody, which measures the rows that this call fills and switches on
        // or off.
        OnShowItems(award);
        FitBody();
        if (WinPanel) {
            WinPanel->Init(data);
            WinPanel->SetShow(true);
        }
        API().AudioMgr->StopBackGround();
        PlayEffect(kWinSound);
        ShowGains(award);
        if (Stage) Stage->Show(data->Lord);
    }
    // A timer from an earlier opening would otherwise close this showing too soon.
    mAutoClose.Stop();
    if (API().SetMgr->IsAutoFight()) mAutoClose = API().StartRoutine(AutoClose());
}

void DungeonResultView::ShowGains(const AwardResultData& award) {
    bool any = false;
    for (const auto& [label, amount] : {std::pair{TextGold, award.Gold}, std::pair{TextExp, award.Exp}}) {
        if (!label) continue;
        label->SetText("+ " + std::to_string(amount));
        // The amount's pill, its icon and its text.
        label->Object().Parent()->SetActive(amount != 0);
        // With 120 gold and no experience, the gold pill reads "+ 120", the experience pill is
        // hidden and the Gains row stays. With both at zero the row goes too.
        any |= amount != 0;
    }
    if (const auto gains = Object().FindDescendant("Gains")) gains->SetActive(any);
}

Routine DungeonResultView::AutoClose() {
    co_await Seconds{SettingManager::kAutoCloseSeconds};
    // The player may have left during the wait; a hidden view must not quit a second time.
    if (IsShow) Uix_OnQuitDungeon();
}

// Builds the award cells in one sorted run over all kinds, then the helper cells in their own row.
// FitBody relies on the rows being active exactly when they have children.
void DungeonResultView::OnShowItems(const AwardResultData& award) {
    std::vector<EventItem> items;
    award.ForAllBagItem([&items](const BagItem& item) { items.emplace_back().SetEventBagItem(item); });
    award.ForAllEquipItem([&items](const EquipItem& piece) { items.emplace_back().SetEventEquipItem(piece); });
    award.ForAllPetItem([&items](const PetItem& pet) { items.emplace_back().SetEventPetItem(pet); });
    // Collected into one list first so that the order holds across kinds. The sort is stable:
    // entries that compare equal stay as collected, bag items before equipment before pets.
    std::ranges::stable_sort(items, EventItem::Sort);
    int first = 0;
    int second = 0;
    for (const EventItem& entry : items) {
        // The first row fills up before the second starts: 8 awards give 6 and 2. Awards beyond 12
        // are sorted but get no cell.
        if (first >= kRowCells && second >= kRowCells) break;
        const Ref<SceneObject>& row = first < kRowCells ? RTFList : RTFList2;
        std::shared_ptr<QZItemData> data;
        const char* name = "";
        int quality = 0;
        switch (entry.EventDropKind) {
            case DropKind::Pet:
                if (!entry.EventPetItem) continue;
                // The cell gets its own copy of the record, since the entries live only until this
                // method returns. The same holds for the other kinds.
                data =
                    std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<PetItem>(*entry.EventPetItem));
                name = "Pet";
                quality = entry.EventPetItem->Quality;
                break;
            case DropKind::Equip:
                if (!entry.EventEquipITem) continue;
                data = std::make_shared<QZItemData>(QZItemData::kInNoBag,
                                                    std::make_shared<EquipItem>(*entry.EventEquipITem));
                name = "Equip";
                quality = entry.EventEquipITem->Quality;
                break;
            case DropKind::Item:
                if (!entry.EventBagItem) continue;
                data =
                    std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<BagItem>(*entry.EventBagItem));
                name = "Item";
                quality = entry.EventBagItem->Quality();
                break;
            default:
                GameLogError("事件奖励出现未知类型");
                continue;
        }
        const auto cell = row ? API().LoadMgr->Instantiate<QZAwardItem>(row) : nullptr;
        // The counters move only once a cell exists, so skipped entries and failed cells take up
        // no place in a row.
        if (!cell) continue;
        (first < kRowCells ? first : second) += 1;
        cell->Object().SetName(name);
        cell->OnInitItemData(data);
        cell->Object().SetActive(true);
        const std::string effect = GetEffectNameByQuality(quality);
        if (effect.empty()) continue;
        // Remembered in mEffectList so that OnHideParams can destroy them together with the
        // showing.
        if (auto made = API().UIEffMgr->LoadEffect(effect, cell->Object(), true, 5000)) {
            made->Object().SetLocalScale(1);
            mEffectList.push_back(made);
        }
    }
    // The cell and mHelperItemList share one copy of each helper. The list is filled even when no
    // cell could be made, because Uix_OnQuitDungeon uses it to decide whether the helper tip
    // follows.
    award.ForAllHelperItem([this](const HelperItem& helper) {
        auto record = std::make_shared<HelperItem>(helper);
        if (const auto cell = RTFHelperList ? API().LoadMgr->Instantiate<QZHelperBagItem>(RTFHelperList) : nullptr) {
            cell->Object().SetName("Helper");
            cell->SetData(record);
            cell->Object().SetActive(true);
        }
        mHelperItemList.push_back(std::move(record));
    });
    // The panel is as tall as the rows that hold something.
    for (const auto& row : {RTFList, RTFList2, RTFHelperList}) {
        if (row) row->SetActive(row->ChildCount() > 0);
    }
}

// The panel hangs from its top, under where the gains of a level set out. The way out keeps the guide's place under a
// short panel and follows a taller one's foot, never below the screen's; the rows that do not fit above it scroll.
void DungeonResultView::FitBody() {
    const Ref<SceneObject> body = Object().Find("Body");
    const Ref<SceneObject> cells = body ? body->FindDescendant("Cells") : nullptr;
    const Ref<SceneObject> content = cells ? cells->Find("Content") : nullptr;
    const Ref<SceneObject> leave = Object().Find("Leave");
    if (!content || !leave) return;
    // Taken once, before the first move below. Reading it on each opening would take the place
    // left by the previous showing for the template's.
    if (!mLeaveY) mLeaveY = leave->AnchoredPosition().y;
    const bool any = std::ranges::any_of(content->Children(), [](const auto& row) { return row->IsActive(); });
    cells->SetActive(any);
    // Height zero makes the rebuilt body measure only what surrounds the cells; the room is
    // computed from that.
    cells->SetSize({cells->Size().x, 0});
    platform::Layout::RebuildNow(*body);
    // The top edge from position and pivot: at y 300, height 200 and pivot 0.5 it is 300 + 200 *
    // 0.5 = 400.
    const float top = body->AnchoredPosition().y + body->Size().y * (1 - body->Pivot().y);
    const float leaveHeight = leave->Size().y;
    // What is left between the collapsed panel and the lowest place of the way out. With top 400,
    // body 200, gap 24, a way out 80 high and a foot limit of -600, that is 400 - 200 - 24 - 80 +
    // 600 = 696.
    const float room = top - body->Size().y - kLeaveGap - leaveHeight - (FittedBox::kFoot - Object().Size().y / 2);
    // As many whole rows as end above the way out, the first at least, as the other award boxes show theirs.
    const auto* const column = content->Peek<platform::LineLayout>();
    const float spacing = column ? column->Spacing : 0;
    float shown = 0;
    for (const auto& row : content->Children()) {
        if (!row->IsActive()) continue;
        const float reach = shown + (shown > 0 ? spacing : 0) + row->Size().y;
        // With rows of 200, spacing 10 and room 450, the reach grows 200, 410, 620: the third
        // stops the loop and 410 is shown. The test on shown lets the first row in even if it is
        // taller than the room.
        if (shown > 0 && reach > room) break;
        shown = reach;
    }
    cells->SetSize({cells->Size().x, shown});
    // The body's new height is read right below, so the layout has to be brought up to date here.
    platform::Layout::RebuildNow(*body);
    const float bottom = top - body->Size().y;
    // The lower of two places wins. With the panel's bottom at -300, a way out 80 high and pivot
    // 0.5, the second is -300 - 24 - 40 = -364: a template place of -350 gives way to it, one of
    // -500 stays.
    leave->SetAnchoredPosition(
        {leave->AnchoredPosition().x, std::min(*mLeaveY, bottom - kLeaveGap - leaveHeight * (1 - leave->Pivot().y))});
}

// Three ways out: new helpers lead to their tip, a showing without a battle just closes, and the
// rest quits the scene by the return key.
void DungeonResultView::Uix_OnQuitDungeon() {
    const bool sweep = WinPanel && WinPanel->IsSweepEndResoult();
    // Asks the data as well as the label, because the label may be absent or rewritten by
    // SetTitle.
    const bool noBattle = Data && (IsTitle(Data->Title, kSaveTitle) || IsTitle(Data->Title, kSweepTitle));
    if (!mHelperItemList.empty()) {
        // After a sweep no battle scene lies behind: the tip goes over the main screen, which stays.
        if (sweep || noBattle) {
            API().ViewMgr->Close(ViewList::DungeonResultView, ViewParams::NotCloseOher());
            return API().ViewMgr->Open(ViewList::GetHelperTipView, ViewParams::NotCloseOher(mHelperItemList));
        }
        // After a real battle the tip replaces the other views, and the scene is not quit from
        // here.
        return API().ViewMgr->Open(ViewList::GetHelperTipView, ViewParams::CloseOther(mHelperItemList));
    }
    if (noBattle || sweep) return API().ViewMgr->Close(ViewList::DungeonResultView, ViewParams::NotCloseOher());
    Quit(ReturnKey(Data));
}

void DungeonResultView::OnHideParams(const ViewParams&) {
    // A hide may come twice, and the task check may close the screens again.
    if (!std::exchange(mOpened, false)) return;
    API().UIEffMgr->DestroyEffectAndPrefab({"zdsb", "03jinjei5"});
    for (const auto& effect : mEffectList) {
        if (effect) effect->DestroyNow();
    }
    mEffectList.clear();
    mAutoClose.Stop();
    // The title still on the label tells a sweep from a battle; only a sweep nudges the main view
    // and starts the task check.
    if (WinPanel && WinPanel->IsSweepEndResoult()) {
        API().NotifyMgr->Notify(NotifyKeys::OnMainViewAutoDragLeft);
        API().StartRoutine(WaitForCheckUpdateTask());
    }
}

Routine DungeonResultView::WaitForCheckUpdateTask() { co_await API().DungeonMgr->CheckAutoHandleTask(true); }

// ---- Defeat

void DungeonResultLostView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(LostPanel, ObjBackGround);
    HANDLERS(Uix_OnQuitDungeon, Uix_OnClickUpgradeHelper, Uix_OnClickUpgradeEquip, Uix_OnClickBuyHelper);
}

// The copy is replaced even when no data comes, so a flag from an earlier defeat cannot steer this
// return.
void DungeonResultLostView::OnParams(const ViewParams& vp) {
    const auto* data = vp.GetData<DungeonResultData>();
    Data = data ? std::optional(*data) : std::nullopt;
    if (ObjBackGround) ObjBackGround->SetActive(true);
    if (LostPanel) LostPanel->SetShow(true);
    mAutoClose.Stop();
    if (API().SetMgr->IsAutoFight()) mAutoClose = API().StartRoutine(AutoClose());
}

Routine DungeonResultLostView::AutoClose() {
    co_await Seconds{SettingManager::kAutoCloseSeconds};
    if (IsShow) Uix_OnQuitDungeon();
}

void DungeonResultLostView::OnHideParams(const ViewParams&) {
    API().UIEffMgr->DestroyEffectAndPrefab({"zdsb"});
    mAutoClose.Stop();
}

void DungeonResultLostView::Uix_OnQuitDungeon() { Quit(ReturnKey(Data)); }
// This and the next two buttons go to a fixed place, whatever the result data says.
void DungeonResultLostView::Uix_OnClickUpgradeHelper() { Quit(DungeonManager::kToHelpers); }
void DungeonResultLostView::Uix_OnClickUpgradeEquip() { Quit(DungeonManager::kToRole); }
void DungeonResultLostView::Uix_OnClickBuyHelper() { Quit(DungeonManager::kToShop); }

// ---- The banner screen

void DungeonResultAutoView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(AutoWinPanel);
    HANDLERS(Uix_OnQuitDungeon, OnResetToAutoWinPanel);
}

void DungeonResultAutoView::OnParams(const ViewParams& vp) {
    const auto* data = vp.GetData<DungeonResultData>();
    Data = data ? std::optional(*data) : std::nullopt;
    // Has to precede PlayAndQuit: it puts the banner at its start and sets the object that Play
    // moves.
    if (AutoWinPanel) AutoWinPanel->ResetToBegin();
    API().StartRoutine(PlayAndQuit());
    API().AudioMgr->StopBackGround();
    PlayEffect(kBannerSound);
}

Routine DungeonResultAutoView::PlayAndQuit() {
    if (AutoWinPanel) co_await AutoWinPanel->Play();
    // Reached without a panel as well, so the screen still leaves, only without the flight.
    Uix_OnQuitDungeon();
}

void DungeonResultAutoView::OnResetToAutoWinPanel() {
    if (AutoWinPanel) AutoWinPanel->ResetToBegin();
}

void DungeonResultAutoView::Uix_OnQuitDungeon() { Quit(ReturnKey(Data)); }

}  // namespace QZ::Game
