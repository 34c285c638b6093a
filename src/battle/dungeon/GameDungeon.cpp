/*
 * Runs a battle between two camps of fixed slots. The event data fills the wave queue,
 * InitGameDungeon opens the battle, and OnMainUpdate then steps it until OverKind is set. Within a
 * frame, newcomers are born, the camp B AI and moves act, free camp B slots are refilled, fighters
 * are stepped and last the camps are tested for defeat. AddToList puts a fighter in its slot at
 * once, but its birth waits in mNewCreateActor. Slots and the death list keep fighters alive,
 * while the key table refers to them weakly.
 */
#include "battle/dungeon/GameDungeon.h"

#include <utility>

#include "battle/BattleScene.h"
#include "battle/actors/DungeonActor.h"
#include "foundation/util/StringTools.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

GameDungeon::GameDungeon(int dunid)
    : DunID(dunid),
      NPCMaker(*this, TableDef::GetTableString(TableDef::DUNGEON, dunid, TABDungeon::NPCMaker)),
      CampAIForB(*this, CampB) {
    // The bus gets a plain pointer to this object, so the destructor must take the same
    // registration back.
    if (Battle().Bus) Battle().Bus->Reg("OnCreateActorOK", {this, &GameDungeon::OnCreateActorOK});
    InitList();
}

GameDungeon::~GameDungeon() {
    if (Battle().Bus) Battle().Bus->UnReg("OnCreateActorOK", {this, &GameDungeon::OnCreateActorOK});
    // Gathers strong references first, so that no fighter disappears while links are being
    // released. One fighter may be in several of these lists and is then released more than once.
    std::vector<ActorPtr> all(mDieList.begin(), mDieList.end());
    all.insert(all.end(), mListA.begin(), mListA.end());
    all.insert(all.end(), mListB.begin(), mListB.end());
    all.insert(all.end(), mNewCreateActor.begin(), mNewCreateActor.end());
    // The key table also reaches fighters that were made but not placed. Keys whose fighter is
    // gone give null and are skipped below.
    for (const auto& [key, actor] : mAllActor) all.push_back(actor.lock());
    for (const ActorPtr& actor : all) {
        if (actor) actor->ReleaseBattleLinks();
    }
}

void GameDungeon::InitDataFromMsg(const QZBase::MemoryStreamDic* msg) {
    if (!msg) return;
    const std::optional<UserGameEventData> ued = msg->Get<UserGameEventData>("EData");
    DunWorldKey = msg->Get<std::string>("WorldKey");
    DunKey = msg->Get<std::string>("DunKey");
    NetKey = msg->Get<int>("NetKey");
    SetDunData(ued);
}

void GameDungeon::SetDunData(const std::optional<UserGameEventData>& ued) {
    mEventData = ued;
    NPCMaker.Clear();
    // The level from the event is passed as an addition to the monster's table level, not as its
    // final level.
    if (ued) ued->GetAllMonster([this](int, int npcid, int level, int count) { NPCMaker.AddNPC(npcid, count, level); });
    // Taken while the queue is still full, before slots start to draw from it.
    MaxNPCCount = NPCMaker.LeftCount();
}

platform::Routine GameDungeon::InitGameDungeon() {
    // Ordering comes before the build steps, since a fighter already drawn from the queue would
    // escape it.
    NPCMaker.ReOrderList();
    co_await BuildPlayer();
    co_await BuildMonster();
    co_await InitPosEff();
    mStartTime = QZBase::DateTime::Now();
    // Counted down in seconds, so a battle may last one hour.
    mLeftDungeonTime = 3600;
    // The screen shows the count as it opens, before the first of them is born.
    CountLeftNPC();
    // Set last because OnMainUpdate does nothing until it is true, which keeps frames out while
    // the steps above are suspended.
    IsBuildDungeonOver = true;
}

platform::Routine GameDungeon::EnterSceneAfter() { co_return; }
platform::Routine GameDungeon::BuildPlayer() { co_return; }
platform::Routine GameDungeon::BuildMonster() { co_return; }

void GameDungeon::CheckDunTime(float dt) {
    mLeftDungeonTime -= dt;
    if (mLeftDungeonTime <= 0) Close();
}

