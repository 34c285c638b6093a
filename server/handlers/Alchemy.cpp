// The alchemy box: a formula's inputs, named by the client's bag positions, are checked against the formula's own
// costs, taken, and the formula's rate then rolls whether its drop is given.
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/util/QZRandom.h"
#include "protocol/Equipment.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/AlchemyBoxStaticInfo.h"
#include "tables/codecs/GroupCodecs.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

// The box not open to the role yet, or a formula that is hidden, not open, in no group, or above the role's level.
constexpr int kNotOpen = 10011;
constexpr int kRateScale = AlchemyBoxStaticInfo::kRateScale;

bool IsOpenTo(int formula, int level) {
    const int flag = TableDef::GetTableInt(TableDef::AlchemyBox, formula, TABAlchemyBox::Flag);
    if ((flag & (static_cast<int>(AlchemyBoxKindFlag::隐藏公式) | static_cast<int>(AlchemyBoxKindFlag::未开放公式))) !=
        0)
        return false;
    const AlchemyGroupKindVO group = GSDBAlchemyGroupKind::AnalyzeStr(
        CellText(TableDef::GetTableString(TableDef::AlchemyBox, formula, TABAlchemyBox::GroupKind)));
    return !group.Group.empty() && group.Level <= level;
}

// What the combination takes, and the record of it that the reply lists.
class Inputs {
public:
    explicit Inputs(Player& player) : mPlayer(player) {}

    // Checks one input against its cost entry; nothing is taken yet.
    void Check(const AlchemyBoxStaticInfo::CostVO& entry, const std::optional<AlchemyBoxCostVO>& given) {
        Require(given && given->Kind == entry.Kind && entry.Count >= 1, Errors::kData);
        const int id = QZBase::StringEx::ToInt(entry.SysName);
        switch (entry.Kind) {
            case DEFBagKind::Item:
                // Summed, so that two entries of one item are judged together.
                mNeeded[id] += entry.Count;
                break;
            case DEFBagKind::Equip: {
                const auto piece = mPlayer->EquipBag.GetByPos(given->Pos);
                Require(entry.Count == 1 && piece && piece->IsValid() && piece->EquipID == id && piece->LockFlag != 1,
                        Errors::kData);
                Require(mEquipPositions.insert(given->Pos).second, Errors::kData);
                break;
            }
            case DEFBagKind::Pet: {
                const auto pet = mPlayer->PetBag.GetByPos(given->Pos);
                Require(entry.Count == 1 && given->Pos >= 0 && pet && pet->IsValid() && pet->PetID == id,
                        Errors::kData);
                Require(mPetPositions.insert(given->Pos).second, Errors::kData);
                break;
            }
            default:
                Require(false, Errors::kData);
        }
    }

    // Takes one input, unless its chance of being used up spares it.
    void Take(const AlchemyBoxStaticInfo::CostVO& entry, const AlchemyBoxCostVO& given) {
        if (entry.CostProportion < kRateScale && QZBase::QZRandom::NextInt(kRateScale) >= entry.CostProportion) return;
        const int id = QZBase::StringEx::ToInt(entry.SysName);
        switch (entry.Kind) {
            case DEFBagKind::Item:
                TakeGoods(*mPlayer, id, entry.Count);
                Note(BagItem{id, entry.Count});
                break;
            case DEFBagKind::Equip:
                Note(*mPlayer->EquipBag.GetByPos(given.Pos), AwardResultData::START_POS_EQUIP, mEquips);
                mPlayer->EquipBag.SetByPos(given.Pos, nullptr);
                break;
            case DEFBagKind::Pet:
                Note(*mPlayer->PetBag.GetByPos(given.Pos), AwardResultData::START_POS_PET, mPets);
                mPlayer->PetBag.SetByPos(given.Pos, nullptr);
                mPlayer->PetBag.ConvertDataToT();
                break;
            default:
                break;
        }
    }

    // Whether the role has all the items and money that the entries checked so far need.
    void JudgeGoods() const {
        for (const auto& [id, count] : mNeeded) {
            if (id == SpecialItem::GoldID())
                Require(mPlayer->Gold >= count, Errors::kNotEnough);
            else if (id == SpecialItem::DiamondID())
                Require(mPlayer->Diamond >= count, Errors::kNoDiamonds);
            else
                Require(CountItems(*mPlayer, id) >= count, Errors::kNotEnough);
        }
    }
    AwardResultData Taken() && { return std::move(mTaken); }

private:
    void Note(const BagItem& item) {
        if (item.ItemID == SpecialItem::GoldID()) {
            mTaken.Gold += item.Count;
            return;
        }
        Note(item, AwardResultData::START_POS_ITEM, mItems);
    }
    template <class T>
    void Note(const T& thing, int start, int& count) {
        mTaken.AwardDic.Set(start + count++, thing);
    }

    Player& mPlayer;
    std::map<int, long long> mNeeded;
    std::set<int> mEquipPositions;
    std::set<int> mPetPositions;
    AwardResultData mTaken;
    int mItems = 0;
    int mEquips = 0;
    int mPets = 0;
};

Message Combine(const Calls::OnAlchemyCombine& request, Call& call, Player& player) {
    Require(request.ACost->has_value(), Errors::kData);
    const AlchemyBoxCost& cost = **request.ACost;
    const int formula = cost.SysID;
    Require(formula != 0 && Tables().HasTab(TableDef::AlchemyBox, formula), Errors::kData);
    Require(player->Level >= Tables().GetParameter<int>("各功能开放等级_炼金盒") && IsOpenTo(formula, player->Level),
            kNotOpen);
    const AlchemyBoxStaticInfo& info = AlchemyBoxStaticInfo::Get(formula);
    Require(!info.CostList.empty() && info.CostList.size() <= AlchemyBoxCost::kSlots, Errors::kData);

    Inputs inputs(player);
    for (std::size_t i = 0; i < info.CostList.size(); ++i) inputs.Check(info.CostList[i], cost.AllList[i]);
    inputs.JudgeGoods();
    // Paid before the roll, in the same unit of work as what the roll gives.
    for (std::size_t i = 0; i < info.CostList.size(); ++i) inputs.Take(info.CostList[i], *cost.AllList[i]);

    const bool success = QZBase::QZRandom::NextInt(kRateScale) < info.Proportion;
    AwardResultData awards;
    if (success) {
        std::vector<DropResult> drops = RollDrop(info.DropSys);
        DropResult::CombineSameData(drops);
        awards = Grant(call.Server, player, drops);
    }
    return Ok(Calls::OnAlchemyCombine::Reply{
        .Success = success ? 1 : 0, .Awards = awards, .CostAwards = std::move(inputs).Taken()});
}

const Feature kAlchemy([](LocalServer& server) { OnPlayerCell<Calls::OnAlchemyCombine>(server, Combine); });

}  // namespace
}  // namespace QZ::Server
