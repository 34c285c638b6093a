/*
 * Builds an adventure battle and keeps a check record of one watched monster. InitGameDungeon
 * queues opponents found by power window before the base set-up runs, and BuildPlayer fills camp
 * A, with loans in the guide battle and two fetched allies in a group-boss event. The
 * constructor's id list decides which monster may start m_PVENPCTrackingData; frame updates then
 * push its extremes, and MakeDungeonOverParamList adds them to the base's report. The build steps
 * are coroutines, so InitGameDungeon and BuildPlayer ask IsStillCurrent after a load before they
 * go on.
 */
#include "battle/dungeon/GameDungeonPVE.h"

#include "battle/BattleScene.h"
#include "battle/actors/DungeonFightPet.h"
#include "battle/actors/DungeonNPC.h"
#include "battle/actors/DungeonPlayer.h"
#include "battle/modes/PlayerCamp.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

namespace {

using QZBase::StringEx::ToInt;

// The order is the index: AddGuideDungeonPlayerSkill reads entry uw - 1, so moving a name gives
// its skills to another Work value, and a longer array needs a wider range check there.
constexpr std::string_view kGuideSkillParams[] = {"引导关卡_战士_技能", "引导关卡_法师_技能", "引导关卡_牧师_技能",
                                                  "引导关卡_刺客_技能", "引导关卡_学士_技能"};

}  // namespace

// Collects the ids of the monsters worth tracking. Records are parted by "|" and their fields by
// ":"; only the first field is used here, but a record without exactly 12 fields is ignored. An id
// that occurs in several records is kept once.
GameDungeonPVE::GameDungeonPVE(int dunid) : GameDungeon(dunid) {
    const std::string data =
        TableDef::GetTableString(TableDef::PARAMETER, ToInt("数据校验_怪物战斗属性校验"), TABParameter::Data);
    for (const std::string& record : platform::Split(data, "|", platform::EmptyPieces::Drop)) {
        const std::vector<std::string> fields = platform::Split(record, ":");
        if (fields.size() != 12) continue;
        const int id = ToInt(fields[0]);
        if (std::find(m_NeedTrackingNPCIDList.begin(), m_NeedTrackingNPCIDList.end(), id) ==
            m_NeedTrackingNPCIDList.end()) {
            m_NeedTrackingNPCIDList.push_back(id);
        }
    }
}

platform::Routine GameDungeonPVE::InitGameDungeon() {
    // Holds the battle alive while this coroutine is suspended; it also means that the battle must
    // already be owned by a shared_ptr.
    const std::shared_ptr<GameDungeon> self = shared_from_this();
    bool askedForPlayers = false;
    if (mEventData) {
        // The players join the queue after the event's monsters; a window never loads a player twice.
        const std::vector<int> powerlist = PlayerPowerList();
        // The list starts with the local player's id, so that players are not matched against
        // themselves, or with 0 when no hook supplies one. It is shared because each successful
        // load appends to it for the windows that follow.
        auto exclusions =
            std::make_shared<std::vector<int>>(1, Battle().LocalPlayerUID ? Battle().LocalPlayerUID() : 0);
        for (std::size_t i = 0; i + 1 < powerlist.size(); i += 2) {
            // A window whose maximum lies below its minimum is skipped and does not count as
            // asking: {100, 200, 300, 250} loads one player for 100 to 200 and nobody for the
            // second pair.
            if (powerlist[i + 1] < powerlist[i]) continue;
            askedForPlayers = true;
            co_await LoadPVEPlayerDataByPower({powerlist[i], powerlist[i + 1]}, exclusions);
            if (!OtherPlayers().IsStillCurrent(*this)) co_return;
            co_await platform::Seconds{0.05f};
        }
    }
    co_await GameDungeon::InitGameDungeon();
    // Counted only after the loads above, so that players queued by AddEPlayer are part of the
    // total.
    MaxNPCCount = NPCMaker.LeftCount();
    // Players who failed to come leave a battle against nobody, which is no battle to report as won.
    if (askedForPlayers && MaxNPCCount == 0 && OtherPlayers().IsStillCurrent(*this) &&
        OtherPlayers().LeaveWithoutOpponent) {
        OtherPlayers().LeaveWithoutOpponent(*this);
    }
}

platform::Routine GameDungeonPVE::TryCreateActor(int uid, char16_t camp, int pos, BuildOtherUserAndActor callback) {
    co_await TryCreateOtherActor<DungeonCountryActor, DungeonCountryUser>(shared_from_this(), uid, camp, pos,
                                                                          std::move(callback));
}

