/*
 * Loads an event's figures under `TFModelRoot`, puts them in fixed slots and hides the others,
 * which stay there as a cache until `DestroyAllModel`. Loading runs in routines that span several
 * frames. Each new request goes through `CheckStopAllRoutines`, which stops the old routines and
 * raises `mModelPass`; a load compares its own pass with it after a wait and gives up when they
 * differ. `mLastSetShowModel` remembers what was asked for last, so that a repeated request can be
 * skipped.
 */
#include "features/adventure/cards/MainViewModel.h"

#include <algorithm>

#include "app/resources/LoadManager.h"
#include "battle/scene/GameInActorAvatar.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/animation/SceneRandom.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "tables/codecs/EquipCodecs.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/figures/SkeloManager.h"
#include "ui/figures/UISkeloChange.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;

// The slot tables below are sized by this. Raising it without adding entries would leave the new
// elements of `kSlotScales` at 0, and figures there would vanish.
constexpr int kMaxFigures = 3;
constexpr char kModelPrefix[] = "model_";
constexpr char kModelFolder[] = "prefibs/sceneobj/";
constexpr char kTeamKey[] = "pvpteammodel";
constexpr char kAvatarName[] = "player";
// The rows of "equipadvanced" that name a class.
constexpr std::size_t kLookCells = 9;

constexpr Vec3 kSlots[kMaxFigures] = {{0, 0, 0}, {-2, 0.2f, 2}, {2, 0.5f, 2}};
constexpr float kSlotScales[kMaxFigures] = {1, 0.8f, 0.6f};
constexpr Vec3 kTeamSlots[kMaxFigures] = {{0, -1.5f, 0}, {-3, -0.5f, 2}, {3, -0.5f, 2}};
constexpr Vec3 kRandomPlayerSlot(0.7f, -1.8f, 0);
constexpr float kPlayerScale = 0.6f;
constexpr float kAvatarScale = 0.5f;

// A cloth or weapon of an "equipadvanced" row, or the class's own when the name finds none.
int LookOrDefault(const std::string& equipSys, int fallback) {
    // 0 stands for "no id", whether the name is empty or the lookup finds nothing.
    const int id = equipSys.empty() ? 0 : SkeloManager::GetWeaponIdByEquipId(equipSys);
    return id != 0 ? id : fallback;
}

}  // namespace

REGISTER_COMPONENT(MainViewModel);

void MainViewModel::Declare(Fields& fields) {
    DialogViewRes::Declare(fields);
    FIELDS(TFModelRoot);
}

std::string MainViewModel::MakeShowKey(const std::vector<MainViewModelData>& list) {
    std::string key;
    // Models a, b, c and d give "a|b|c|". Scale, level and captions do not enter, so lists that
    // differ only there share a key.
    for (std::size_t i = 0; i < list.size() && i < kMaxFigures; ++i) key += list[i].ModelName + "|";
    return key;
}

// An index out of range takes the nearest slot: -1 gives slot 0, and 7 gives slot 2.
Vec3 MainViewModel::SlotPosition(int index) { return kSlots[std::clamp(index, 0, kMaxFigures - 1)]; }
float MainViewModel::SlotScale(int index) { return kSlotScales[std::clamp(index, 0, kMaxFigures - 1)]; }

UserWork MainViewModel::RandomWork() {
    const int work = platform::SceneRandom(1, 6);
    // Draws of 3 and 4 both end as 4, so that class takes two of the five possible draws.
    return static_cast<UserWork>(work == 3 ? 4 : work);
}

void MainViewModel::OnWake() {
    API().NotifyMgr->Reg(NotifyKeys::OnDisableMainEventCamera, {this, &MainViewModel::OnDisableMainEventCamera});
    // The notice registered above reaches only scenes that already exist. One made while the task
    // dialog is open has to look for itself and hide.
    if (API().ViewMgr && API().ViewMgr->IsViewOpen(ViewList::TaskDialogView)) Object().SetActive(false);
}

void MainViewModel::OnDestroy() {
    if (API().NotifyMgr)
        API().NotifyMgr->UnReg(NotifyKeys::OnDisableMainEventCamera, {this, &MainViewModel::OnDisableMainEventCamera});
    CheckStopAllRoutines();
}

