/*
 * Moves goods into and out of a `PlayerRecord` and refuses the call through `Require` when a rule
 * is broken. Payments check the whole amount before they take any of it. Gains start as
 * `DropResult` entries, from `RollDrop` or from a caller, and `Grant` turns each into a change of
 * a purse or bag and, for most kinds, an entry of the award that the client shows. The `Grant`
 * that takes a `Player` wraps the other one and mails the equipment that found no room.
 */
#include "server/state/Rewards.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "player/records/PetGrowth.h"
#include "server/core/Call.h"
#include "server/core/LocalServer.h"
#include "server/state/Mailboxes.h"
#include "server/state/PlayerRecord.h"
#include "server/state/Players.h"
#include "staticdata/companions/HelperStaticInfo.h"
#include "staticdata/drops/DropStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {

using namespace Game;

namespace {

// The mail that keeps what a full equipment bag could not take.
constexpr char kFullBagTitle[] = "装备背包已满";
constexpr char kFullBagInfo[] = "装备背包放不下的装备都在这封邮件里，清理一下背包再来领取吧。";
// Used in place of `kFullBagInfo` when the mail also carries the gold of pieces sold for being
// another class's.
constexpr char kFullBagSoldInfo[] =
    "装备背包放不下的装备都在这封邮件里，清理一下背包再来领取吧。$rn$其他职业的装备已按售价换成了金币。";
constexpr char kGoldKey[] = "特殊物品_金币";
// What a companion who is owned already leaves when she is given again.
constexpr char kKeepsakeKey[] = "通用物品_援助_留念水晶";

// A sum that an int cannot hold refuses the call.
void AddTo(int& purse, int amount) {
    // The sum is made in `long long`, since an `int` sum would overflow before it could be
    // compared. A purse of 2,147,483,000 takes 647 more, but not 1,000.
    Require(purse + static_cast<long long>(amount) <= std::numeric_limits<int>::max(), Errors::kData);
    purse += amount;
}

}  // namespace

PetItem NewPet(int petId) {
    PetItem pet;
    pet.PetID = petId;
    pet.Quality = TableDef::GetTableInt(TableDef::FIGHTPET, petId, TABFightPet::Quality);
    pet.Level = std::max(TableDef::GetTableInt(TableDef::FIGHTPET, petId, TABFightPet::Level), 1);
    const std::vector<std::string> range =
        platform::Split(TableDef::GetTableString(TableDef::FIGHTPET, petId, TABFightPet::Spiritual), "|");
    // The range's first piece is its least value: "3|7" gives 3. A piece that is not a number, or
    // is negative, gives 0.
    pet.Spiritual = range.empty() ? 0 : std::max(platform::ParseInt(range[0]).value_or(0), 0);
    const std::vector<std::string> skills = platform::Split(
        TableDef::GetTableString(TableDef::FIGHTPET, petId, TABFightPet::Skills), "|", platform::EmptyPieces::Drop);
    for (std::size_t i = 0; i < std::min<std::size_t>(skills.size(), 3); ++i)
        pet.SkillList.push_back(QZBase::StringEx::ToInt(skills[i]));
    return pet;
}

// The pointer owns nothing: it points at the item that the record holds, so use it before the bag
// or the team changes.
const HelperItem* OwnedHelper(const PlayerRecord& record, int helperId) {
    if (const auto inBag = record.HelperBag.GetItemByHelperID(helperId)) return inBag.get();
    for (const HelperEquipPart& slot : record.HelperEquip.AllList) {
        if (slot.HasData() && slot.ItemData->HelperID == helperId) return slot.ItemData.get();
    }
    return nullptr;
}

bool OwnsHelper(const PlayerRecord& record, int helperId) { return OwnedHelper(record, helperId) != nullptr; }