// Flattens the event's windows two numbers at a time, so the length is always even, as the
// stepping loop in InitGameDungeon expects. Without an event the list is empty and no player is
// asked for.
std::vector<int> GameDungeonPVE::PlayerPowerList() const {
    std::vector<int> powers;
    if (mEventData) {
        mEventData->GetAllPlayerPower([&powers](int, int minpower, int maxpower) {
            powers.push_back(minpower);
            powers.push_back(maxpower);
        });
    }
    return powers;
}

// Both parameters are taken by value, so they live in the coroutine's frame across the wait.
// `exclusions` must not be null. A missing hook or a list that is not one pair ends the call
// without any change.
platform::Routine GameDungeonPVE::LoadPVEPlayerDataByPower(std::vector<int> powerlist,
                                                           std::shared_ptr<std::vector<int>> exclusions) {
    if (!OtherPlayers().LoadPlayerByPower || powerlist.size() != 2) co_return;
    auto fighting = std::make_shared<std::optional<QZBase::MemoryStreamDic>>();
    co_await OtherPlayers().LoadPlayerByPower(powerlist[0], powerlist[1], *exclusions, fighting);
    // An optional still empty after the wait means that nobody came; the queue and the exclusions
    // then stay as they were, and the next window can still be tried.
    if (!*fighting) co_return;
    DungeonEventPVPUser user;
    user.InitFromMSG(**fighting);
    NPCMaker.AddEPlayer(std::move(user));
    exclusions->push_back((*fighting)->Get<int>("OUID"));
}

bool GameDungeonPVE::IsGuideDungeon() {
    // 0 stands for "not read yet". The parameter is looked up again on each call until it yields
    // an id other than 0, which is then kept for the life of the battle.
    if (mGuideDungeonSysID == 0) {
        const auto key = Tables().GetParameter<std::string>("引导关卡_关联副本");
        if (key && !key->empty()) mGuideDungeonSysID = ToInt(*key);
    }
    return mGuideDungeonSysID == DunID;
}

platform::Routine GameDungeonPVE::BuildPlayer() {
    const bool guide = IsGuideDungeon();
    // The loader fills this shared optional during the wait. It stays empty if the hook is absent
    // or brings nothing, and both cases end in the message below.
    auto data = std::make_shared<std::optional<UserMyData>>();
    if (Battle().GetMyFightData) co_await Battle().GetMyFightData(data, true, 5);
    // A battle that was left or replaced meanwhile ends its build without a word.
    if (!OtherPlayers().IsStillCurrent(*this)) co_return;
    if (!*data) {
        Battle().MessageRed("创建战斗失败，请检查您的网络或重新登录！");
        co_return;
    }
    // The reference points into `data`, which this coroutine's frame owns, so it remains valid
    // over the later waits.
    UserMyData& umd = **data;
    const DungeonRoleData role = Battle().RoleData ? Battle().RoleData() : DungeonRoleData{};
    const auto player = std::make_shared<DungeonPlayer>(&role, &umd, MakeActorKey(CampA, KindPlayer));
    LinkActorKey(player->DunActorKey(), player);
    // The player takes the middle slot, 1, which leaves 0 and 2 for the pets or the allies.
    AddToListA(1, player);
    if (guide) {
        // Must come before the pet loop at the end, since it works by replacing FPet1 and FPet2 in
        // `umd`, from which that loop builds the fighters.
        AddGuideDungeonPet(umd);
        AddGuideDungeonEquip(*player);
        AddGuideDungeonPlayerSkill(*player, umd.Work);
        AddGuideDungeonHelperSkill(*player, umd.Work);
    }
    if (DunWorldKey == TableDef::WORLDKEY_EVENTGROUPBOSS) {
        // Two allies in place of the pets, who never use their companions' skills on their own.
        const auto ally = [](std::optional<DungeonCountryUser>& user, std::shared_ptr<DungeonCountryActor>& actor) {
            // Clearing first means that a fetch that brings nobody leaves both members empty
            // rather than holding an earlier ally.
            user.reset();
            actor.reset();
            // The captures refer to the members passed in, such as LeftUser, and not to the outer
            // lambda's own variables, so the callback can still write to them after that lambda
            // has returned.
            return [&user, &actor](const std::optional<DungeonCountryUser>& built,
                                   const std::shared_ptr<DungeonCountryActor>& fighter) {
                user = built;
                actor = fighter;
                if (fighter) fighter->SetIsLockHelperSkill(true);
            };
        };
        const int left = mEventData ? mEventData->LeftUID : 0;
        const int right = mEventData ? mEventData->RightUID : 0;
        co_await TryCreateActor(left, CampA, 0, ally(LeftUser, LeftActor));
        if (!OtherPlayers().IsStillCurrent(*this)) co_return;
        co_await TryCreateActor(right, CampA, 2, ally(RightUser, RightActor));
        co_return;
    }
    const std::pair<const std::optional<FightPetItem>*, int> pets[] = {{&umd.FPet1, 0}, {&umd.FPet2, 2}};
    for (const auto& [pet, slot] : pets) {
        // Tests the optional, not the pointer to it. A missing first pet leaves slot 0 empty, and
        // the second pet still goes to slot 2.
        if (!*pet) continue;
        const auto fighter = std::make_shared<DungeonFightPet>(player, **pet, MakeActorKey(CampA, KindPet));
        LinkActorKey(fighter->DunActorKey(), fighter);
        AddToListA(slot, fighter);
    }
}

