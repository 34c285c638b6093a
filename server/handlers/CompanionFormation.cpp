// Putting companions into the battle team and taking them out: a companion of the bag takes the team's place of her
// profession, and whoever held it goes back to the bag, into the position that she left.
#include "server/handlers/CompanionFormation.h"

#include "protocol/Companions.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/companions/HelperStaticInfo.h"

namespace QZ::Server {

using namespace Game;

void WearHelper(PlayerRecord& record, int bagPos) {
    const std::shared_ptr<HelperItem> helper = record.HelperBag.GetByPos(bagPos);
    Require(helper && helper->IsValid(), Errors::kData);
    Require(record.PetHelper.FindHelperPos(helper->HelperID) < 0, Calls::OnEquipHelper::kSupporting.ErrNo);
    const int part = static_cast<int>(HelperStaticInfo::Get(helper->HelperID).Part);
    HelperEquipPart* slot = record.HelperEquip.Item(
        record.HelperEquip.FindPos([part](const HelperEquipPart& each) { return each.Part == part; }));
    Require(slot != nullptr, Errors::kData);
    std::shared_ptr<HelperItem> before = slot->HasData() ? slot->ItemData : nullptr;
    slot->ItemData = helper;
    record.HelperBag.SetByPos(bagPos, std::move(before));
}

void TakeOffHelper(PlayerRecord& record, int slotIndex) {
    HelperEquipPart* slot = record.HelperEquip.Item(slotIndex);
    Require(slot != nullptr && slot->HasData(), Errors::kData);
    Require(record.HelperBag.AddItemToBag(slot->ItemData), Errors::kBagFull);
    slot->ItemData = nullptr;
}

namespace {

Message OnEquipHelper(const Calls::OnEquipHelper& request, Player& player) {
    const int wear = request.Wear;
    const int pos = request.BPos;
    Require(wear == 0 || wear == 1, Errors::kData);
    if (wear == 1)
        WearHelper(*player, pos);
    else
        TakeOffHelper(*player, pos);
    return Ok();
}

const Feature kCompanionFormation([](LocalServer& server) {
    OnPlayerCell<Calls::OnEquipHelper>(server, OnEquipHelper);
});

}  // namespace

}  // namespace QZ::Server
