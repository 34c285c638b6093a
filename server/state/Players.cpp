/*
 * Stores each role's record as one blob and tells its client what a unit of work changed.
 * OnPlayerCell builds a Player, which keeps a copy of the record as it was saved and then brings
 * the record up to date. The handler changes the record; Save settles it, writes the row and
 * pushes the differences from that copy. For an online role the copy is then renewed, so a second
 * Save sends only what is new. Changes to the record of a Player that is dropped without Save are
 * lost.
 */
#include "server/state/Players.h"

#include "foundation/records/MemoryStreamEx.h"
#include "player/records/RewardRecords.h"
#include "protocol/RecordPushes.h"
#include "server/core/Database.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Activities.h"
#include "server/state/Looks.h"
#include "server/state/Roles.h"
#include "server/state/StarSouls.h"
#include "server/state/Treasures.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Server {
namespace {

using Game::CellToInt;
using Game::SqlStatement;
using QZBase::MemoryStreamEx::ConvertBytesToObj;
using QZBase::MemoryStreamEx::ConvertObjToBytes;

// Stamina starts at its natural limit. StaminaSince stays empty here, and RecoverStamina sets it
// to now.
PlayerRecord StartValues() {
    PlayerRecord record;
    record.Physical = Game::Tables().GetParameter<int>("魔能_自然恢复上限");
    record.HeadFrame = "headframeicon:1000";
    return record;
}

// Only those that differ, by the bytes that they are sent as.
KeyValues Changed(const KeyValues& before, const KeyValues& after) {
    // Entries are paired by position, so both lists must come from the same function, with the
    // same keys in the same order.
    KeyValues changed;
    for (std::size_t index = 0; index < after.size(); ++index) {
        if (!(after[index].Val == before[index].Val)) changed.push_back(after[index]);
    }
    return changed;
}

KeyValues Money(const PlayerRecord& record) {
    return {{"Gold", record.Gold},
            {"Diamond", record.Diamond},
            {"Physical", record.Physical},
            {"TripPoints", record.TripPoints}};
}

KeyValues SkillValues(const PlayerRecord& record) {
    return {{"Skills", record.Skills}, {"TSkills", record.TempleSkills}, {"UnLockTSkills", record.OpenTempleSkills}};
}

}  // namespace

KeyValues BagValues(const PlayerRecord& record) {
    return {{"IBag", record.ItemBag},         {"EBag", record.EquipBag},         {"EEquip", record.EquipList},
            {"PBag", record.PetBag},          {"HBag", record.HelperBag},        {"HEquip", record.HelperEquip},
            {"PHEquip", record.PetHelper},    {"DynSuits", record.DynamicSuits}, {"RBag", record.RideBag},
            {"SSBag", record.StarSoulBag},    {"WBag", record.WindBag},          {"MCBag", record.ModelClothBag},
            {"MWBag", record.ModelWeaponBag}, {"SSEList", record.StarSoulEquip}};
}

int TransKind(const Player& player) { return QZBase::StringEx::ToInt(ClassRowName(player.Work())); }

void RecoverStamina(PlayerRecord& record, QZBase::DateTime now) {
    const auto rule = Game::Tables().GetParameter<std::vector<int>>("魔能_时间恢复体力").value_or(std::vector<int>());
    const auto step = std::chrono::seconds(rule.size() >= 2 ? rule[0] : 10);
    const int amount = rule.size() >= 2 ? rule[1] : 60;
    const int limit = Game::Tables().GetParameter<int>("魔能_自然恢复上限");
    const std::optional<QZBase::DateTime> since = QZBase::DateTime::Parse(record.StaminaSince);
    // In these cases no recovery is due and the clock restarts. Time spent at or above the limit
    // so does not count once stamina is used, and stamina above the limit is not cut. A step under
    // one second has to leave here, before the division below.
    if (!since || *since > now || record.Physical >= limit || step.count() < 1 || amount < 1) {
        record.StaminaSince = now.ToString();
        return;
    }
    // With 5 stamina every 300 seconds, 700 seconds make 2 steps and give 10. The start moves on
    // by 600 seconds, so the other 100 count towards the next step.
    const auto steps = (now - *since) / step;
    // Leaves the start as it was, or frequent calls would keep throwing away the part of a step
    // already waited.
    if (steps == 0) return;
    // The limit is applied to the wider sum before it is narrowed to int.
    record.Physical = static_cast<int>(std::min<long long>(limit, record.Physical + steps * amount));
    record.StaminaSince = (record.Physical >= limit ? now : *since + steps * step).ToString();
}

