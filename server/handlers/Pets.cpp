// Battle pets: sending them to the two battle slots and back, the companions behind them, their growth and their
// dismissal. Every price comes from the same rows as the tip's preview (`PetGrowth`), and is judged on the player's
// own copy, which is kept only when the whole call succeeds.
#include <algorithm>
#include <set>

#include "foundation/util/QZRandom.h"
#include "platform/base/Strings.h"
#include "player/records/PetGrowth.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

constexpr int kPetBagFull = 10103;
constexpr int kWrongKind = 10055;
constexpr int kBadPet = 10051;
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

Message WearPet(Call& call, Player& player) {
    const int pos = call.Get<int>("Pos");
    Require(IsBattleSlot(pos), Errors::kData);
    std::shared_ptr<PetItem>& slot = BattleSlot(*player, pos);
    if (call.Get<int>("Wear") == 1) {
        const int bagPos = call.Get<int>("BagPos");
        Require(bagPos >= 0, Errors::kData);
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

Message WearPetHelper(Call& call, Player& player) {
    const int pos = call.Get<int>("WearPos");
    const int helperId = call.Get<int>("HelperID");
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

Message LevelUpPet(Call& call, Player& player) {
    const auto pet = NamedPet(*player, call.Get<int>("BPos"), call.Get<int>("PetID"));
    const int target = call.Get<int>("Level");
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

Message SpiritualUpPet(Call& call, Player& player) {
    const auto pet = NamedPet(*player, call.Get<int>("BPos"), call.Get<int>("PetID"));
    const int target = call.Get<int>("ToCount");
    const int max = pet->CalcMaxSpiritual();
    Require(pet->FinalSpiritual() < max, kAtMost);
    Require(target > pet->UpSpiritualCount, kNoLower);
    Require(target <= std::min(pet->UpSpiritualCount + PetGrowth::kOneKeySteps, pet->CalcMaxUpSpiritualCount(max)),
            Errors::kData);
    std::vector<std::string> keys;
    for (int count = pet->UpSpiritualCount; count < target; ++count) keys.push_back(PetGrowth::SpiritCostKey(count));
    PaySteps(*player, keys);
    pet->UpSpiritualCount = target;
    return Ok();
}

// The skills that a wash may give: those the pets start with beyond their own, less those this pet has.
std::vector<int> WashPool(const PetItem& pet) {
    const auto innate = PetGrowth::InnateSkills(pet.PetID);
    std::set<int> pool;
    Tables().ForAllTable(TableDef::FIGHTPET, [&pool](int petId, const TabRow&) {
        const auto names = platform::Split(TableDef::GetTableString(TableDef::FIGHTPET, petId, TABFightPet::Skills),
                                           "|", platform::EmptyPieces::Drop);
        for (std::size_t i = 1; i < names.size(); ++i) pool.insert(QZBase::StringEx::ToInt(names[i]));
    });
    std::vector<int> list;
    for (const int skill : pool) {
        if (std::ranges::count(pet.SkillList, skill) == 0 && std::ranges::count(innate, skill) == 0)
            list.push_back(skill);
    }
    return list;
}

Message RandomPetSkill(Call& call, Player& player) {
    const auto pet = NamedPet(*player, call.Get<int>("BPos"), call.Get<int>("PetID"));
    const int pos = call.Get<int>("SPos");
    Require(pos >= 0 && pos < std::ssize(pet->SkillList), kWrongSkillPos);
    const auto innate = PetGrowth::InnateSkills(pet->PetID);
    Require(std::ranges::count(innate, pet->SkillList[pos]) == 0, kInnate);
    const auto pool = WashPool(*pet);
    Require(!pool.empty(), Errors::kData);
    PaySteps(*player, {std::string(PetGrowth::kWashCost)});
    pet->SkillList[pos] = pool[QZBase::QZRandom::NextInt(static_cast<int>(pool.size()))];
    return Ok();
}

Message DismissPet(Call& call, Player& player) {
    const std::string kind = call.Get<std::string>("BKind");
    const int pos = call.Get<int>("BPos");
    Require(kind != "PEbag" && !IsBattleSlot(pos), kTakeOffFirst);
    Require(kind == "PIbag", kCannotSell);
    Require(call.Get<int>("Count") == 1 && pos >= 0, Errors::kData);
    const auto pet = NamedPet(*player, pos, call.Get<int>("ID"));
    const std::vector<DropResult> refund = PetGrowth::DismissRefund(*pet);
    // Its slot stays empty: the screens hold the other pets by their positions.
    Require(player->PetBag.SetByPos(pos, nullptr), Errors::kData);
    const AwardResultData awards = Grant(*player, refund);
    return Ok({{"Awards", awards}});
}

const Feature kPets([](LocalServer& server) {
    OnPlayerCell(server, "OnWearPet", WearPet);
    OnPlayerCell(server, "OnWearPetHelper", WearPetHelper);
    OnPlayerCell(server, "OnLevelUpPet", LevelUpPet);
    OnPlayerCell(server, "OnSpiritualUpPet", SpiritualUpPet);
    OnPlayerCell(server, "OnRandomPetSkill", RandomPetSkill);
    OnPlayerCell(server, "TryDismissPetBagItem", DismissPet);
});

}  // namespace
}  // namespace QZ::Server
