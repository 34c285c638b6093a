// The appearance lines: a node is activated for the items of its cost once the node before it is owned, and an owned
// node is used. Wings also grant the head frame that their icon is; the plain frames are everyone's.
#include <algorithm>

#include "platform/base/Strings.h"
#include "protocol/Heroes.h"
#include "protocol/Profile.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/growth/EquipAdvancedStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

constexpr int kOwned = 10011;
constexpr int kNotReached = 10012;
constexpr int kOtherClass = 10014;
constexpr int kInUse = 10011;
constexpr int kNotOwned = 10012;
constexpr int kFrameNotOwned = 10011;

// The frames of the head-frame line, which every role has.
constexpr int kPlainFrames[] = {1000, 1001, 1002};

using Line = EquipAdvancedTreeType;

AppearanceBag& BagOf(PlayerRecord& record, Line line) {
    switch (line) {
        case Line::坐骑:
            return record.RideBag;
        case Line::翅膀:
            return record.WindBag;
        case Line::时装:
            return record.ModelClothBag;
        default:
            return record.ModelWeaponBag;
    }
}

const EquipAdvancedStaticInfo& NodeOf(int treeId, Line line) {
    Require(treeId != 0 && Tables().HasTab(EquipAdvancedStaticInfo::kTable, treeId), Errors::kData);
    const EquipAdvancedStaticInfo& node = EquipAdvancedStaticInfo::Get(treeId);
    Require(node.EquipType == static_cast<int>(line), Errors::kData);
    return node;
}

// Another class's node: the weapon line names the refusal, the others call it bad data.
void RequireClass(const EquipAdvancedStaticInfo& node, const Player& player, int refusal) {
    Require(node.Work == 0 || node.Work == player.Work(), refusal);
}

Message ActivateNode(int treeId, Line line, Player& player) {
    Require(player->Level >= Tables().GetParameter<int>("各功能开放等级_翅膀进阶"), kNotReached);
    const EquipAdvancedStaticInfo& node = NodeOf(treeId, line);
    RequireClass(node, player, line == Line::时装武器 ? kOtherClass : Errors::kData);
    AppearanceBag& bag = BagOf(*player, line);
    Require(!bag.HasTreeID(treeId), kOwned);
    Require(node.NeedID == 0 || bag.HasTreeID(node.NeedID), kNotReached);
    // A node without a price is given, never bought.
    Require(!node.CostList.empty(), Errors::kData);
    for (const ItemGroupVO& entry : node.CostList) {
        Require(entry.Kind == DEFBagKind::Item && entry.Count > 0, Errors::kData);
        TakeGoods(*player, entry.ID, entry.Count);
    }
    bag.Dic.Set(treeId, AppearanceItem{.TreeID = treeId});
    return Ok();
}

Message UseNode(int treeId, Line line, Player& player) {
    const EquipAdvancedStaticInfo& node = NodeOf(treeId, line);
    RequireClass(node, player, line == Line::时装 ? kOtherClass : Errors::kData);
    AppearanceBag& bag = BagOf(*player, line);
    Require(bag.HasTreeID(treeId), kNotOwned);
    Require(bag.CurUse != treeId, kInUse);
    bag.CurUse = treeId;
    return Ok();
}

// A head frame is "atlas:sprite"; the role may use a plain one, or that of wings it owns.
Message SetHeadFrame(const Calls::OnSetHeadFrame& request, Player& player) {
    const std::string& frame = request.HeadFrame;
    const auto parts = platform::Split(frame, ":");
    Require(parts.size() == 2 && !parts[1].empty(), Errors::kData);
    const bool plain = parts[0] == "headframeicon" &&
                       std::ranges::any_of(kPlainFrames, [&](int id) { return parts[1] == std::to_string(id); });
    bool fromWings = false;
    player->WindBag.ForAll([&](const AppearanceItem& item) {
        if (UserWindBag::GetWindEquipIcon(item.TreeID) == frame) fromWings = true;
    });
    if (!plain && !fromWings) return Fail(kFrameNotOwned);
    player->HeadFrame = frame;
    return Ok();
}

template <class Call, Line L, Message (*Act)(int, Line, Player&)>
void Install(LocalServer& server) {
    OnPlayerCell<Call>(server, [](const Call& request, Player& player) { return Act(request.TreeID, L, player); });
}

const Feature kAppearance([](LocalServer& server) {
    Install<Calls::OnActiveRide, Line::坐骑, ActivateNode>(server);
    Install<Calls::OnActiveWind, Line::翅膀, ActivateNode>(server);
    Install<Calls::OnActiveModelCloth, Line::时装, ActivateNode>(server);
    Install<Calls::OnActiveModelWeapon, Line::时装武器, ActivateNode>(server);
    Install<Calls::OnUseRide, Line::坐骑, UseNode>(server);
    Install<Calls::OnUseWind, Line::翅膀, UseNode>(server);
    Install<Calls::OnUseModelCloth, Line::时装, UseNode>(server);
    Install<Calls::OnUseModelWeapon, Line::时装武器, UseNode>(server);
    OnPlayerCell<Calls::OnSetHeadFrame>(server, SetHeadFrame);
});

}  // namespace
}  // namespace QZ::Server