Players::Players(LocalServer& server)
    : mServer(server), mDatabase(server.State<Database>()), mRoles(server.State<Roles>()) {
    mDatabase.Define(
        "CREATE TABLE IF NOT EXISTS players (uid INTEGER PRIMARY KEY REFERENCES roles(uid) ON DELETE CASCADE, "
        "record BLOB NOT NULL)");
}

// The recovered stamina is only in the record given back; the row is not written.
std::optional<PlayerRecord> Players::Load(int uid) {
    std::optional<PlayerRecord> record = LoadSaved(uid);
    if (record) RecoverStamina(*record, mServer.Now());
    return record;
}

std::optional<PlayerRecord> Players::LoadSaved(int uid) {
    if (!mRoles.Find(uid)) return std::nullopt;
    SqlStatement statement = mDatabase.Prepare("SELECT record FROM players WHERE uid = @uid");
    statement.Bind("@uid", uid);
    // A role has no row until its first Save.
    if (!statement.Read()) return StartValues();
    auto record = ConvertBytesToObj<PlayerRecord>(std::get<platform::Bytes>(statement.Cell("record")));
    // Start values in place of a damaged record would be written over the role's state by the next
    // Save, so the call fails instead.
    if (!record) throw std::runtime_error(fmt::format("The saved state of role {} is damaged", uid));
    record->EquipBag.ConvertDataToT();
    record->PetBag.ConvertDataToT();
    record->StarSoulBag.ConvertDataToT();
    return record;
}

// The first save inserts the row, and later ones replace the whole record, so two copies loaded
// side by side would overwrite each other's changes.
void Players::Save(int uid, const PlayerRecord& record) {
    SqlStatement statement = mDatabase.Prepare(
        "INSERT INTO players (uid, record) VALUES (@uid, @record) "
        "ON CONFLICT (uid) DO UPDATE SET record = excluded.record");
    statement.Bind("@uid", uid);
    statement.Bind("@record", ConvertObjToBytes(record));
    statement.Run();
}

std::optional<RoleAttributes> Players::Attributes(int uid) {
    const std::optional<Role> role = mRoles.Find(uid);
    std::optional<PlayerRecord> record = Load(uid);
    if (!role || !record) return std::nullopt;
    return CalcRoleAttributes(*record, role->Kind);
}

Player::Player(LocalServer& server, int uid) : mServer(server), mUID(uid) {
    const std::optional<Role> role = server.State<Roles>().Find(uid);
    // Has to come before the value() below, since LoadSaved gives none for a role that does not
    // exist.
    Require(role.has_value());
    mWork = role->Kind;
    mRecord = server.State<Players>().LoadSaved(uid).value();
    // Taken before the steps that follow, so that the stamina, looks and entries they add count as
    // changes when Save compares. The way through bytes builds a new record, which later changes
    // to mRecord do not reach.
    mBefore = ConvertBytesToObj<PlayerRecord>(ConvertObjToBytes(mRecord)).value();
    mAttributesBefore = CalcRoleAttributes(mBefore, mWork);
    RecoverStamina(mRecord, server.Now());
    GiveStartingLooks(mRecord, mWork);
    // A role saved before the book kept its entries finds what it holds counted now.
    CollectTreasures(mRecord);
}

// Roles is told of the new class here, while the looks given for it are stored only by Save.
// mAttributesBefore keeps the old class's values, so Save sees the difference.
void Player::ChangeWork(int work) {
    mServer.State<Roles>().ChangeKind(mUID, work);
    mWork = work;
    GiveStartingLooks(mRecord, mWork);
}

