// What a role's client is sent when it enters the game, before the role login's "AllLoadOver".
#include "server/handlers/RoleEntry.h"

#include "player/records/GameUserFullInfo.h"
#include "protocol/RecordPushes.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Trips.h"
#include "server/state/Accounts.h"
#include "server/state/Looks.h"
#include "server/state/Players.h"
#include "server/state/Roles.h"
#include "server/state/SignInWeek.h"
#include "server/state/Treasures.h"

namespace QZ::Server {
namespace {

using namespace Game;

// Only the ids are sent; their order and any duplicates are kept.
std::vector<int> BuffIds(const std::vector<BuffAddDB>& buffs) {
    std::vector<int> ids;
    for (const BuffAddDB& buff : buffs) ids.push_back(buff.BuffID);
    return ids;
}

}  // namespace

// Builds the values of "OnUserBaseInfo", but also changes `record` on the way: the treasure's UID
// and point time, the treasure book and the trip events. It does not save, so a caller that wants
// these changes kept must save the record afterwards.
KeyValues BaseInfoValues(LocalServer& server, const Session& session, int uid, PlayerRecord& record, const Role& role) {
    // The class's row goes out in two forms: as text inside "UInfo", and as the number that
    // StringEx::ToInt gives for it under "GrowthKind" and "TransKind".
    const std::string classRow = ClassRowName(role.Kind);
    const std::optional<Account> account = server.State<Accounts>().Find(role.Account);

    const GameUserFullInfo info{.UID = uid,
                                .Level = record.Level,
                                .LvExp = record.Exp,
                                .Work = role.Kind,
                                .Gold = record.Gold,
                                .Diamond = record.Diamond,
                                .Physical = record.Physical,
                                .TripPoints = record.TripPoints,
                                .LRTripPointsTime = record.TripPointsGiven,
                                .User = account ? account->Name : "",
                                .Nick = role.Nick,
                                .SID = role.SID,
                                .Head = record.HeadIcon,
                                .HeadFrame = record.HeadFrame,
                                .GrowthKind = classRow,
                                .TransKind = classRow,
                                .GCUKey = session.GCUKey};
    record.OfflineTreasure.UID = uid;
    // A role that has never had the day's treasure points is due them: the hunt screen asks for them at once.
    if (record.OfflineTreasure.LastGivePointTime.empty())
        record.OfflineTreasure.LastGivePointTime = (server.Now() - std::chrono::days(1)).ToString();
    // Without the book's record the client builds no award strip.
    CollectTreasures(record);
    // Must run before the values are listed, so that "CountryTrips" and "TripLimit" show the
    // record as it is after the lapse.
    LapseTripEvents(record, server.Now());
    return {{"UInfo", info},
            {"GrowthKind", QZBase::StringEx::ToInt(classRow)},
            {"TransKind", QZBase::StringEx::ToInt(classRow)},
            {"APData", record.AddPoint},
            {"OffData", record.OfflineTreasure},
            {"MCards", MonthCardsOf(record, uid, server.Now())},
            {"RecGift", record.Recharge},
            {"7Day", record.SevenDay},
            {"UTD", record.Treasure},
            {"PotencyData", record.Potency},
            {"CountryTrips", record.Trips},
            {"TripLimit", record.TripLimit}};
}

namespace {

// Works on a loaded copy of the record. Both lookups throw when the role or its record does not
// exist, so nothing is pushed for such a UID.
void PushEntry(LocalServer& server, Session& session, int uid) {
    const Role role = server.State<Roles>().Find(uid).value();
    PlayerRecord record = server.State<Players>().Load(uid).value();
    // Comes before the attributes are worked out and before the save, so that both see the record
    // with its looks.
    GiveStartingLooks(record, role.Kind);
    const RoleAttributes attributes = CalcRoleAttributes(record, role.Kind);
    // The record is written only when SignInToday returns true, and before BaseInfoValues runs:
    // what that function changes goes to the client but is not saved here. The sign-in itself
    // comes before the pushes, so they carry the record as it left it.
    if (SignInToday(record, uid, server.Now())) server.State<Players>().Save(uid, record);
    session.Push("OnUserBaseInfo", BaseInfoValues(server, session, uid, record, role));
    session.Push("OnUserBag", BagValues(record));
    session.Push(
        "OnUserSkill",
        {{"Skills", record.Skills}, {"TSkills", record.TempleSkills}, {"UnLockTSkills", record.OpenTempleSkills}});
    // The attributes go as a byte array, with the power beside them, both from the one calculation
    // above, so that they agree.
    session.Push("OnAAttr", {{"AAttr", attributes.Role.ToBytesArr()}, {"Power", attributes.Power}});
    // Worked out once for the whole push. Attributes and skills go as they are, while the buffs
    // are reduced to their ids.
    const UserHelperPetEquipList pets = PetSupporters(record);
    session.Push("OnPetHelperAttr", {{"Attr1", pets.AAttr1.ToBytesArr()},
                                     {"Attr2", pets.AAttr2.ToBytesArr()},
                                     {"Buff1", BuffIds(pets.AffixBuffList1)},
                                     {"Buff2", BuffIds(pets.AffixBuffList2)},
                                     {"Skill1", pets.SkillList1},
                                     {"Skill2", pets.SkillList2}});
    Push(session, Game::Calls::OnCollectionList{.List = record.HelperCollections});
    Push(session, Game::Calls::OnGetConstellation{.ConSkey = record.Constellation});
}

const Feature kRoleEntry([](LocalServer& server) {
    server.State<Players>();
    // Registers PushEntry to run at each role's entry. The callback holds the server by reference,
    // so the server must outlive it.
    server.State<Roles>().OnEntry([&server](Session& session, int uid) { PushEntry(server, session, uid); });
});

}  // namespace
}  // namespace QZ::Server
