// Battle pets: sending them to the two battle slots and back, the companions behind them, their growth and their
// dismissal. Every price comes from the same rows as the tip's preview (`PetGrowth`), and is judged on the player's
// own copy, which is kept only when the whole call succeeds.
#include "protocol/Pets.h"

#include <algorithm>

#include "foundation/util/QZRandom.h"
#include "player/records/PetGrowth.h"
#include "server/core/LocalServer.h"
#include "server/state/Activities.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

constexpr int kPetBagFull = Calls::OnWearPet::kBagFull.ErrNo;
constexpr int kWrongKind = Calls::OnWearPetHelper::kWrongKind;
constexpr int kBadPet = Calls::kBadPet.ErrNo;
constexpr int kAtMost = 10011;
constexpr int kNoLower = 10012;
constexpr int kWrongSkillPos = 10011;
constexpr int kInnate = 10012;
constexpr int kCannotSell = 10009;
constexpr int kTakeOffFirst = 10013;
constexpr int kLastFightingPart = 4;

bool IsBattleSlot(int pos) { return pos == UserPetBag::kFightPos1 || pos == UserPetBag::kFightPos2; }

std::shared_ptr<PetItem>& BattleSlot(PlayerRecord& record, int pos) {
    return pos == UserPetBag::kFightPos1 ? record.PetBag.CurPet1 : record.PetBag.CurPet2;
}

// The pet at a bag slot or a battle slot, which must be the one named.
std::shared_ptr<PetItem> NamedPet(PlayerRecord& record, int pos, int petId) {
    const auto pet = record.PetBag.GetByPos(pos);
    Require(pet && pet->IsValid() && pet->PetID == petId, kBadPet);
    return pet;
}

// Pays every step's row, on the record itself: the caller's copy is dropped on a refusal.
void PaySteps(PlayerRecord& record, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const auto& goods = PetGrowth::Cost(key);
        Require(!goods.empty(), Errors::kData);
        for (const ItemGroupVO& entry : goods) {
            Require(entry.Kind == DEFBagKind::Item && entry.Count > 0, Errors::kData);
            TakeGoods(record, entry.ID, entry.Count);
        }
    }
}

Message WearPet(const Calls::OnWearPet& request, Player& player) {
    const int pos = request.Pos;
    Require(IsBattleSlot(pos), Errors::kData);
    std::shared_ptr<PetItem>& slot = BattleSlot(*player, pos);
    if (request.Wear == 1) {
        Require(request.BagPos && *request.BagPos >= 0, Errors::kData);
        const int bagPos = *request.BagPos;
        const auto pet = player->PetBag.GetByPos(bagPos);
        Require(pet && pet->IsValid(), kBadPet);
        // The pet that fought there takes the bag slot that the new one leaves, so no other slot moves.
        const auto former = slot && slot->IsValid() ? slot : nullptr;
        Require(player->PetBag.SetByPos(bagPos, former), Errors::kData);
        slot = pet;
        return Ok();
    }
    Require(slot && slot->IsValid(), kBadPet);
    Require(player->PetBag.ValidCount() < player->PetBag.MaxCapacity(), kPetBagFull);
    Require(player->PetBag.AddItemToBag(slot), kPetBagFull);
    slot = nullptr;
    return Ok();
}

Message WearPetHelper(const Calls::OnWearPetHelper& request, Player& player) {
    const int pos = request.WearPos;
    const int helperId = request.HelperID;
    UserHelperPetEquipList& supporters = player->PetHelper;
    Require(supporters.FindHelperByPos(pos) != nullptr, Errors::kData);
    if (helperId == 0) {
        supporters.SetHelper(player->HelperBag, pos, 0);
        return Ok();
    }
    const auto helper = player->HelperBag.GetItemByHelperID(helperId);
    Require(helper && helper->IsValid(), Errors::kData);
    const int part = TableDef::GetTableInt(TableDef::HELPER, helperId, TABHelper::Parts);
    const bool fighting = part >= 1 && part <= kLastFightingPart;
    Require(fighting == UserHelperPetEquipList::IsFightHelperPos(pos), kWrongKind);
    // A companion supports one place at a time: from elsewhere she moves here.
    if (const int old = supporters.FindHelperPos(helperId); old > 0) supporters.SetHelper(player->HelperBag, old, 0);
    supporters.SetHelper(player->HelperBag, pos, helperId);
    return Ok();
}