// A story dialog covers the cards; the scene keeps everything and waits to be shown again.
void MainViewModel::OnDisableMainEventCamera(const NotifyParams&) { Object().SetActive(false); }

// Stopping the handles ends the routines, and the raised pass catches a load that still resumes:
// one started with pass 4 finds 5 and gives up. A new routine that works on the figures needs its
// handle in this list.
void MainViewModel::CheckStopAllRoutines() {
    ++mModelPass;
    for (RoutineHandle* routine : {&loadModelRoutine, &loadPVPRoutine, &setAllAvatarRoutine}) {
        routine->Stop();
        *routine = {};
    }
}

void MainViewModel::ShowModel(std::vector<MainViewModelData> list) {
    if (list.empty()) {
        CheckStopAllRoutines();
        // With the key cleared, the same list is loaded again when it comes back after an empty
        // one.
        mLastSetShowModel.clear();
        return ClearModelShow();
    }
    // Comes before the test below, so that a "player" figure left active cannot pass for a figure
    // of this list.
    HideAllPVPModel();
    std::string key = MakeShowKey(list);
    if (key == mLastSetShowModel && JudgeAllChildIsActive()) return;
    mLastSetShowModel = std::move(key);
    CheckStopAllRoutines();
    // `mModelPass` is read after `CheckStopAllRoutines` has raised it; an earlier value would make
    // the new load give up after its first wait.
    loadModelRoutine = API().StartRoutine(LoadModel(std::move(list), mModelPass));
}

void MainViewModel::SetOpen(SceneObject& figure, bool open) {
    const auto lid = figure.FindDescendant("Lid");
    const auto thrownBack = figure.FindDescendant("LidOpen");
    // Both parts are needed. A figure with only one of them, or none, stays as it is, so this can
    // be called on any figure.
    if (!lid || !thrownBack) return;
    lid->SetActive(!open);
    thrownBack->SetActive(open);
}

void MainViewModel::OpenShown() {
    mOpen = true;
    for (const auto& figure : TFModelRoot->Children()) {
        if (figure->IsActive()) SetOpen(*figure, true);
    }
}

void MainViewModel::ShutShown() {
    mOpen = false;
    for (const auto& figure : TFModelRoot->Children()) {
        if (figure->IsActive()) SetOpen(*figure, false);
    }
}

// `list` is taken by value, so that `entry` stays valid across the waits. `used` collects the
// figures already claimed: if a list names one model twice, the first entry takes the cached child
// and the second, finding it claimed, looks for another or loads one.
Routine MainViewModel::LoadModel(std::vector<MainViewModelData> list, int pass) {
    std::vector<Ref<SceneObject>> used;
    const auto isUsed = [&](const Ref<SceneObject>& child) { return std::ranges::find(used, child) != used.end(); };
    for (int i = 0; i < kMaxFigures && i < static_cast<int>(list.size()); ++i) {
        const MainViewModelData& entry = list[i];
        if (entry.ModelName == kRandomPlayer) {
            co_await LoadRandomPlayerModel(&used);
            if (!IsCurrent(pass)) co_return;
            // The random player has its own place, but the entry still uses up its index: an entry
            // after it at index 1 stands in slot 1.
            continue;
        }
        const std::string key = kModelPrefix + entry.ModelName;
        Ref<SceneObject> figure;
        for (const auto& child : TFModelRoot->Children()) {
            if (child->Name() == key && !isUsed(child)) {
                figure = child;
                break;
            }
        }
        if (!figure) {
            // The callback writes to `key` and `figure` by reference, which works because both
            // live in this routine while it waits. The name it sets is what lets a later search
            // find the figure.
            co_await LoadManager::AsyncLoadSceneobj(kModelFolder + entry.ModelName, TFModelRoot,
                                                    [&](const Ref<SceneObject>& loaded) {
                                                        loaded->SetName(key);
                                                        figure = loaded;
                                                    });
            // A later call took over: what came is kept, hidden, for a list that names it again.
            if (!IsCurrent(pass)) {
                if (figure) figure->SetActive(false);
                co_return;
            }
            // A model that fails to load leaves its slot empty, and the remaining entries still
            // come.
            if (!figure) continue;
        }
        figure->SetActive(true);
        SetOpen(*figure, mOpen);
        used.push_back(figure);
        Place(*figure, i, entry.Scale);
    }
    // Only now are the figures of the previous list hidden, so the card does not stand empty
    // during the load.
    ClearModelShow(&used);
    loadModelRoutine = {};
}