void GameDungeon::OnMainUpdate(float dt) {
    if (!IsBuildDungeonOver || !IsBuildSceneOver || OverKind != DungeonOverKind::NotOver) return;
    mUpdating = true;
    UpdateFrame(dt);
    mUpdating = false;
    // Fighters reported ready during the frame are prepared here, after the walks over the camps.
    // The list is emptied first, so each report is handled once.
    for (const ActorPtr& actor : std::exchange(mReadyAfterFrame, {})) actor->SetAsPrepareOK();
}

void GameDungeon::UpdateFrame(float dt) {
    CheckDunTime(dt);
    // If the time check has ended the battle, the rest of the frame must not run.
    if (OverKind != DungeonOverKind::NotOver) return;
    OnInitNewActor();
    const int msec = platform::ToInt(dt * 1000.0f);
    // Skills are held back until this reaches zero; see the end of UpateForList.
    DungeonCreateMilSec -= msec;
    CampAIForB.UpdateForAI(dt);
    CheckSwitchPosA(dt);
    CheckSwitchPosB(dt);
    UpdateForPointedTarget(dt);
    // Runs before the fighters are stepped and tested, so a newly filled slot already counts in
    // this frame's defeat test.
    CheckMakeNPCList();
    PosEffUpdate(msec);
    UpateForList(msec);
    bool alllistadie = true;
    bool alllistbdie = true;
    LateUpateForList(msec, alllistadie, alllistbdie);
    // Camp B is not beaten while opponents are still queued, even if its slots are empty or hold
    // only the dead.
    if (NPCMaker.LeftCount() >= 1) alllistbdie = false;
    if (!alllistadie && !alllistbdie) return;
    // If both camps fall in the same frame, the result is the defeat of camp A.
    OverKind = alllistadie ? DungeonOverKind::AllPlayerDie : DungeonOverKind::AllMonsterDie;
    if (RFIFlag() != 0) {
        ForAllList(
            [](DungeonActor& actor) {
                if (!actor.IsMarkAsDie) actor.ToStatCurAttr();
                return true;
            },
            10);
    }
    if (Battle().CloseDungeon) Battle().CloseDungeon(*this);
}

void GameDungeon::OnInitNewActor() {
    ActorPtr actor;
    {
        const std::lock_guard lock(mNewCreateLock);
        if (mNewCreateActor.empty()) return;
        // At most one newcomer is handled per frame. The lock covers just the queue and is
        // released before OnBirth, so a birth may itself add another fighter.
        actor = std::move(mNewCreateActor.front());
        mNewCreateActor.pop_front();
    }
    if (!actor) return;
    if (actor->OnBirth()) {
        // A fighter that no longer stands in a slot is born without an announcement.
        if (GetToCPosOfActor(*actor) >= 0) {
            Battle().Notify("GameInActorBirth");
            CountLeftNPC();
            Battle().Notify("GameInLeftAliveCount");
        }
    } else {
        const std::lock_guard lock(mNewCreateLock);
        // A birth that is not finished goes to the back and is tried again after the others in the
        // queue.
        mNewCreateActor.push_back(std::move(actor));
    }
}

std::size_t GameDungeon::NewActorQueueSize() const {
    const std::lock_guard lock(mNewCreateLock);
    return mNewCreateActor.size();
}

void GameDungeon::UpateForList(int msec) {
    DungeonActor* chosen = nullptr;
    ActorSkillInfo* held = nullptr;
    // Copies: a skill or a death may change a camp while it is walked.
    for (const ActorList* camp : {&mListA, &mListB}) {
        const ActorList list = *camp;
        for (const ActorPtr& actor : list) {
            if (!actor || actor->IsDieOrQuit()) continue;
            actor->BaseUpdate(msec);
            // Camp A is walked first, so its fighters are asked first. Once a skill is held, a
            // later fighter is asked only if that skill has HelperID 0 and the fighter is using a
            // helper skill.
            const bool ask = !held || (held->HelperID == 0 && actor->IsHelperUseSkill());
            if (ask) {
                chosen = actor.get();
                held = actor->UpdateForSkill();
            }
            // Ticks run for each living fighter, whether or not it was asked for a skill.
            actor->UpdateForDHOT();
        }
    }
    if (chosen && held && DungeonCreateMilSec <= 0) {
        // The chosen fighter is known by a plain pointer and the list copies are gone, so this
        // reference keeps it alive if the skill removes it from its slot.
        const ActorPtr keep = chosen->shared_from_this();
        OnTryUseSkill(chosen, held);
    }
}