HelperItem NewHelper(int helperId) {
    const HelperStaticInfo& row = HelperStaticInfo::Get(helperId);
    HelperItem helper;
    helper.HelperID = helperId;
    helper.Quality = static_cast<int>(row.Quality);
    helper.AppendLv = row.AppendLevel;
    helper.Grade = row.GradeLevel;
    helper.Level = std::max(row.Level, 1);
    // Bounded by both the row's list and the places there are. Surplus affixes of the row are left
    // out, and places the row does not fill stay as a new `HelperItem` has them.
    for (std::size_t place = 0; place < std::min<std::size_t>(row.DefAffixList.size(), AffixSet::kPlaces); ++place) {
        const HelperStaticInfo::HAffix& affix = row.DefAffixList[place];
        helper.Affixes[place] =
            Affix{.AffixID = QZBase::StringEx::ToInt(affix.AffixSys), .AffixValue = affix.AffixData};
    }
    return helper;
}

// Whole division, then a floor of one: a price of 250 gives 25 crystals, a price of 7 gives 0 and
// so 1.
DropResult KeepsakeOf(int helperId) {
    const int price = TableDef::GetTableInt(TableDef::HELPER, helperId, TABHelper::Price);
    return {DropKind::Item, QZBase::StringEx::ToInt(kKeepsakeKey), std::max(price / 10, 1)};
}

PetItem BornPet(int petId) {
    PetItem pet = NewPet(petId);
    while (pet.SkillList.size() < PetGrowth::kMaxSkills) {
        // The pool is worked out anew each round, because the pet has one more skill by then. An
        // empty pool ends the loop and leaves the pet with fewer skills.
        const std::vector<int> pool = PetGrowth::RollableSkills(pet);
        if (pool.empty()) break;
        pet.SkillList.push_back(pool[QZBase::QZRandom::NextInt(static_cast<int>(pool.size()))]);
    }
    return pet;
}

std::vector<std::pair<std::string, std::string>> ParameterPairs(std::string_view name) {
    const auto list = Tables().GetParameter<std::vector<std::string>>(name).value_or(std::vector<std::string>());
    std::vector<std::pair<std::string, std::string>> pairs;
    // An odd piece at the end has no partner and is left out: five pieces give two pairs. The test
    // adds to `index` because `size() - 1` would wrap around for an empty list.
    for (std::size_t index = 0; index + 1 < list.size(); index += 2) pairs.emplace_back(list[index], list[index + 1]);
    return pairs;
}

// The first pair that names the item decides. A number that cannot be read counts as 0, just as an
// item that is not listed.
int NumberForItem(std::string_view parameter, int itemId) {
    for (const auto& [item, number] : ParameterPairs(parameter)) {
        if (QZBase::StringEx::ToInt(item) == itemId) return platform::ParseInt(number).value_or(0);
    }
    return 0;
}

// One item may lie in several stacks, so all of them are added up.
int CountItems(const PlayerRecord& record, int itemId) {
    int count = 0;
    record.ItemBag.ForAllValid([&](int, const auto& item) { count += item->ItemID == itemId ? item->Count : 0; });
    return count;
}

void TakeItems(PlayerRecord& record, int itemId, int count, int errNo) {
    // The total is checked before any stack is touched, so a refusal takes nothing. A count below
    // 1 is refused with the same number.
    Require(count >= 1 && CountItems(record, itemId) >= count, errNo);
    // `count` runs down as the stacks are emptied in turn: taking 7 from stacks of 5 and 4 takes
    // 5, then 2, and leaves 2. The walk goes on over the remaining slots, which the test for 0
    // passes by.
    record.ItemBag.ForAllValid([&](int, const auto& item) {
        if (item->ItemID != itemId || count == 0) return;
        const int taken = std::min(count, item->Count);
        item->DeleteCount(taken);
        count -= taken;
    });
    record.ItemBag.CheckValidItem();
}

