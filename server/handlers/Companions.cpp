// The choice over a companion drawn a second time: she replaces the one owned, or becomes her material. The other
// companion requests come with their screens.
#include "protocol/Companions.h"

#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"

namespace QZ::Server {
namespace {

using namespace Game;

// The new one's values in place of the owned one's, wherever she is: bag slot and team slot stay.
void Replace(PlayerRecord& record, const HelperItem& drawn) {
    HelperItem values = drawn;
    values.ReplaceInfo.reset();
    const auto owned = record.HelperBag.GetItemAndPosByID(drawn.HelperID);
    Require(static_cast<bool>(owned), Errors::kData);
    *owned.Item = values;
    for (HelperEquipPart& slot : record.HelperEquip.AllList) {
        if (slot.HasData() && slot.ItemData->HelperID == drawn.HelperID) *slot.ItemData = values;
    }
}

Message OnReplaceHelperData(const Calls::OnReplaceHelperData& request, Call& call, Player& player) {
    const int key = request.ReplaceKey;
    const auto drawn = player->PendingReplacements.Find<HelperItem>(key);
    Require(key != 0 && drawn && drawn->ReplaceInfo, Errors::kData);
    if (*request.Replace != 0) {
        Replace(*player, *drawn);
    } else {
        const HelperReplaceInfo& material = *drawn->ReplaceInfo;
        const DropResult drop{static_cast<DropKind>(material.ConvertItemKind), material.ConvertItemIkey,
                              material.ConvertItemCount};
        Grant(call.Server, player, std::span(&drop, 1));
    }
    QZBase::MemoryStreamIntDic rest;
    for (const auto& [pending, value] : player->PendingReplacements.Entries()) {
        if (pending != key) rest.Set(pending, value);
    }
    player->PendingReplacements = rest;
    return Ok();
}

const Feature kCompanions([](LocalServer& server) {
    OnPlayerCell<Calls::OnReplaceHelperData>(server, OnReplaceHelperData);
});

}  // namespace
}  // namespace QZ::Server