void GameDungeon::OnTryUseSkill(DungeonActor* actor, ActorSkillInfo* skill) {
    if (!actor || !skill) return;
    actor->UseSkill(skill);
    // The skill's own bookkeeping comes before the test, so IsSkillOver sees this use as well.
    skill->AfterSkillUse();
    if (skill->IsSkillOver()) actor->OverCurSkill();
}

void GameDungeon::LateUpateForList(int msec, bool& alllistadie, bool& alllistbdie) {
    // Each camp starts as down, and one fighter that is still being born or has at least 1 HP
    // clears that. An empty camp, or one whose fighters have quit, therefore counts as down.
    alllistadie = true;
    alllistbdie = true;
    const auto test = [msec](const ActorList& list, bool& down) {
        for (const ActorPtr& actor : list) {
            if (!actor) continue;
            if (actor->IsQuit()) {
                actor->ForceDisappear();
                continue;
            }
            // A newcomer may have no HP yet, so an unfinished birth also keeps its camp in the
            // battle.
            if (!actor->IsBirthOver()) down = false;
            if (actor->HP() < 1) {
                actor->DieUpdate(msec);
            } else {
                down = false;
            }
        }
    };
    test(mListA, alllistadie);
    test(mListB, alllistbdie);
}

void GameDungeon::CheckMakeNPCList() {
    bool placed = false;
    for (int slot = 0; slot < CampSlotCount; ++slot) {
        const ActorPtr& current = mListB[slot];
        // A dead fighter keeps its slot until it has disappeared, so a replacement does not take
        // its place too early.
        if (current && !(current->IsDieOrQuit() && current->IsDieAndDisappear())) continue;
        const ActorPtr next = NPCMaker.BuildNextActor();
        // Without a fighter to place, filling stops for this frame and the remaining slots wait
        // for the next one.
        if (!next) break;
        AddToListB(slot, next);
        placed = true;
    }
    if (placed) RefreshActorIndex();
}

void GameDungeon::AddToList(ActorList& list, int pos, const ActorPtr& actor) {
    if (pos < 0 || pos >= static_cast<int>(list.size()) || !actor) return;
    // A fighter already in this camp is not given a second slot or queued for birth again.
    if (std::find(list.begin(), list.end(), actor) != list.end()) return;
    actor->Dungeon = this;
    list[pos] = actor;
    const std::lock_guard lock(mNewCreateLock);
    mNewCreateActor.push_back(actor);
}

void GameDungeon::AddToListA(int pos, const ActorPtr& actor) { AddToList(mListA, pos, actor); }
void GameDungeon::AddToListB(int pos, const ActorPtr& actor) { AddToList(mListB, pos, actor); }

void GameDungeon::RefreshActorIndex() {
    for (const ActorList* camp : {&mListA, &mListB}) {
        for (int slot = 0; slot < static_cast<int>(camp->size()); ++slot) {
            if ((*camp)[slot]) (*camp)[slot]->ActorIndex = slot;
        }
    }
}

const ActorList& GameDungeon::GetCompanionList(const DungeonActor& actor) const {
    return actor.CampFlag() == CampA ? mListA : mListB;
}

const ActorList& GameDungeon::GetEnemyList(const DungeonActor& actor) const {
    return actor.CampFlag() == CampB ? mListA : mListB;
}

void GameDungeon::ForAllList(const ActionForAllActor& action, int kind) const {
    std::vector<const ActorList*> camps;
    // 1 walks camp A, 2 camp B and 10 both; another value visits nobody.
    if (kind == 1) camps = {&mListA};
    if (kind == 2) camps = {&mListB};
    if (kind == 10) camps = {&mListA, &mListB};
    for (const ActorList* camp : camps) {
        // The action may change the camp, so a copy is walked. A false result ends the whole walk,
        // including a camp not yet reached.
        const ActorList list = *camp;
        for (const ActorPtr& actor : list) {
            if (actor && !action(*actor)) return;
        }
    }
}