void TakeGoods(PlayerRecord& record, int itemId, int count, Shortage refusals) {
    // Must come before the purses: a negative count would pass their comparisons and then add to
    // them.
    Require(count >= 1, Errors::kData);
    if (itemId == SpecialItem::GoldID()) {
        Require(record.Gold >= count, refusals.Gold);
        record.Gold -= count;
    } else if (itemId == SpecialItem::DiamondID()) {
        Require(record.Diamond >= count, refusals.Diamonds);
        record.Diamond -= count;
    } else {
        TakeItems(record, itemId, count, refusals.Items);
    }
}

void Pay(PlayerRecord& record, CurrencyType currency, int amount) {
    // A negative amount would raise the purse when subtracted. Zero is allowed, so something free
    // can go through here as well.
    Require(amount >= 0, Errors::kData);
    int* purse = nullptr;
    switch (currency) {
        case CurrencyType::Gold:
            purse = &record.Gold;
            break;
        case CurrencyType::Diamonds:
            purse = &record.Diamond;
            break;
        case CurrencyType::Physical:
            purse = &record.Physical;
            break;
        default:
            // Any other currency has no purse here, so only a price of 0 can be paid in it.
            Require(amount == 0, Errors::kData);
            return;
    }
    Require(*purse >= amount, currency == CurrencyType::Diamonds ? Errors::kNoDiamonds : Errors::kNotEnough);
    *purse -= amount;
}

// `Exp` holds the progress within the present level, not the total. If levels 1, 2 and 3 need 100,
// 200 and 300, a new role given 350 pays 100 and 200 and stands at level 3 with 50. At the highest
// level nothing is paid off and the experience keeps adding up. A negative gain counts as 0.
void AddExp(PlayerRecord& record, int exp) {
    AddTo(record.Exp, std::max(exp, 0));
    for (;;) {
        const int needed = TableDef::GetTableInt(TableDef::LEVELEXP, record.Level, TABLevelExp::Exp);
        // The last level of the table is the highest.
        if (needed <= 0 || record.Exp < needed) return;
        record.Exp -= needed;
        ++record.Level;
    }
}

std::vector<DropResult> RollDrop(std::string_view dropSys) {
    const DropStaticInfo& drop = DropStaticInfo::Get(dropSys);
    return drop.IsNull() ? std::vector<DropResult>() : drop.GetDrop();
}

// A bag may hold more than its capacity, which would make the difference negative; that counts as
// no room.
int EquipmentRoom(const PlayerRecord& record) {
    return std::max(record.EquipBag.MaxCapacity() - record.EquipBag.ValidCount(), 0);
}

int EquipmentIn(std::span<const DropResult> drops) {
    int pieces = 0;
    for (const DropResult& drop : drops) pieces += drop.Kind == DropKind::Equip ? std::max(drop.Count, 0) : 0;
    return pieces;
}

// The room is used up in the order of the list: with room for 3, two drops of 2 pets each become 2
// and 1, and a third is removed. Other kinds stay as they are.
void LeavePetsWithoutRoom(const PlayerRecord& record, std::vector<DropResult>& drops) {
    int room = std::max(record.PetBag.MaxCapacity() - record.PetBag.ValidCount(), 0);
    for (DropResult& drop : drops) {
        if (drop.Kind != DropKind::Pet) continue;
        drop.Count = std::clamp(drop.Count, 0, room);
        room -= drop.Count;
    }
    // Drops cut to 0 must go, because `Grant` refuses a count below 1.
    std::erase_if(drops, [](const DropResult& drop) { return drop.Kind == DropKind::Pet && drop.Count < 1; });
}