void Player::Save() {
    // What a removal left behind is an empty slot; the others keep their positions.
    mRecord.ItemBag.CheckValidItem();
    // The bags, keys and entries are settled before the write, so the stored row and the pushes
    // below show the same state.
    mRecord.EquipBag.CheckValidItem();
    mRecord.EquipBag.ConvertDataToT();
    mRecord.StarSoulBag.ConvertDataToT();
    SetConstellationKeys(mRecord);
    CollectTreasures(mRecord);
    mServer.State<Players>().Save(mUID, mRecord);

    Session* session = mServer.SessionOf(mUID);
    // The row is already written at this point; a role that is offline needs nothing more.
    if (!session) return;
    const KeyValues money = Changed(Money(mBefore), Money(mRecord));
    if (!money.empty()) session->Push("OnMoney", money);
    const KeyValues bags = Changed(BagValues(mBefore), BagValues(mRecord));
    if (!bags.empty()) session->Push("OnUserBag", bags);
    // The new level first, so that its line leads the gains that it brings.
    if (mRecord.Level != mBefore.Level || mRecord.Exp != mBefore.Exp)
        Push(*session, Game::Calls::OnLvExp{.Lv = Game::GameUserLv{mUID, mRecord.Level, mRecord.Exp}});
    const RoleAttributes attributes = CalcRoleAttributes(mRecord, mWork);
    KeyValues attributeValues;
    // Each value goes out only if it differs, so a change of power alone sends "Power" without
    // "AAttr".
    if (attributes.Role != mAttributesBefore.Role) attributeValues.push_back({"AAttr", attributes.Role.ToBytesArr()});
    if (attributes.Power != mAttributesBefore.Power) attributeValues.push_back({"Power", attributes.Power});
    if (!attributeValues.empty()) session->Push("OnAAttr", attributeValues);
    const KeyValues skills = Changed(SkillValues(mBefore), SkillValues(mRecord));
    if (!skills.empty()) session->Push("OnUserSkill", skills);
    if (ConvertObjToBytes(mRecord.Treasure) != ConvertObjToBytes(mBefore.Treasure))
        Push(*session, Game::Calls::OnRefrashTreasureData{.UTD = mRecord.Treasure});
    if (const std::optional<Role> role = mServer.State<Roles>().Find(mUID)) {
        const QZBase::DateTime now = mServer.Now();
        // Compares the old record and power with the new ones, so it must run before mBefore and
        // mAttributesBefore are renewed. A creation time that cannot be parsed counts as now.
        PushActivityChanges(*session, mBefore, mAttributesBefore.Power, mRecord, attributes.Power,
                            QZBase::DateTime::Parse(role->Created).value_or(now), now);
    }

    mBefore = ConvertBytesToObj<PlayerRecord>(ConvertObjToBytes(mRecord)).value();
    mAttributesBefore = attributes;
}

void OnPlayerCell(LocalServer& server, std::string function, PlayerHandler handler) {
    server.OnCell(std::move(function), [handler = std::move(handler)](Call& call) {
        Player player(call.Server, call.From.UID);
        Message reply = handler(call, player);
        // Any other result drops the Player unsaved, so a handler that changes the record and then
        // refuses leaves the stored one alone. Save pushes its changes before the reply is
        // returned.
        if (reply.Get<int>("Result") == 1) player.Save();
        return reply;
    });
}

Game::UserALLMonthCard MonthCardsOf(const PlayerRecord& record, int uid, QZBase::DateTime now) {
    // Works on a copy: the states and days are worked out anew at each call, and the record keeps
    // what was stored.
    Game::UserALLMonthCard cards = record.MonthCards;
    if (!cards.Card1 && !cards.Card2 && !cards.Card3) return Game::UserALLMonthCard::CreateUIDEmpty(uid);
    for (std::optional<Game::UserMonthCard>* card : {&cards.Card1, &cards.Card2, &cards.Card3}) {
        const auto end = *card ? QZBase::DateTime::Parse((*card)->EndTime) : std::nullopt;
        // A missing card, or one in another state than available, is passed on as it stands.
        if (!*card || (*card)->State != Game::UserMonthCard::STATE_AVAILABLE) continue;
        // The end itself is already over: a card that ends at noon has run out at noon. An end
        // that cannot be parsed counts as over too.
        if (!end || now >= *end) {
            (*card)->State = Game::UserMonthCard::STATE_TIMEOUT;
            (*card)->ResiduceDay = 0;
        } else {
            // The server days from today to its end's: a card bought today for thirty days has thirty, and each
            // midnight takes one off.
            (*card)->ResiduceDay =
                static_cast<int>(std::chrono::floor<std::chrono::days>(end->Date() - now.Date()).count());
        }
    }
    return cards;
}

}  // namespace QZ::Server
