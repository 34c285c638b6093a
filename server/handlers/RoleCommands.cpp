// The operator's commands on a role's state: what it owns, and gifts.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "protocol/RecordPushes.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Accounts.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

// Takes the UID off the arguments, so a command calls this before it reads anything else. The role
// is looked up first, and an unknown UID ends in a CommandError before a Player is opened. The
// caller must Save what it changes.
Player OpenRole(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("there is no role {}", uid));
    return Player(server, uid);
}

// A count from 1 up; zero and negative numbers are rejected.
int Positive(Arguments& arguments) {
    const int count = arguments.Int();
    if (count < 1) arguments.Reject();
    return count;
}

// "gold 100", "exp 300", "item 福袋_金币 5", "equip 装备_旅人_长剑", "helper 援助_勇者_艾达", "pet 战宠_灯狐_w7yh4",
// "ride KEY", "starsoul KEY".
DropResult ReadGift(Arguments& arguments) {
    const std::string kind = arguments.Word();
    // The map holds the functions and not their results: it is built once, at the first gift,
    // while the item's id is asked for at each command.
    static const std::map<std::string, int (*)()> currencies = {
        {"gold", SpecialItem::GoldID}, {"diamond", SpecialItem::DiamondID}, {"exp", SpecialItem::ExpID}};
    // A currency has no key and its count is required: "gold 100" becomes an Item drop of GoldID
    // with count 100.
    if (currencies.contains(kind)) return {DropKind::Item, currencies.at(kind)(), Positive(arguments)};
    // Each word gives both the kind of the drop and the table in which its key must have a row. A
    // new kind of goods needs both.
    static const std::map<std::string, std::pair<DropKind, std::string_view>> goods = {
        {"item", {DropKind::Item, TableDef::ITEM}},          {"equip", {DropKind::Equip, TableDef::EQUIP}},
        {"helper", {DropKind::Helper, TableDef::HELPER}},    {"pet", {DropKind::Pet, TableDef::FIGHTPET}},
        {"ride", {DropKind::Ride, TableDef::EQUIPADVANCED}}, {"starsoul", {DropKind::StarSoul, TableDef::StarSoul}}};
    const auto found = goods.find(kind);
    // Reject must not return here, since `found` is dereferenced below.
    if (found == goods.end()) arguments.Reject();
    const std::string key = arguments.Word();
    const int id = QZBase::StringEx::ToInt(key);
    // Checked here so that a mistyped key is reported to the operator, with the kind and key as
    // typed, and never reaches Grant.
    if (!Tables().HasTab(found->second.second, id)) throw CommandError(fmt::format("there is no {} {}", kind, key));
    // The count may be left out for goods: a kind and a key alone give 1, and a 5 after them gives
    // 5. A count that is there must still be positive.
    return {found->second.first, id, arguments.AtEnd() ? 1 : Positive(arguments)};
}

// "formation UID KEY": the companion KEY of the bag takes her place in the battle team, and the one who stood there
// goes back to the bag.
std::string Formation(LocalServer& server, Arguments& arguments) {
    Player player = OpenRole(server, arguments);
    const std::string key = arguments.Word();
    // The position is kept along with the item, because the companion who leaves the team goes
    // into exactly that place of the bag. The swap therefore needs no free place.
    const auto found = player->HelperBag.GetItemAndPosByID(QZBase::StringEx::ToInt(key));
    if (!found) throw CommandError(fmt::format("there is no {} in the companion bag", key));
    // The operator names no place: the companion's row in table "helper" decides it, and the
    // team's slot with the same Part is the one she takes.
    const int part = TableDef::GetTableInt(TableDef::HELPER, found.Item->HelperID, TABHelper::Parts);
    const auto slot = std::ranges::find(player->HelperEquip.AllList, part, &HelperEquipPart::Part);
    if (slot == player->HelperEquip.AllList.end()) throw CommandError(fmt::format("{} has no place", key));
    // Taken before the slot is overwritten, or the companion who stood there would be lost. An
    // empty slot gives null, and that is what the bag position then receives in her stead.
    const std::shared_ptr<HelperItem> before = slot->HasData() ? slot->ItemData : nullptr;
    player->HelperBag.SetByPos(found.Pos, before);
    slot->ItemData = found.Item;
    player.Save();
    return "";
}

// "fightpet UID 1|2 KEY": the pet KEY of the bag fights in that place, and the one that fought there goes back.
std::string FightPet(LocalServer& server, Arguments& arguments) {
    Player player = OpenRole(server, arguments);
    const int place = arguments.Int();
    if (place != 1 && place != 2) arguments.Reject();
    const std::string key = arguments.Word();
    const auto found = player->PetBag.GetItemAndPosByItemID(QZBase::StringEx::ToInt(key));
    if (!found) throw CommandError(fmt::format("there is no {} in the pet bag", key));
    // A reference, so that the assignment below changes the bag's own CurPet1 or CurPet2. `before`
    // is a copy for the same reason: it must still hold the old pet after that assignment.
    auto& fighting = place == 1 ? player->PetBag.CurPet1 : player->PetBag.CurPet2;
    // A pet that is set but not valid counts as no pet, and null goes to the bag in its place.
    const auto before = fighting && fighting->IsValid() ? fighting : nullptr;
    player->PetBag.SetByPos(found.Pos, before);
    fighting = found.Item;
    player.Save();
    return "";
}

