// What the role can hold, pay for and do, and the guards that spare the server.
#include "app/GlobalAPI.h"
#include "foundation/util/StringEx.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

// CurrencyHeld reads the first three from fields of the record and counts the others as stacks in
// the item bag. A currency added here without a branch of its own there is counted as a stack too.
constexpr CurrencyType kCurrencies[] = {CurrencyType::Gold,        CurrencyType::Diamonds,
                                        CurrencyType::Physical,    CurrencyType::HelperFragment,
                                        CurrencyType::LadderMedal, CurrencyType::SweepTicket};

int ItemOf(CurrencyType currency) { return StringEx::ToInt(DEFCurrency::GetCurrencyItem(currency)); }

// A cache below 1 means not read yet, which is why Clear sets both caches to 0. A parameter that
// is itself below 1 is read again on each call.
int CachedParameter(int& cache, std::string_view name) {
    if (cache < 1) cache = Tables().GetParameter<int>(name);
    return cache;
}

}  // namespace

// Only the table's base is cached; the card bonus is worked out on each call, since a card can run
// out in between.
int MyUserData::MaxPhysical() const {
    return CachedParameter(mBaseMaxPhysical, "魔能_魔能积聚上限") +
           MonthCardBonus(&PhysicalStrengthAdderConfig::LimitAdder);
}

int MyUserData::MaxPhysicalRecovery() const {
    return CachedParameter(mBaseMaxPhysicalRecovery, "魔能_自然恢复上限") +
           MonthCardBonus(&PhysicalStrengthAdderConfig::RecoverLimitAdder);
}

// The member pointer picks which adder to sum, so both limits share this loop. Bonuses of several
// valid cards add up: 20 and 30 give 50. Validity goes by the server's time, and without card data
// the bonus is 0.
int MyUserData::MonthCardBonus(int PhysicalStrengthAdderConfig::* adder) const {
    if (!physicalStrengthAdders) physicalStrengthAdders = PhysicalStrengthAdderConfig::Load();
    if (!UAMCard) return 0;
    int bonus = 0;
    for (const PhysicalStrengthAdderConfig& config : *physicalStrengthAdders) {
        const auto card = UAMCard->GetCard(config.RequiredMonthCardKind);
        if (card && card->GetMonthCardIsAvailable(API().GetSvrTime())) bonus += config.*adder;
    }
    return bonus;
}

// No value means that the type is not in kCurrencies, while 0 means a known currency of which none
// is held. The two checks below treat the first case differently.
std::optional<int> MyUserData::CurrencyHeld(CurrencyType type) const {
    if (type == CurrencyType::Gold) return CurGold;
    if (type == CurrencyType::Diamonds) return CurDiamond;
    if (type == CurrencyType::Physical) return CurPhysical;
    if (std::ranges::count(kCurrencies, type) == 0) return std::nullopt;
    const auto stack = ItemBag.GetItemByItemID(ItemOf(type));
    return stack ? stack->Count : 0;
}

// A currency that is not tracked counts as enough here, whereas CheckCurrencyEnough takes it as 0
// held. For an unlisted type and a count of 5, this gives true and the other false.
bool MyUserData::IfCurrencyEnough(CurrencyType ct, int count) const {
    const auto held = CurrencyHeld(ct);
    return count <= 0 || !held || *held >= count;
}

bool MyUserData::CheckCurrencyEnough(int kind, int count) const {
    return count <= 0 || CurrencyHeld(static_cast<CurrencyType>(kind)).value_or(0) >= count;
}

// Without a stack the answer is false even for a cost of 0, unlike the currency checks, which pass
// any count of 0 or less.
bool MyUserData::CheckItemEnough(int itemID, int costCount) const {
    const auto stack = ItemBag.GetItemByItemID(itemID);
    return stack && stack->Count >= costCount;
}

// Money that is named by its item id must be looked up as a currency, because gold, diamonds and
// physical are held in fields and not as stacks.
bool MyUserData::CheckCurrencyAndItemEnough(int itemSysID, int count) const {
    const auto currency = CheckIsCurrency(itemSysID);
    return currency ? CheckCurrencyEnough(static_cast<int>(*currency), count) : CheckItemEnough(itemSysID, count);
}

// Compares the id with the item id of each listed currency; no value means an ordinary item.
std::optional<CurrencyType> MyUserData::CheckIsCurrency(int itemSysID) {
    const auto currency = std::ranges::find(kCurrencies, itemSysID, ItemOf);
    return currency == std::end(kCurrencies) ? std::nullopt : std::optional(*currency);
}

int MyUserData::GetFunctionLimitLevel(std::string_view key) { return Tables().GetParameter<int>(key); }

// The possession types look in the bags at this moment and ignore curcount; equipment, pets and
// companions ignore needcount as well, one being sufficient. An id of 0 is never met. Other types
// compare progress: 3 of 5 fails, 5 of 5 passes.
bool MyUserData::SpecialTaskConditionCheck(TaskConditionType type, std::string_view sys, int needcount,
                                           int curcount) const {
    const int id = StringEx::ToInt(sys);
    using enum TaskConditionType;
    switch (type) {
        case 需求物品:
        case 拥有物品:
            return id != 0 && CheckItemEnough(id, needcount);
        case 拥有装备:
            return id != 0 && GetEquipAndPosByID(id);
        case 拥有战宠:
            return id != 0 && UserPetBag.IsHasPet(id);
        case 拥有援助:
            return id != 0 && IsHasHelper(id);
        default:
            return curcount >= needcount;
    }
}

bool MyUserData::IfTempleSkillUnLock(int skillId) const { return std::ranges::count(mOpenTempleSkills, skillId) > 0; }

bool MyUserData::IfTempleSkillInUse(int skillId) const { return std::ranges::count(mTempleSkills, skillId) > 0; }

DateTime MyUserData::GetNetCallTick(const std::string& key) const {
    const auto tick = mNetCallTick.find(key);
    return tick == mNetCallTick.end() ? DateTime() : tick->second;
}

void MyUserData::SetNetCallTick(const std::string& key) { mNetCallTick[key] = DateTime::Now(); }

// True means that the last call is too recent and the request should wait: with a limit of 5
// seconds, a tick 2 seconds old gives true and one 6 seconds old false. The tick is not renewed
// here; SetNetCallTick does that.
bool MyUserData::CheckNetCallSec(const std::string& key, float sec) const {
    // A tick in the future means that the device's clock was set back, which must not block the request.
    const double passed = TotalSeconds(DateTime::Now() - GetNetCallTick(key));
    return passed >= 0 && passed < sec;
}

void MyUserData::SetHireRankData(std::vector<HireRankData> list, int myHireValue) {
    mHireRankData.List = std::move(list);
    mMyHireValue = myHireValue;
}

}  // namespace QZ::Game
