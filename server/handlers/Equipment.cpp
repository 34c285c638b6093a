// Wearing, switching, locking and selling equipment. The forge's requests come with the forge.
#include "protocol/Equipment.h"

#include "server/core/LocalServer.h"
#include "server/handlers/Constellation.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Wearing.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

constexpr int kWrongClass = 10012;
// The same number as kWornPiece, but given in answer to wearing, not to selling.
constexpr int kWrongPart = 10011;
constexpr int kCannotSell = 10009;
constexpr int kWornPiece = 10011;
constexpr int kLocked = 10500;

// The piece at that position of the bag, which must be the one named.
std::shared_ptr<EquipItem> BagPiece(Player& player, int pos, int equipId) {
    auto piece = player->EquipBag.GetByPos(pos);
    // Position and key must both fit, so a request made from an outdated view of the bag is
    // refused instead of acting on another piece.
    Require(piece && piece->IsValid() && piece->EquipID == equipId, Errors::kData);
    return piece;
}

Message Wear(Player& player, int bagPos, int equipId) {
    // Called only for its check; WearFromBag finds the piece again by position.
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
    // A reference into the slot, for the set in use, so that assigning to it below changes what is
    // worn.
    std::shared_ptr<EquipItem>& piece = slot->GetCurEquipItemData(player->EquipList.CurUseEquip);
    Require(piece && piece->IsValid() && piece->EquipID == equipId, Errors::kData);
    // A bag already past its capacity, as an old record may be, takes no more either.
    Require(EquipmentRoom(*player) > 0 && player->EquipBag.AddItemToBag(piece), Errors::kBagFull);
    // Emptied only once the bag has taken the piece: a full bag leaves it worn.
    piece = nullptr;
    return Ok();
}

Message WearOrTakeOff(const Calls::OnTryWearEquip& call, Player& player) {
    // TakeOff picks the piece from the server's current set, so the client must mean the same one.
    Require(call.CurEquipIdx == player->EquipList.CurUseEquip, Errors::kData);
    // Any value of Wear but 1 takes off, and BagPos then names the worn slot, not a place in the
    // bag.
    return call.Wear == 1 ? Wear(player, call.BagPos, call.EquipID) : TakeOff(player, call.BagPos, call.EquipID);
}

Message SwitchSet(const Calls::OnTrySwitchCurUseEquip& call, Player& player) {
    Require(call.SwitchEquip == 1 || call.SwitchEquip == 2, Errors::kData);
    player->EquipList.CurUseEquip = call.SwitchEquip;
    return Ok();
}

Message ToggleLock(const Calls::OnLockOrUnLockEquipItem& call, Player& player) {
    const auto piece = BagPiece(player, call.BPos, call.EquipID);
    // A toggle, so the same request sent twice restores the first state. SellPiece refuses a
    // locked piece.
    piece->LockFlag = piece->LockFlag != 0 ? 0 : 1;
    return Ok();
}

Message ClearNewMark(const Calls::OnUpdateEquipGetFlag& call, Player& player) {
    BagPiece(player, call.BPos, call.EquipID)->GetFlag = 0;
    return Ok();
}

// Expects a position that holds a piece: Sell checks it with BagPiece, and SellByQuality visits
// valid ones only. A locked piece is refused before anything changes. The local pointer keeps the
// piece alive after its place is cleared.
int SellPiece(Player& player, int pos) {
    const auto piece = player->EquipBag.GetByPos(pos);
    Require(piece->LockFlag == 0, kLocked);
    const int price = piece->CalcSellPrice(TransKind(player));
    player->EquipBag.SetByPos(pos, nullptr);
    player->Gold += price;
    return price;
}

Message Sell(const Calls::SellItem& call, Player& player) {
    const int pos = call.BPos;
    const int id = call.ID;
    if (call.BKind == "SSBag") return SellStarSoul(call, player);
    if (call.BKind == "EBag") {
        // Must come before BagPiece, which would answer an empty position with the general data
        // error and hide that the piece is being worn.
        if (!player->EquipBag.GetByPos(pos) && player->EquipList.IsHasEquip(id)) Require(false, kWornPiece);
        BagPiece(player, pos, id);
        return Ok(Calls::SellItem::Reply{.Money = SellPiece(player, pos)});
    }
    Require(call.BKind == "IBag", kCannotSell);
    const auto stack = player->ItemBag.GetByPos(pos);
    const int count = call.Count;
    // The lower bound matters as much as the upper: a negative count would turn the payment below
    // into a charge.
    Require(stack && stack->IsValid() && stack->ItemID == id && count >= 1 && count <= stack->Count, Errors::kData);
    const int price = TableDef::GetTableInt(TableDef::ITEM, id, TABItem::Price);
    // An item without a positive price in the table cannot be sold, and the stack is still
    // untouched here.
    Require(price > 0, kCannotSell);
    stack->DeleteCount(count);
    // The price is for one item: 4 sold at 30 add 120 gold, and the reply names the same sum.
    player->Gold += price * count;
    return Ok(Calls::SellItem::Reply{.Money = price * count});
}

Message SellByQuality(const Calls::OnSellSelectEquipItem& call, Player& player) {
    int money = 0;
    player->EquipBag.ForAllValid([&](int pos, const auto& piece) {
        // Locked pieces are passed over here, because SellPiece would refuse the whole call at the
        // first one.
        if (piece->LockFlag == 0 && std::ranges::find(*call.Qualitys, piece->Quality) != call.Qualitys->end())
            money += SellPiece(player, pos);
    });
    return Ok(Calls::OnSellSelectEquipItem::Reply{.Money = money});
}

const Feature kEquipment([](LocalServer& server) {
    OnPlayerCell<Calls::OnTryWearEquip>(server, WearOrTakeOff);
    OnPlayerCell<Calls::OnTrySwitchCurUseEquip>(server, SwitchSet);
    OnPlayerCell<Calls::OnLockOrUnLockEquipItem>(server, ToggleLock);
    OnPlayerCell<Calls::OnUpdateEquipGetFlag>(server, ClearNewMark);
    OnPlayerCell<Calls::SellItem>(server, Sell);
    OnPlayerCell<Calls::OnSellSelectEquipItem>(server, SellByQuality);
});

}  // namespace
}  // namespace QZ::Server
