// The player's head picture: the class's own, or the portrait of a companion that the player owns.
#include "protocol/Profile.h"

#include "platform/base/Strings.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

constexpr int kNotOwned = 10011;

// The sprite of an "atlas:sprite" text, or nothing.
std::string SpriteOf(std::string_view icon) {
    const auto parts = platform::Split(icon, ":");
    return parts.size() >= 2 ? parts[1] : std::string();
}

bool Owns(const PlayerRecord& record, int helperId) {
    if (record.HelperBag.GetItemByHelperID(helperId)) return true;
    return std::ranges::any_of(record.HelperEquip.AllList, [&](const HelperEquipPart& slot) {
        return slot.HasData() && slot.ItemData->HelperID == helperId;
    });
}

// An empty head, or the class's, is the class head; a companion's is the sprite of her portrait.
Message OnSetHead(const Calls::OnSetHead& request, Player& player) {
    const std::string& head = request.Head;
    const int helperId = request.HelperID;
    if (helperId == 0) {
        Require(head.empty() || head == SpriteOf(DEFUserWork::GetDefWorkHead(player.Work())), Errors::kData);
    } else {
        const std::string icon = TableDef::GetTableString(TableDef::HELPER, helperId, TABHelper::Icon);
        Require(!head.empty() && head == SpriteOf(icon), Errors::kData);
        if (!Owns(*player, helperId)) return Fail(kNotOwned);
    }
    player->HeadIcon = head;
    return Ok();
}

const Feature kProfile([](LocalServer& server) { OnPlayerCell<Calls::OnSetHead>(server, OnSetHead); });

}  // namespace
}  // namespace QZ::Server