// Handles the drops in order, so those before a refused one have already changed the record. Gold
// and experience are reported as sums, while diamonds are listed among the items.
AwardResultData Grant(PlayerRecord& record, std::span<const DropResult> drops, std::vector<DropResult>* left) {
    AwardResultData award;
    // One running number for each kind. Added to the kind's start position it gives every listed
    // entry its own key, so two drops of the same item show as two entries and neither overwrites
    // the other.
    int items = 0;
    int equipment = 0;
    int pets = 0;
    int helpers = 0;
    int souls = 0;
    for (const DropResult& drop : drops) {
        Require(drop.Count >= 1, Errors::kData);
        if (drop.Kind == DropKind::Item && drop.ID == SpecialItem::GoldID()) {
            AddTo(record.Gold, drop.Count);
            award.Gold += drop.Count;
        } else if (drop.Kind == DropKind::Item && drop.ID == SpecialItem::DiamondID()) {
            AddTo(record.Diamond, drop.Count);
            award.AwardDic.Set(AwardResultData::START_POS_ITEM + items++, BagItem{drop.ID, drop.Count});
        } else if (drop.Kind == DropKind::Item && drop.ID == SpecialItem::ExpID()) {
            AddExp(record, drop.Count);
            award.Exp += drop.Count;
        } else if (drop.Kind == DropKind::Item) {
            // The table is asked before the item is made, so an id without a row never reaches a
            // bag. The kinds below do the same.
            Require(Tables().HasTab(TableDef::ITEM, drop.ID), Errors::kData);
            record.ItemBag.AddItemToBag(std::make_shared<BagItem>(BagItem{drop.ID, drop.Count}));
            award.AwardDic.Set(AwardResultData::START_POS_ITEM + items++, BagItem{drop.ID, drop.Count});
        } else if (drop.Kind == DropKind::Equip) {
            Require(Tables().HasTab(TableDef::EQUIP, drop.ID), Errors::kData);
            for (int count = 0; count < drop.Count; ++count) {
                EquipItem piece = EquipItem::MakeClnEquip(drop.ID);
                piece.GetFlag = 1;
                // A bag that once held more keeps its slots, so the count decides as well as the slots.
                if (EquipmentRoom(record) < 1 || !record.EquipBag.AddItemToBag(std::make_shared<EquipItem>(piece))) {
                    // Only the rest is reported: of 5 pieces with room for 2, the third fails at
                    // `count` 2 and 3 are left. Without `left` the caller learns nothing of them,
                    // but it can compare `EquipmentIn` with `EquipmentRoom` beforehand.
                    if (left) left->push_back({DropKind::Equip, drop.ID, drop.Count - count});
                    break;
                }
                award.AwardDic.Set(AwardResultData::START_POS_EQUIP + equipment++, piece);
            }
        } else if (drop.Kind == DropKind::Pet) {
            Require(Tables().HasTab(TableDef::FIGHTPET, drop.ID), Errors::kData);
            // The pet bag's capacity stops only what battles drop; what is given is kept beyond it.
            for (int count = 0; count < drop.Count; ++count) {
                // The same pet goes into the bag and into the award. Each call of `BornPet` may
                // roll other skills, so a second call would show the player a different pet.
                const PetItem pet = BornPet(drop.ID);
                Require(record.PetBag.AddItemToBag(std::make_shared<PetItem>(pet)), Errors::kData);
                award.AwardDic.Set(AwardResultData::START_POS_PET + pets++, pet);
            }
        } else if (drop.Kind == DropKind::Helper) {
            Require(Tables().HasTab(TableDef::HELPER, drop.ID), Errors::kData);
            for (int count = 0; count < drop.Count; ++count) {
                HelperItem helper = NewHelper(drop.ID);
                // Asked again for every unit, since the one before may have just joined. Two of a
                // companion who is not owned give her once and one keepsake.
                if (OwnsHelper(record, drop.ID)) {
                    // She is listed with what she has turned into, which nobody needs to decide on.
                    const DropResult keepsake = KeepsakeOf(drop.ID);
                    record.ItemBag.AddItemToBag(std::make_shared<BagItem>(BagItem{keepsake.ID, keepsake.Count}));
                    award.AwardDic.Set(AwardResultData::START_POS_ITEM + items++, BagItem{keepsake.ID, keepsake.Count});
                    helper.ReplaceInfo = HelperReplaceInfo{.ReplaceKey = 0,
                                                           .ConvertItemCount = keepsake.Count,
                                                           .ConvertItemIkey = keepsake.ID,
                                                           .ConvertItemKind = static_cast<int>(DropKind::Item)};
                } else {
                    Require(record.HelperBag.AddItemToBag(std::make_shared<HelperItem>(helper)), Errors::kData);
                }
                award.AwardDic.Set(AwardResultData::START_POS_HELPER + helpers++, helper);
            }
        } else if (drop.Kind == DropKind::Ride) {
            // A mount is a node of its advancement tree, owned once.
            Require(Tables().HasTab(TableDef::EQUIPADVANCED, drop.ID), Errors::kData);
            // A mount that is owned already changes nothing, and the drop's count plays no part.
            // Mounts are not listed in the award.
            if (!record.RideBag.HasRideTreeID(drop.ID)) record.RideBag.Dic.Set(drop.ID, RideItem{drop.ID, 1});
        } else if (drop.Kind == DropKind::StarSoul) {
            Require(Tables().HasTab(TableDef::StarSoul, drop.ID), Errors::kData);
            for (int count = 0; count < drop.Count; ++count) {
                const StarSoulItem soul{
                    .StarSoulID = drop.ID,
                    .Quality = TableDef::GetTableInt(TableDef::StarSoul, drop.ID, TABStarSoul::Quality),
                    .Level = 1,
                    .Type = TableDef::GetTableInt(TableDef::StarSoul, drop.ID, TABStarSoul::Type)};
                // Like a pet, a soul that is given is kept beyond the bag's room.
                Require(record.StarSoulBag.AddItemToBag(std::make_shared<StarSoulItem>(soul)), Errors::kData);
                award.AwardDic.Set(AwardResultData::START_POS_STARSOUL + souls++, soul);
            }
        } else {
            // A drop group is rolled before it is given; the shop's rows are not goods.
            Require(false, Errors::kData);
        }
    }
    return award;
}