// Overwrites the pets in `umd` with up to two lent ones. The number of keys decides how many: with
// one key only FPet1 changes and FPet2 keeps what it held; with none `umd` is untouched.
void GameDungeonPVE::AddGuideDungeonPet(UserMyData& umd) const {
    const auto keys = Tables().GetParameter<std::vector<std::string>>("引导关卡_战宠");
    if (!keys || keys->empty()) return;
    for (std::size_t i = 0; i < std::min<std::size_t>(keys->size(), 2); ++i) {
        const std::string& key = (*keys)[i];
        ActorAttr attr;
        attr.Set(6, 9999);
        attr.Set(7, 9999);
        attr.Set(8, 10);
        attr.Set(14, 10);
        attr.Set(10, 25);
        FightPetItem pet;
        pet.BaseAAttr = attr.ToBytesArr();
        PetItem item;
        item.PetID = ToInt(key);
        item.Quality = 6;
        item.Spiritual = 100;
        item.Nick = Battle().Text(TableDef::GetTableString(TableDef::FIGHTPET, item.PetID, TABFightPet::ShowName));
        SetPetSkillList(item.PetID, item.SkillList);
        pet.PItem = item;
        (i == 0 ? umd.FPet1 : umd.FPet2) = pet;
    }
}

void GameDungeonPVE::AddGuideDungeonEquip(DungeonPlayer& player) { player.BuildGuideDungeonEquip(); }

// Appends the first three skills of the pet's table entry at most: "11|12|13|14" adds 11, 12 and
// 13. The list is not cleared first, so the caller passes an empty one.
void GameDungeonPVE::SetPetSkillList(int petId, std::vector<int>& skillList) {
    const std::vector<std::string> parts =
        platform::Split(TableDef::GetTableString(TableDef::FIGHTPET, petId, TABFightPet::Skills), "|");
    for (std::size_t i = 0; i < std::min<std::size_t>(parts.size(), 3); ++i) skillList.push_back(ToInt(parts[i]));
}

void GameDungeonPVE::AddGuideDungeonPlayerSkill(DungeonActor& player, int uw) {
    // `uw` counts from 1 and the array from 0, so 3 reads entry 2; a value outside 1 to 5 would
    // read past the array.
    if (uw < 1 || uw > 5) return;
    const auto skills = Tables().GetParameter<std::vector<std::string>>(kGuideSkillParams[uw - 1]);
    if (!skills) return;
    for (std::size_t i = 0; i < std::min<std::size_t>(skills->size(), 3); ++i) player.AddSkill(ToInt((*skills)[i]));
}

void GameDungeonPVE::AddGuideDungeonHelperSkill(DungeonActor& player, int) {
    const auto pairs = Tables().GetParameter<std::vector<std::string>>("引导关卡_援助技能");
    // The list alternates skill id and helper id. An odd length would leave a skill without its
    // helper, so the whole list is refused, while a pair with one empty half only skips itself:
    // {"11", "5", "", "6"} adds skill 11 with helper 5.
    if (!pairs || pairs->empty() || pairs->size() % 2 != 0) return;
    for (std::size_t i = 0; i + 1 < pairs->size(); i += 2) {
        if ((*pairs)[i].empty() || (*pairs)[i + 1].empty()) continue;
        AddGuideDungeonHelperSkill(player, ToInt((*pairs)[i]), ToInt((*pairs)[i + 1]));
    }
}

void GameDungeonPVE::AddGuideDungeonHelperSkill(DungeonActor& player, int skillid, int helperid) {
    // AddSkill may return null, in which case there is no skill to bind a helper to.
    if (ActorSkillInfo* skill = player.AddSkill(skillid)) {
        skill->HelperID = helperid;
        skill->AutoSkill = true;
    }
}

void GameDungeonPVE::CheckMakeNPCList() {
    // The base goes first, so that the search below sees camp B as this call has left it.
    GameDungeon::CheckMakeNPCList();
    CheckPVENPCTrackingDataForInit();
}