// Reads in the order of the command line: the UID through OpenRole, then the gift through
// ReadGift. The gift is fully checked before anything is granted, and the answer shows the record
// as it stands after the grant.
std::string GrantCommand(LocalServer& server, Arguments& arguments) {
    Player player = OpenRole(server, arguments);
    const DropResult gift = ReadGift(arguments);
    Server::Grant(server, player, std::span(&gift, 1));
    player.Save();
    return fmt::format("gold {}, diamonds {}, level {}", player->Gold, player->Diamond, player->Level);
}

// Sets the stamina and does not add to it. Zero is accepted; a negative number is rejected before
// the Save.
std::string Stamina(LocalServer& server, Arguments& arguments) {
    Player player = OpenRole(server, arguments);
    player->Physical = arguments.Int();
    if (player->Physical < 0) arguments.Reject();
    player.Save();
    return "";
}

// An id of 0 stands for nothing and shows as "-", without a look into the table.
std::string KeyOf(std::string_view table, int id, TabColumn column) {
    return id != 0 ? TableDef::GetTableString(table, id, column) : "-";
}

std::string PetLine(const PetItem& pet) {
    return fmt::format("{} level {}, quality {}, spirit {}+{}", KeyOf(TableDef::FIGHTPET, pet.PetID, TABFightPet::SKey),
                       pet.Level, pet.Quality, pet.Spiritual, pet.UpSpiritualCount);
}

// What the role has earned beyond its goods: its skills, its story task, its companions and its pets.
std::string Progress(const PlayerRecord& record) {
    std::vector<std::string> skills;
    for (const int id : record.Skills) skills.push_back(KeyOf(TableDef::SKILL, id, TABSkill::SKey));
    std::string text =
        fmt::format("skills: {}\n", skills.empty() ? "none" : fmt::format("{}", fmt::join(skills, ", ")));
    if (!record.TempleSkills.empty()) text += fmt::format("temple skills: {}\n", fmt::join(record.TempleSkills, ", "));
    const GameTaskStatus& task = record.CurTask;
    std::string done;
    // Each condition adds its own leading space, so that two of them read "done 2/5 0/1" in the
    // line below. The word " nothing" brings its space for the same reason.
    task.ForAllCondition([&](int, TaskConditionType, const std::string&, int needed, int count) {
        done += fmt::format(" {}/{}", count, needed);
    });
    // A TaskID of 0 means that the role has no current task; the number of closed tasks is shown
    // either way.
    text += task.TaskID == 0 ? fmt::format("no task, {} closed\n", record.ClosedTasks.size())
                             : fmt::format("task {} state {}, done{}, {} closed\n",
                                           KeyOf(TableDef::GAMETASK, task.TaskID, TABGameTask::SKey), task.TaskStatus,
                                           done.empty() ? " nothing" : done, record.ClosedTasks.size());
    record.HelperBag.ForAllValid([&](int pos, const auto& helper) {
        text += fmt::format("companion bag {}: {} level {}, quality {}\n", pos,
                            KeyOf(TableDef::HELPER, helper->HelperID, TABHelper::SKey), helper->Level, helper->Quality);
    });
    for (const HelperEquipPart& slot : record.HelperEquip.AllList) {
        if (slot.HasData())
            text +=
                fmt::format("battle team {}: {} level {}\n", slot.Part,
                            KeyOf(TableDef::HELPER, slot.ItemData->HelperID, TABHelper::SKey), slot.ItemData->Level);
    }
    record.PetBag.ForAllValid(
        [&](int pos, const auto& pet) { text += fmt::format("pet bag {}: {}\n", pos, PetLine(*pet)); });
    // The number goes up for an empty place too, so a pet in the second place is shown as 2 even
    // when the first is empty. These are the places that "fightpet" takes.
    for (int number = 1; const auto& pet : {record.PetBag.CurPet1, record.PetBag.CurPet2}) {
        if (pet && pet->IsValid()) text += fmt::format("fighting pet {}: {}\n", number, PetLine(*pet));
        ++number;
    }
    // A slot with HelperID 0 has no supporter and is left out.
    for (const auto& slot : record.PetHelper.AllList) {
        if (slot.HelperID != 0)
            text += fmt::format("pet supporter {}: {}\n", slot.Pos,
                                KeyOf(TableDef::HELPER, slot.HelperID, TABHelper::SKey));
    }
    return text;
}