// With 5 opponents queued and 2 standing in camp B the count is 7.
void GameDungeon::CountLeftNPC() { LeftNPCCount = NPCMaker.LeftCount() + CurAliveCount(); }

int GameDungeon::CurAliveCount() const {
    int count = 0;
    for (const ActorPtr& actor : mListB) {
        if (actor && !actor->IsDieOrQuit()) ++count;
    }
    return count;
}

ActorPtr GameDungeon::GetActorByUID(int uid) const {
    for (const ActorList* camp : {&mListA, &mListB}) {
        for (const ActorPtr& actor : *camp) {
            if (actor && actor->UID() == uid) return actor;
        }
    }
    return nullptr;
}

bool GameDungeon::IsInAList(std::string_view key) const { return SearchActor<DungeonActor>(key, &mListA) != nullptr; }
bool GameDungeon::IsInBList(std::string_view key) const { return SearchActor<DungeonActor>(key, &mListB) != nullptr; }

int GameDungeon::GetToCPosOfActor(const DungeonActor& actor) const {
    for (int slot = 0; slot < CampSlotCount; ++slot) {
        if (mListA[slot].get() == &actor) return slot;
        // Camp B is shifted by 10: slot 2 gives 2 in camp A and 12 in camp B, and -1 means the
        // fighter holds no slot.
        if (mListB[slot].get() == &actor) return 10 + slot;
    }
    return -1;
}

std::string GameDungeon::MakeActorKey(char16_t camp, char kind) {
    std::string key;
    do {
        key = std::string(1, static_cast<char>(camp)) + kind +
              QZBase::StringTools::GetRandomString(4, QZBase::StringTools::CharPool::Simple);
    } while (mAllActor.contains(key));
    // The key is reserved with an empty reference, so another call cannot hand it out before
    // LinkActorKey fills it.
    mAllActor.emplace(key, std::weak_ptr<DungeonActor>());
    return key;
}

void GameDungeon::LinkActorKey(const std::string& key, const ActorPtr& actor) {
    const auto found = mAllActor.find(key);
    if (found != mAllActor.end()) found->second = actor;
}

void GameDungeon::MarkActorDie(const ActorPtr& actor, const ActorPtr&) {
    if (!actor) return;
    // Holding the fighter here lets it outlive the reuse of its slot.
    mDieList.push_back(actor);
    CountLeftNPC();
    Battle().Notify("GameInLeftAliveCount");
}

void GameDungeon::OnCreateActorOK(const NotifyParams& params) {
    // The bus names no battle, and a battle still held by its report hears the figures of the one that took its place.
    if (const auto actor = params.GetParams<ActorPtr>("data"); actor && *actor && (*actor)->Dungeon == this) {
        // Preparing a fighter in the middle of a frame could change what the frame is still
        // walking, so it waits for the end of OnMainUpdate.
        if (mUpdating)
            mReadyAfterFrame.push_back(*actor);
        else
            (*actor)->SetAsPrepareOK();
    }
}

void GameDungeon::SendToAllClient(std::string_view func, const QZBase::KeyValues& args) {
    SendToAllList(mListA, func, args);
    SendToAllList(mListB, func, args);
}

void GameDungeon::SendToAllList(const ActorList& list, std::string_view func, const QZBase::KeyValues& args) {
    for (const ActorPtr& actor : list) {
        if (actor) actor->ToCount(func, args);
    }
}

int GameDungeon::RFIFlag() {
    // -1 means not worked out yet. The answer is kept, so DunKey must be set before the first
    // call.
    if (mRealTimeFightInfoFlag != -1) return mRealTimeFightInfoFlag;
    const std::vector<std::string> parts = platform::Split(DunKey, "_");
    // A key of the form a_7_b has three parts and gives 7. Two parts or fewer, or a middle part
    // that is no number, give 0, which turns the reports off.
    mRealTimeFightInfoFlag = parts.size() > 2 ? platform::ParseInt(parts[1]).value_or(0) : 0;
    return mRealTimeFightInfoFlag;
}

}  // namespace QZ::Game