Routine MainViewModel::LoadRandomPlayerModel(std::vector<Ref<SceneObject>>* used) {
    const UserWork work = RandomWork();
    std::vector<std::string> cloths;
    std::vector<std::string> weapons;
    Tables().ForAllTable(TableDef::EQUIPADVANCED, [&](int, const TabRow& row) {
        // Rows too short to hold the cells read below are skipped.
        if (row.size() < kLookCells) return;
        if (CellToInt(CellAt(row, TABEquipAdvanced::UserWork)) != static_cast<int>(work)) return;
        const int type = CellToInt(CellAt(row, TABEquipAdvanced::EquipType));
        const std::string look = CellToString(CellAt(row, TABEquipAdvanced::EquipSys));
        if (type == static_cast<int>(EquipAdvancedTreeType::时装)) cloths.push_back(look);
        if (type == static_cast<int>(EquipAdvancedTreeType::时装武器)) weapons.push_back(look);
    });
    // A class without such rows wears its own cloth and weapon.
    const auto pick = [](const std::vector<std::string>& looks) {
        return looks.empty() ? std::string() : looks[platform::SceneRandom(static_cast<int>(looks.size()))];
    };
    // `LoadPVPPlayerSkeloModel` wants four fields and reads only the last two, so the zeros merely
    // fill the first two places.
    const std::string dress = "0|0|" + pick(cloths) + "|" + pick(weapons);
    GameLog("####### 随机玩家, 职业：{}  时装数据：{}", TableDef::GetWorkName(work), dress);
    if (const auto figure = LoadPVPPlayerSkeloModel(work, dress)) {
        figure->SetActive(true);
        // The name lacks the "model_" prefix, so the search in `LoadModel` never reuses this
        // figure and each call dresses a new one.
        figure->SetName("RandomPlayer" + std::to_string(static_cast<int>(work)));
        figure->SetLocalPosition(kRandomPlayerSlot);
        figure->SetLocalScale(kPlayerScale);
        used->push_back(figure);
    }
    co_await EndOfFrame{};
}

Ref<SceneObject> MainViewModel::LoadPVPPlayerSkeloModel(UserWork work, const std::string& equips) const {
    const auto figure = LoadManager::LoadSceneobj(TableDef::GetSkeloUIPlayerPath(static_cast<int>(work)), TFModelRoot);
    if (!figure) return nullptr;
    figure->SetActive(true);
    const auto skelo = figure->Get<UISkeloChange>();
    const auto fields = Split(equips, "|");
    // Without the component, or with a dress that does not have four fields, the figure is
    // returned in the look of its template.
    if (!skelo || fields.size() != 4) return figure;
    const int cloth = LookOrDefault(fields[2], SkeloManager::GetDefaultCloth(work));
    const int weapon = LookOrDefault(fields[3], SkeloManager::GetDefaultWeapon(work));
    skelo->CombineSkelo(SuitType::Weapon, weapon, SuitType::Body, cloth, true);
    return figure;
}

void MainViewModel::ShowPVPModel(const GameEventPVPTeam* tm) {
    // Keys from `MakeShowKey` end in "|" unless empty, so none equals this one, and the next
    // `ShowModel` with figures loads them anew.
    mLastSetShowModel = kTeamKey;
    CheckStopAllRoutines();
    std::vector<GameEventPVPUser> members;
    if (tm) {
        // Members are copied, so the load does not depend on how long `tm` lives. Empty places
        // close up: with only User1 and User3 set, User3 stands in the second slot.
        for (const auto* user : {&tm->User1, &tm->User2, &tm->User3}) {
            if (*user) members.push_back(**user);
        }
    }
    if (members.empty()) return ClearModelShow();
    loadPVPRoutine = API().StartRoutine(LoadPVPTeamModel(std::move(members), mModelPass));
}

