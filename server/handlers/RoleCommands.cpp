// The operator's commands on a role's state: what it owns, and gifts.
#include <fmt/format.h>

#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

Player OpenRole(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("there is no role {}", uid));
    return Player(server, uid);
}

int Positive(Arguments& arguments) {
    const int count = arguments.Int();
    if (count < 1) arguments.Reject();
    return count;
}

// "gold 100", "exp 300", "item 福袋_金币 5", "equip 装备_旅人_长剑".
DropResult ReadGift(Arguments& arguments) {
    const std::string kind = arguments.Word();
    static const std::map<std::string, int (*)()> currencies = {
        {"gold", SpecialItem::GoldID}, {"diamond", SpecialItem::DiamondID}, {"exp", SpecialItem::ExpID}};
    if (currencies.contains(kind)) return {DropKind::Item, currencies.at(kind)(), Positive(arguments)};
    if (kind != "item" && kind != "equip") arguments.Reject();
    const std::string key = arguments.Word();
    const bool isItem = kind == "item";
    const int id = QZBase::StringEx::ToInt(key);
    if (!Tables().HasTab(isItem ? TableDef::ITEM : TableDef::EQUIP, id))
        throw CommandError(fmt::format("there is no {} {}", kind, key));
    return {isItem ? DropKind::Item : DropKind::Equip, id, arguments.AtEnd() ? 1 : Positive(arguments)};
}

std::string GrantCommand(LocalServer& server, Arguments& arguments) {
    Player player = OpenRole(server, arguments);
    const DropResult gift = ReadGift(arguments);
    Server::Grant(server, player, std::span(&gift, 1));
    player.Save();
    return fmt::format("gold {}, diamonds {}, level {}", player->Gold, player->Diamond, player->Level);
}

std::string Stamina(LocalServer& server, Arguments& arguments) {
    Player player = OpenRole(server, arguments);
    player->Physical = arguments.Int();
    if (player->Physical < 0) arguments.Reject();
    player.Save();
    return "";
}

std::string Show(LocalServer& server, Arguments& arguments) {
    Player player = OpenRole(server, arguments);
    const Role role = server.State<Roles>().Find(player.UID()).value();
    const RoleAttributes attributes = CalcRoleAttributes(*player, role.Kind);
    std::string text = fmt::format("{} {}, class {}, level {} ({} exp), power {}\n", role.UID, role.Nick, role.Kind,
                                   player->Level, player->Exp, attributes.Power);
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
    for (int pos = 0; const EquipEquipPart& slot : player->EquipList.AllList) {
        if (slot.HasData(player->EquipList.CurUseEquip)) {
            const int id = slot.GetCurEquipItemData(player->EquipList.CurUseEquip)->EquipID;
            text += fmt::format("worn {}: {}\n", pos, TableDef::GetTableString(TableDef::EQUIP, id, TABEquip::SKey));
        }
        ++pos;
    }
    return text;
}

Session& Online(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    Session* session = server.SessionOf(uid);
    if (!session) throw CommandError(fmt::format("role {} is not online", uid));
    return *session;
}

// The text is the operator's, shown as it stands.
std::string Tell(LocalServer& server, Arguments& arguments) {
    Session& session = Online(server, arguments);
    session.Push("OnNetTips", {{"Tips", arguments.Rest()}});
    return "";
}

// 101: logged in elsewhere; 108: the server is down for maintenance; any other asks to log in again.
std::string Kick(LocalServer& server, Arguments& arguments) {
    Session& session = Online(server, arguments);
    const int type = arguments.AtEnd() ? 1 : arguments.Int();
    session.Push("OnRoleQuit", {{"Type", type}});
    session.Close();
    return "";
}

const Feature kRoleCommands([](LocalServer& server) {
    server.Command("tell UID TEXT", "shows an online role's player a line from the server",
                   [&server](Arguments& arguments) { return Tell(server, arguments); });
    server.Command("kick UID [TYPE]", "ends a role's login: 101 logged in elsewhere, 108 maintenance",
                   [&server](Arguments& arguments) { return Kick(server, arguments); });
    server.Command("grant UID KIND [KEY] [N]", "gives a role N gold, diamond or exp, or N of the item or equip KEY",
                   [&server](Arguments& arguments) { return GrantCommand(server, arguments); });
    server.Command("stamina UID N", "sets a role's stamina",
                   [&server](Arguments& arguments) { return Stamina(server, arguments); });
    server.Command("role UID", "shows a role's level, money, bags and worn equipment",
                   [&server](Arguments& arguments) { return Show(server, arguments); });
});

}  // namespace
}  // namespace QZ::Server