// The returned award lists only what was taken in directly; neither the mailed pieces nor the gold
// of the sold ones is in it.
AwardResultData Grant(LocalServer& server, Player& player, std::span<const DropResult> drops) {
    std::vector<DropResult> left;
    AwardResultData award = Grant(*player, drops, &left);
    if (left.empty()) return award;
    std::vector<std::string> attachments;
    int gold = 0;
    for (const DropResult& pieces : left) {
        const int work = TableDef::GetTableInt(TableDef::EQUIP, pieces.ID, TABEquip::Work);
        // A `Work` of 0 belongs to no single class, so such a piece is mailed to anyone.
        if (work == 0 || work == player.Work()) {
            attachments.push_back(fmt::format("{}:{}:{}", static_cast<int>(DropKind::Equip),
                                              TableDef::GetTableString(TableDef::EQUIP, pieces.ID, TABEquip::SKey),
                                              pieces.Count));
        } else {
            // Adds up the sales of all foreign pieces and refuses the call if the sum outgrows an
            // `int`. The gold goes into the mail, not into the purse.
            AddTo(gold, pieces.Count * EquipItem::MakeClnEquip(pieces.ID).CalcSellPrice(TransKind(player)));
        }
    }
    // Each attachment reads kind, key and count with colons between them, and the mail joins them
    // with "|". The gold becomes one attachment at the end, however many pieces were sold.
    if (gold > 0) attachments.push_back(fmt::format("{}:{}:{}", static_cast<int>(DropKind::Item), kGoldKey, gold));
    // Possible although pieces were left: when all are another class's and sell for nothing, there
    // is nothing to send.
    if (attachments.empty()) return award;
    // Read once, so that the mail closes exactly `kMailLifetime` after its own date.
    const QZBase::DateTime now = server.Now();
    server.State<Mailboxes>().Deliver(player.UID(), {.Title = kFullBagTitle,
                                                     .Info = gold > 0 ? kFullBagSoldInfo : kFullBagInfo,
                                                     .ItemStr = fmt::to_string(fmt::join(attachments, "|")),
                                                     .PubDate = now,
                                                     .CloseDate = now + kMailLifetime});
    return award;
}

}  // namespace QZ::Server