void GameDungeonPVE::LateUpateForList(int msec, bool& alllistadie, bool& alllistbdie) {
    GameDungeon::LateUpateForList(msec, alllistadie, alllistbdie);
    CheckPVENPCTrackingDataForUpdate();
}

// Picks the first ready monster in slot order whose id is listed and takes its present values as
// the starting point. Once a record is legal it is never replaced, so later listed monsters of
// other ids go unrecorded.
void GameDungeonPVE::CheckPVENPCTrackingDataForInit() {
    if (m_PVENPCTrackingData.IsLegal()) return;
    for (const ActorPtr& actor : mListB) {
        const auto* npc = dynamic_cast<const DungeonNPC*>(actor.get());
        // The cast of an empty slot also gives null, so this one test covers empty slots, fighters
        // of other types and monsters not yet ready.
        if (!npc || !npc->IsInitOver) continue;
        if (std::find(m_NeedTrackingNPCIDList.begin(), m_NeedTrackingNPCIDList.end(), npc->NPCID()) ==
            m_NeedTrackingNPCIDList.end()) {
            continue;
        }
        GameLog("<color=yellow>### 初始时怪物{} 的属性  ：{}</color>", npc->Nick(), npc->Attr.DataToString());
        m_PVENPCTrackingData = {.TrackingNPCID = npc->NPCID(),
                                .TrackingNPCMinTotalHealth = npc->MaxHP(),
                                .TrackingOpponentMaxRatioInjuryToHealthFromOneAttack = 0,
                                .TrackingOpponentInitTotalHealth = npc->MaxHP(),
                                .actorAttr = npc->Attr};
        return;
    }
}

void GameDungeonPVE::CheckPVENPCTrackingDataForUpdate() {
    PVENPCTrackingData& data = m_PVENPCTrackingData;
    if (!data.IsLegal()) return;
    for (const ActorPtr& actor : mListB) {
        const auto* npc = dynamic_cast<const DungeonNPC*>(actor.get());
        // Matching goes by id and not by object, so a later monster with the same id continues the
        // record. While none stands in camp B, the last values are kept.
        if (!npc || !npc->IsInitOver || npc->NPCID() != data.TrackingNPCID) continue;
        data.TrackingNPCMinTotalHealth = std::min(data.TrackingNPCMinTotalHealth, npc->MaxHP());
        CheckPveAttrChange(&data.actorAttr, &npc->Attr);
        // Both sides are cast because integer division would drop the fraction: 50 of 200 must
        // give 0.25, not 0.
        const float ratio = static_cast<float>(npc->MaxInjuryFromOneAttack()) /
                            static_cast<float>(data.TrackingOpponentInitTotalHealth);
        data.TrackingOpponentMaxRatioInjuryToHealthFromOneAttack =
            std::max(data.TrackingOpponentMaxRatioInjuryToHealthFromOneAttack, ratio);
        return;
    }
}

// Folds the new values into `oldAttr`, keeping the lowest seen of each kind, but the highest for
// kinds 18 and 19. With 40 held and 35 new, kind 3 becomes 35 and kind 18 stays 40.
void GameDungeonPVE::CheckPveAttrChange(ActorAttr* oldAttr, const ActorAttr* newAttr) {
    if (!oldAttr || !newAttr) return;
    for (int kind = 0; kind < ActorAttr::Length; ++kind) {
        const bool keepLarger = kind == 18 || kind == 19;
        oldAttr->Set(kind, keepLarger ? std::max((*oldAttr)[kind], (*newAttr)[kind])
                                      : std::min((*oldAttr)[kind], (*newAttr)[kind]));
    }
}

QZBase::KeyValues GameDungeonPVE::MakeDungeonOverParamList() {
    QZBase::KeyValues list = GameDungeon::MakeDungeonOverParamList();
    const PVENPCTrackingData& data = m_PVENPCTrackingData;
    if (!data.IsLegal()) return list;
    const auto ued = std::find_if(list.begin(), list.end(), [](const QZBase::KeyValue& kv) { return kv.Key == "UED"; });
    // Inserting at ued + 1 relies on the base list holding "UED"; the base adds that entry even
    // when there is no event. The insertion invalidates `ued`, so it must not be used afterwards.
    list.insert(ued + 1, {{"PVE_CHCK_NPCID", data.TrackingNPCID},
                          {"PVE_CHCK_MINTTLHP", data.TrackingNPCMinTotalHealth},
                          {"PVE_CHCK_ATTRLIST", data.actorAttr.GetCheckDataString()},
                          {"PVE_CHCK_MAXINJRY2HP", data.TrackingOpponentMaxRatioInjuryToHealthFromOneAttack}});
    return list;
}

}  // namespace QZ::Game