Routine MainViewModel::LoadPVPTeamModel(std::vector<GameEventPVPUser> members, int pass) {
    // A team starts from an empty root, so cached figures of earlier events go too and must be
    // loaded again later.
    TFModelRoot->DestroyChildren();
    for (std::size_t i = 0; i < members.size() && i < kMaxFigures; ++i) {
        if (const auto figure = LoadPVPPlayerSkeloModel(static_cast<UserWork>(members[i].Work), members[i].Equip)) {
            figure->SetLocalPosition(kTeamSlots[i]);
            figure->SetLocalScale(kPlayerScale);
        }
        // One member is made per frame, which spreads the cost of loading; a newer request can
        // take over between two members.
        co_await EndOfFrame{};
        if (!IsCurrent(pass)) co_return;
    }
    loadPVPRoutine = {};
}

Ref<SceneObject> MainViewModel::LoadPVPPlayerModelShow(UserWork work, const std::string& equips) {
    const auto figure = LoadManager::LoadSceneobj(TableDef::GetWorkModelPath(static_cast<int>(work)), TFModelRoot);
    if (!figure) return nullptr;
    // `HideAllPVPModel` finds the figure by this name.
    figure->SetName(kAvatarName);
    figure->SetLocalPosition(Vec3(0));
    figure->SetLocalScale(kAvatarScale);
    figure->SetActive(true);
    if (!figure->Get<GameInActorAvatar>()) figure->Add<GameInActorAvatar>();
    if (!figure->Get<GameInActorAvatar>()) {
        GameLog("<color=#FF0000>划怪PVP事件 创建 GameInActorAvatar 失败！</color>");
        return figure;
    }
    // The handle holds one dressing at a time, so an earlier one is stopped before it is replaced.
    setAllAvatarRoutine.Stop();
    setAllAvatarRoutine = API().StartRoutine(DelaySetAllAvatar(figure, equips, work));
    return figure;
}

// Despite the name there is no wait inside: once it runs, it dresses the figure in one go.
Routine MainViewModel::DelaySetAllAvatar(Ref<SceneObject> figure, std::string equips, UserWork work) {
    const auto avatar = figure ? figure->Get<GameInActorAvatar>() : nullptr;
    if (!avatar) co_return;
    GameInActorAvatar::Dressing parts;
    if (equips.empty()) {
        GameLog("<color=#FF0000>划怪PVP事件 玩家换装数据丢失</color>");
    } else {
        for (const std::string& field : Split(equips, "|")) {
            // Empty fields are skipped before the number is read: "101||205" adds parts 101 and
            // 205.
            if (!field.empty()) SqlTabEquipModel::AddEquipPart(ToInt(field), parts);
        }
    }
    avatar->SetAllPart(&parts, work);
}

void MainViewModel::Place(SceneObject& figure, int index, float scale) const {
    figure.SetLocalPosition(SlotPosition(index));
    // The entry's own scale is multiplied by the slot's: 1.5 in slot 1 gives 1.5 * 0.8 = 1.2.
    figure.SetLocalScale(scale * SlotScale(index));
}

void MainViewModel::ClearModelShow(const std::vector<Ref<SceneObject>>* shown) const {
    // Without a list every child is hidden. Nothing is destroyed, so `LoadModel` can take the
    // figures up again.
    for (const auto& child : TFModelRoot->Children())
        child->SetActive(shown && std::ranges::find(*shown, child) != shown->end());
}

void MainViewModel::HideAllPVPModel() const {
    for (const auto& child : TFModelRoot->Children()) {
        if (child->Name() == kAvatarName) child->SetActive(false);
    }
}

// True as soon as one child is active, and false for an empty root.
bool MainViewModel::JudgeAllChildIsActive() const {
    return std::ranges::any_of(TFModelRoot->Children(),
                               [](const Ref<SceneObject>& child) { return child->IsActive(); });
}

// Destroys only the hidden children; the figures on show stay. A later list that names a destroyed
// model has to load it again.
void MainViewModel::DestroyAllModel() const {
    for (const auto& child : TFModelRoot->Children()) {
        if (!child->IsActive()) child->Destroy();
    }
}

void MainViewModel::DestroyHidden() const {
    DestroyAllModel();
    DestroyAllRes();
}

}  // namespace QZ::Game
