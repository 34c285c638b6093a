// Wearing, switching, locking and selling equipment. The forge's requests come with the forge.
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Wearing.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

constexpr int kWrongClass = 10012;
constexpr int kWrongPart = 10011;
constexpr int kCannotSell = 10009;
constexpr int kWornPiece = 10011;
constexpr int kLocked = 10500;

// The piece at that position of the bag, which must be the one named.
std::shared_ptr<EquipItem> BagPiece(Player& player, int pos, int equipId) {
    auto piece = player->EquipBag.GetByPos(pos);
    Require(piece && piece->IsValid() && piece->EquipID == equipId, Errors::kData);
    return piece;
}

Message Wear(Player& player, int bagPos, int equipId) {
    BagPiece(player, bagPos, equipId);
    switch (WearFromBag(*player, player.Work(), bagPos)) {
        case WearRefusal::None:
            return Ok();
        case WearRefusal::WrongClass:
            return Fail(kWrongClass);
        case WearRefusal::Level:
            return Fail(Errors::kLevel);
        case WearRefusal::NoSlot:
            return Fail(kWrongPart);
    }
    return Fail(Errors::kData);
}

Message TakeOff(Player& player, int wornPos, int equipId) {
    EquipEquipPart* slot = player->EquipList.Item(wornPos);
    Require(slot != nullptr, Errors::kData);
    std::shared_ptr<EquipItem>& piece = slot->GetCurEquipItemData(player->EquipList.CurUseEquip);
    Require(piece && piece->IsValid() && piece->EquipID == equipId, Errors::kData);
    // A bag already past its capacity, as an old record may be, takes no more either.
    Require(EquipmentRoom(*player) > 0 && player->EquipBag.AddItemToBag(piece), Errors::kBagFull);
    piece = nullptr;
    return Ok();
}

Message OnTryWearEquip(Call& call, Player& player) {
    Require(call.Get<int>("CurEquipIdx") == player->EquipList.CurUseEquip, Errors::kData);
    const int pos = call.Get<int>("BagPos");
    const int equipId = call.Get<int>("EquipID");
    return call.Get<int>("Wear") == 1 ? Wear(player, pos, equipId) : TakeOff(player, pos, equipId);
}

Message OnTrySwitchCurUseEquip(Call& call, Player& player) {
    const int set = call.Get<int>("SwitchEquip");
    Require(set == 1 || set == 2, Errors::kData);
    player->EquipList.CurUseEquip = set;
    return Ok();
}

Message OnLockOrUnLockEquipItem(Call& call, Player& player) {
    const auto piece = BagPiece(player, call.Get<int>("BPos"), call.Get<int>("EquipID"));
    piece->LockFlag = piece->LockFlag != 0 ? 0 : 1;
    return Ok();
}

Message OnUpdateEquipGetFlag(Call& call, Player& player) {
    BagPiece(player, call.Get<int>("BPos"), call.Get<int>("EquipID"))->GetFlag = 0;
    return Ok();
}

int SellPiece(Player& player, int pos) {
    const auto piece = player->EquipBag.GetByPos(pos);
    Require(piece->LockFlag == 0, kLocked);
    const int price = piece->CalcSellPrice(TransKind(player));
    player->EquipBag.SetByPos(pos, nullptr);
    player->Gold += price;
    return price;
}

Message SellItem(Call& call, Player& player) {
    const std::string bag = call.Get<std::string>("BKind");
    const int pos = call.Get<int>("BPos");
    const int id = call.Get<int>("ID");
    if (bag == "EBag") {
        if (!player->EquipBag.GetByPos(pos) && player->EquipList.IsHasEquip(id)) Require(false, kWornPiece);
        BagPiece(player, pos, id);
        return Ok({{"Money", SellPiece(player, pos)}});
    }
    Require(bag == "IBag", kCannotSell);
    const auto stack = player->ItemBag.GetByPos(pos);
    const int count = call.Get<int>("Count");
    Require(stack && stack->IsValid() && stack->ItemID == id && count >= 1 && count <= stack->Count, Errors::kData);
    const int price = TableDef::GetTableInt(TableDef::ITEM, id, TABItem::Price);
    Require(price > 0, kCannotSell);
    stack->DeleteCount(count);
    player->Gold += price * count;
    return Ok({{"Money", price * count}});
}

Message OnSellSelectEquipItem(Call& call, Player& player) {
    const std::vector<int> qualities = call.Get<std::vector<int>>("Qualitys");
    int money = 0;
    player->EquipBag.ForAllValid([&](int pos, const auto& piece) {
        if (piece->LockFlag == 0 && std::ranges::find(qualities, piece->Quality) != qualities.end())
            money += SellPiece(player, pos);
    });
    return Ok({{"Money", money}});
}

const Feature kEquipment([](LocalServer& server) {
    OnPlayerCell(server, "OnTryWearEquip", OnTryWearEquip);
    OnPlayerCell(server, "OnTrySwitchCurUseEquip", OnTrySwitchCurUseEquip);
    OnPlayerCell(server, "OnLockOrUnLockEquipItem", OnLockOrUnLockEquipItem);
    OnPlayerCell(server, "OnUpdateEquipGetFlag", OnUpdateEquipGetFlag);
    OnPlayerCell(server, "SellItem", SellItem);
    OnPlayerCell(server, "OnSellSelectEquipItem", OnSellSelectEquipItem);
});

}  // namespace
}  // namespace QZ::Server