Message LevelUpPet(const Calls::OnLevelUpPet& request, Player& player) {
    const auto pet = NamedPet(*player, request.BPos, request.PetID);
    const int target = request.Level;
    Require(pet->Level < PetGrowth::kMaxLevel, kAtMost);
    Require(target > pet->Level, kNoLower);
    Require(target <= std::min(pet->Level + PetGrowth::kOneKeySteps, PetGrowth::kMaxLevel), Errors::kData);
    // The client stops a pet at the player's level; a one-key target from below may pass it.
    Require(pet->Level < player->Level, Errors::kLevel);
    std::vector<std::string> keys;
    for (int level = pet->Level; level < target; ++level) keys.push_back(PetGrowth::LevelCostKey(level));
    PaySteps(*player, keys);
    pet->Level = target;
    return Ok();
}

Message SpiritualUpPet(const Calls::OnSpiritualUpPet& request, Player& player) {
    const auto pet = NamedPet(*player, request.BPos, request.PetID);
    const int target = request.ToCount;
    const int max = pet->CalcMaxSpiritual();
    Require(pet->FinalSpiritual() < max, kAtMost);
    Require(target > pet->UpSpiritualCount, kNoLower);
    Require(target <= std::min(pet->UpSpiritualCount + PetGrowth::kOneKeySteps, pet->CalcMaxUpSpiritualCount(max)),
            Errors::kData);
    std::vector<std::string> keys;
    for (int count = pet->UpSpiritualCount; count < target; ++count) keys.push_back(PetGrowth::SpiritCostKey(count));
    PaySteps(*player, keys);
    CountGrowth(*player, Game::GrowthRoadTaskType::PetTiLingTimes, target - pet->UpSpiritualCount);
    pet->UpSpiritualCount = target;
    return Ok();
}

Message RandomPetSkill(const Calls::OnRandomPetSkill& request, Player& player) {
    const auto pet = NamedPet(*player, request.BPos, request.PetID);
    const int pos = request.SPos;
    Require(pos >= 0 && pos < std::ssize(pet->SkillList), kWrongSkillPos);
    const auto innate = PetGrowth::InnateSkills(pet->PetID);
    Require(std::ranges::count(innate, pet->SkillList[pos]) == 0, kInnate);
    const auto pool = PetGrowth::RollableSkills(*pet);
    Require(!pool.empty(), Errors::kData);
    PaySteps(*player, {std::string(PetGrowth::kWashCost)});
    pet->SkillList[pos] = pool[QZBase::QZRandom::NextInt(static_cast<int>(pool.size()))];
    return Ok();
}

Message DismissPet(const Calls::TryDismissPetBagItem& request, Player& player) {
    const std::string& kind = request.BKind;
    const int pos = request.BPos;
    Require(kind != "PEbag" && !IsBattleSlot(pos), kTakeOffFirst);
    Require(kind == "PIbag", kCannotSell);
    Require(request.Count == 1 && pos >= 0, Errors::kData);
    const auto pet = NamedPet(*player, pos, request.ID);
    const std::vector<DropResult> refund = PetGrowth::DismissRefund(*pet);
    // Its slot stays empty: the screens hold the other pets by their positions.
    Require(player->PetBag.SetByPos(pos, nullptr), Errors::kData);
    const AwardResultData awards = Grant(*player, refund);
    return Ok(Calls::TryDismissPetBagItem::Reply{.Awards = awards});
}

const Feature kPets([](LocalServer& server) {
    OnPlayerCell<Calls::OnWearPet>(server, WearPet);
    OnPlayerCell<Calls::OnWearPetHelper>(server, WearPetHelper);
    OnPlayerCell<Calls::OnLevelUpPet>(server, LevelUpPet);
    OnPlayerCell<Calls::OnSpiritualUpPet>(server, SpiritualUpPet);
    OnPlayerCell<Calls::OnRandomPetSkill>(server, RandomPetSkill);
    OnPlayerCell<Calls::TryDismissPetBagItem>(server, DismissPet);
});

}  // namespace
}  // namespace QZ::Server