// Only shows: the role is opened as the commands open it, but never saved. The power is worked out
// afresh from the record and the class, not read from a stored value.
std::string ShowRole(LocalServer& server, const Role& role) {
    Player player(server, role.UID);
    const RoleAttributes attributes = CalcRoleAttributes(*player, role.Kind);
    std::string text = fmt::format("{} {}, class {}, level {} ({} exp), power {}\n", role.UID, role.Nick, role.Kind,
                                   player->Level, player->Exp, attributes.Power);
    // A role whose account is not found is still shown, with "-" for the name.
    const std::optional<Account> account = server.State<Accounts>().Find(role.Account);
    text += fmt::format("account {}\n", account ? account->Name : "-");
    text += fmt::format("gold {}, diamonds {}, stamina {}\n", player->Gold, player->Diamond, player->Physical);
    player->ItemBag.ForAllValid([&](int pos, const auto& item) {
        text += fmt::format("item bag {}: {} x{}\n", pos,
                            TableDef::GetTableString(TableDef::ITEM, item->ItemID, TABItem::SKey), item->Count);
    });
    player->EquipBag.ForAllValid([&](int pos, const auto& piece) {
        text += fmt::format("equipment bag {}: {}{}\n", pos,
                            TableDef::GetTableString(TableDef::EQUIP, piece->EquipID, TABEquip::SKey),
                            piece->LockFlag != 0 ? " (locked)" : "");
    });
    // A slot is asked about the equipment set in use, CurUseEquip, so pieces of another set are
    // not listed. The position counts from 0 and includes the empty slots.
    for (int pos = 0; const EquipEquipPart& slot : player->EquipList.AllList) {
        if (slot.HasData(player->EquipList.CurUseEquip)) {
            const int id = slot.GetCurEquipItemData(player->EquipList.CurUseEquip)->EquipID;
            text += fmt::format("worn {}: {}\n", pos, TableDef::GetTableString(TableDef::EQUIP, id, TABEquip::SKey));
        }
        ++pos;
    }
    return text + Progress(*player);
}

// "role all" shows every role, by uid, one after another.
std::string Show(LocalServer& server, Arguments& arguments) {
    Roles& roles = server.State<Roles>();
    // Holds no value when the word "all" was given, which selects the loop over every role.
    const std::optional<int> uid = arguments.IntOr("all");
    if (!uid) {
        std::string text;
        for (const Role& role : roles.All()) text += ShowRole(server, role);
        return text;
    }
    const std::optional<Role> role = roles.Find(*uid);
    if (!role) throw CommandError(fmt::format("there is no role {}", *uid));
    return ShowRole(server, *role);
}

// Reads the UID and returns its session; a role that is offline ends in a CommandError, so callers
// need no null check.
Session& Online(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    Session* session = server.SessionOf(uid);
    if (!session) throw CommandError(fmt::format("role {} is not online", uid));
    return *session;
}

// The text is the operator's, shown as it stands.
std::string Tell(LocalServer& server, Arguments& arguments) {
    // The UID must be read first: Rest then takes what is left of the line as the text.
    Session& session = Online(server, arguments);
    Push(session, Game::Calls::OnNetTips{.Tips = arguments.Rest()});
    return "";
}

// 101: logged in elsewhere; 108: the server is down for maintenance; any other asks to log in again.
std::string Kick(LocalServer& server, Arguments& arguments) {
    Session& session = Online(server, arguments);
    // Without a TYPE, 1 is sent, which is neither 101 nor 108, so the client asks to log in again.
    const int type = arguments.AtEnd() ? 1 : arguments.Int();
    // Pushed before the session closes, since the client could not be told the reason afterwards.
    Push(session, Game::Calls::OnRoleQuit{.Type = type});
    session.Close();
    return "";
}

// The handlers keep a reference to the server, which must outlive them. The first text of each
// command is the usage, and its words must stay in the order in which the handler reads its
// arguments.
const Feature kRoleCommands([](LocalServer& server) {
    server.Command("tell UID TEXT", "shows an online role's player a line from the server",
                   [&server](Arguments& arguments) { return Tell(server, arguments); });
    server.Command("kick UID [TYPE]", "ends a role's login: 101 logged in elsewhere, 108 maintenance",
                   [&server](Arguments& arguments) { return Kick(server, arguments); });
    server.Command("grant UID KIND [KEY] [N]",
                   "gives a role N gold, diamond or exp, or N of the item, equip, helper, pet, ride or starsoul KEY",
                   [&server](Arguments& arguments) { return GrantCommand(server, arguments); });
    server.Command("formation UID KEY", "places a companion of the role's bag in her place of the battle team",
                   [&server](Arguments& arguments) { return Formation(server, arguments); });
    server.Command("fightpet UID 1|2 KEY", "sends a pet of the role's bag into that fighting place",
                   [&server](Arguments& arguments) { return FightPet(server, arguments); });
    server.Command("stamina UID N", "sets a role's stamina",
                   [&server](Arguments& arguments) { return Stamina(server, arguments); });
    server.Command("role UID|all",
                   "shows a role's, or every role's, account, level, money, bags, worn equipment, skills, story task, "
                   "companions and pets",
                   [&server](Arguments& arguments) { return Show(server, arguments); });
});

}  // namespace
}  // namespace QZ::Server
