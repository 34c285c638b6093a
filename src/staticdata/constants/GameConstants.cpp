/*
 * Holds fixed records for currencies, ladder groups, qualities, classes and equipment parts, and
 * serves them through small getters. A getter turns its argument into a plain number, lets Find
 * pick the record and returns one field, so an unknown number yields a default and no error. Names
 * for display go through Shown, which fetches their text from TabLan. Beside these lookups stand
 * functions that shorten counts and work out ladder groups and prices.
 */
#include "staticdata/constants/GameConstants.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "foundation/util/StringEx.h"
#include "tables/store/TabLan.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

namespace {

using platform::Color;

// In each table below, a `Key` that is not listed gets the default values of its record.
template <class Entry, std::size_t kCount>
Entry Find(const Entry (&entries)[kCount], int key) {
    // The first match wins, so a key listed twice would use the earlier row. The result is a copy
    // because the fallback is a temporary, to which no reference could be returned.
    const Entry* found = std::ranges::find(entries, key, &Entry::Key);
    return found == std::end(entries) ? Entry{} : *found;
}

// An empty name skips the lookup, so an unlisted key shows as empty text.
std::string Shown(std::string_view name) { return name.empty() ? std::string() : TabLan::Str(name); }

// The texts default to "" and not to null, since the getters build a std::string from them even
// for an unlisted key.
struct Currency {
    int Key = 0;
    const char* Item = "";
    const char* Name = "";
};

constexpr Currency kCurrencies[] = {
    {DEFCurrency::Gold, "特殊物品_金币", "金币"},
    {DEFCurrency::Diamonds, "特殊物品_钻石", "钻石"},
    {DEFCurrency::Physical, "特殊物品_体力", "魔能"},
    {DEFCurrency::HelperFragment, "通用物品_援助_留念水晶", "留念水晶"},
    {DEFCurrency::LadderMedal, "通用物品_社交_挑战勋章", "挑战勋章"},
};

struct LadderGroup {
    int Key = 0;
    int MinPower = 0;
    const char* Name = "";
};

// Must stay in ascending order of MinPower: CalcLadderRankGroup keeps the last row whose threshold
// is met.
constexpr LadderGroup kLadderGroups[] = {
    {1, DEFLadder::战斗力分组_铜牌, "铜牌组"}, {2, DEFLadder::战斗力分组_银牌, "银牌组"},
    {3, DEFLadder::战斗力分组_金牌, "金牌组"}, {4, DEFLadder::战斗力分组_钻石, "钻石组"},
    {5, DEFLadder::战斗力分组_传奇, "传奇组"},
};

// These initialisers serve unlisted qualities and also the Null row below, which sets only its
// label. Both therefore have an empty Name but still a usable opening tag.
struct Quality {
    int Key = 0;
    const char* HelperLabel = "";
    const char* Name = "";
    Color Tint = Color::FromBytes(204, 204, 204, 0);
    const char* Tag = "<color=#24D41E>";
};

constexpr Quality kQualities[] = {
    {DEFQuality::Null, "普通"},
    {DEFQuality::White, "普通", "普通", Color::FromBytes(204, 204, 204), "<color=#FFFFFF>"},
    {DEFQuality::Green, "普通", "普通", Color::FromBytes(36, 212, 30), "<color=#24D41E>"},
    {DEFQuality::Blue, "精致", "精良", Color::FromBytes(99, 106, 226), "<color=#636AE2>"},
    {DEFQuality::Golden, "稀有", "优秀", Color::FromBytes(232, 223, 88), "<color=#E8DF58>"},
    {DEFQuality::Orange, "史诗", "卓越", Color::FromBytes(179, 89, 11), "<color=#B3590B>"},
    {DEFQuality::Violet, "传奇", "完美", Color::FromBytes(124, 44, 201), "<color=#7c2cc9>"},
};

// An unlisted class still gets a head icon, while its other two images are empty.
struct Work {
    int Key = 0;
    const char* Icon = "";
    const char* Head = "headicon:icon1";
    const char* HalfBody = "";
};

constexpr Work kWorks[] = {
    {DEFUserWork::战士, "mainuibar:icon_zhanshi", "headicon:icon1", "imgs/halfbody/bs0010"},
    {DEFUserWork::法师, "mainuibar:icon_fashi", "headicon:icon2", "imgs/halfbody/bs0020"},
    {DEFUserWork::牧师, "mainuibar:icon_mushi", "headicon:icon3", "imgs/halfbody/bs0030"},
    {DEFUserWork::刺客, "mainuibar:icon_cike", "headicon:icon4", "imgs/halfbody/bs0040"},
    {DEFUserWork::学士, "mainuibar:icon_xueshi", "headicon:icon5", "imgs/halfbody/bs0050"},
};

struct EquipPart {
    int Key = 0;
    const char* Name = "";
    const char* Icon = "roleinfoviewui:part_stone";
    const char* Sound = "";
};

constexpr const char* kArmourSound = "事件音效_09物品_盔甲_使用+掉落";
constexpr const char* kJewelSound = "事件音效_09物品_首饰_使用+掉落";
constexpr const char* kWeaponSound = "事件音效_09物品_武器_使用+掉落";
constexpr const char* kPendantSound = "事件音效_09物品_佩饰_使用+掉落";

// The atlas spells them "bet" and "barcer".
constexpr EquipPart kEquipParts[] = {
    {EquipPartsDef::衣服, "衣服", "roleinfoviewui:part_cuirass", kArmourSound},
    {EquipPartsDef::头盔, "头饰", "roleinfoviewui:part_headwear", kArmourSound},
    {EquipPartsDef::护肩, "护肩", "roleinfoviewui:part_shoulderpad", kArmourSound},
    {EquipPartsDef::腰带, "腰带", "roleinfoviewui:part_bet", kArmourSound},
    {EquipPartsDef::护腿, "护腿", "roleinfoviewui:part_legguard", kArmourSound},
    {EquipPartsDef::护臂, "护臂", "roleinfoviewui:part_barcer", kArmourSound},
    {EquipPartsDef::手套, "手套", "roleinfoviewui:part_glove", kArmourSound},
    {EquipPartsDef::鞋子, "鞋子", "roleinfoviewui:part_shoe", kArmourSound},
    {EquipPartsDef::背饰, "背饰", "roleinfoviewui:part_backwing", kArmourSound},
    {EquipPartsDef::项链, "项链", "roleinfoviewui:part_necklace", kJewelSound},
    {EquipPartsDef::戒指, "戒指", "roleinfoviewui:part_ring", kJewelSound},
    {EquipPartsDef::耳环, "耳环", "roleinfoviewui:part_earring", kJewelSound},
    {EquipPartsDef::武器, "武器", "roleinfoviewui:part_weapon", kWeaponSound},
    {EquipPartsDef::时装, "时装", "roleinfoviewui:part_cuirass", kArmourSound},
    {EquipPartsDef::金佩, "佩饰", "roleinfoviewui:part_goldornaments", kPendantSound},
    {EquipPartsDef::银佩, "银佩", "roleinfoviewui:part_silverornaments", kPendantSound},
};

// UnlessExact leaves the tenths out only when nothing remains: in thousands, 2000 gives "2K" but
// 2050 gives "2.0K". Always gives "2.0K" for both.
enum class Tenths { Always, UnlessExact };

// The tenths are cut off, not rounded.
std::string InUnits(std::int64_t count, std::int64_t unit, char suffix, Tenths tenths) {
    const std::int64_t rest = count % unit;
    if (rest == 0 && tenths == Tenths::UnlessExact) return fmt::format("{}{}", count / unit, suffix);
    // The unit must be at least 10, or the inner division gives a zero divisor. For 1999 in
    // thousands, the rest 999 / 100 is 9, hence "1.9K".
    return fmt::format("{}.{}{}", count / unit, rest / (unit / 10), suffix);
}

// A unit is kept until the count reaches ten of the next, so 9,999,999 is still "9999.9K" and
// 10,000,000 becomes "10.0M".
std::string Shortened(std::int64_t count, Tenths tenths) {
    if (count < 10'000'000) return InUnits(count, 1000, 'K', tenths);
    if (count < 10'000'000'000) return InUnits(count, 1'000'000, 'M', tenths);
    return InUnits(count, 1'000'000'000, 'G', tenths);
}

}  // namespace

std::string DEFCurrency::GetCurrencyItem(EnumOrInt<CurrencyType> type) { return Find(kCurrencies, type.Value).Item; }

std::string DEFCurrency::GetCurrencyShowName(EnumOrInt<CurrencyType> type) {
    return Shown(Find(kCurrencies, type.Value).Name);
}

std::string DEFCurrency::GetCurrencyIcon(EnumOrInt<CurrencyType> type) {
    const std::string item = GetCurrencyItem(type);
    // The item text is converted to the integer key of its row. An unlisted currency returns
    // before that, without touching the table.
    return item.empty() ? item : TableDef::GetTableString(TableDef::ITEM, QZBase::StringEx::ToInt(item), TABItem::Icon);
}

// 9999 stays as it is and 10,000 becomes "10.0K". Negative counts lie below the limit and are
// written in full, as in the two functions after this.
std::string DEFCurrency::MakeShortCountStr(std::int64_t count) {
    return count < 10'000 ? std::to_string(count) : Shortened(count, Tenths::Always);
}

// Starts to shorten earlier and drops a zero remainder: 1000 gives "1K", 1500 gives "1.5K".
std::string DEFCurrency::MakeMoreShortCountStr(std::int64_t count) {
    return count < 1000 ? std::to_string(count) : Shortened(count, Tenths::UnlessExact);
}

// Changes to units of ten thousand instead of a million: 9999 gives "9.9k", 10,000 gives "1w" and
// 123,456 gives "12.3w".
std::string DEFCurrency::MakePowerShortCountStr(int count) {
    if (count < 1000) return std::to_string(count);
    if (count < 10'000) return InUnits(count, 1000, 'k', Tenths::UnlessExact);
    return InUnits(count, 10'000, 'w', Tenths::UnlessExact);
}

std::string DEFHelperParts::GetPartName(EnumOrInt<HelperParts> part) {
    // Checked before the cast, so that EnumName is asked only about Part1 to Part16, both
    // included.
    if (part.Value < Part1 || part.Value > Part16) return {};
    return Shown(EnumName(static_cast<HelperParts>(part.Value)));
}

int DEFLadder::CalcLadderRankGroup(int power) {
    // A power below every threshold still belongs to group 1.
    int reached = 1;
    for (const LadderGroup& group : kLadderGroups) {
        if (power >= group.MinPower) reached = group.Key;
    }
    return reached;
}

int DEFLadder::BuyPrice(int basePrice, int stepPercent, int bought) {
    // The step is held within 0 to 100 percent, so a purchase can neither lower the price nor more
    // than double it. The factor is formed in single precision and then widened; computing it in
    // double could shift a price that lies next to a whole number.
    const float factor = 1 + static_cast<float>(std::clamp(stepPercent, 0, 100)) / 100;
    // Compounds per purchase and cuts off the fraction: 100 at 50 percent after 3 purchases is
    // 337.5, so 337.
    return static_cast<int>(std::trunc(basePrice * std::pow(static_cast<double>(factor), bought)));
}

std::string DEFLadder::GetRankGroupName(int group) { return Shown(Find(kLadderGroups, group).Name); }

Color DEFQuality::GetQualityColor(EnumOrInt<ItemQuality> quality) { return Find(kQualities, quality.Value).Tint; }

std::string DEFQuality::GetQualityShowName(EnumOrInt<ItemQuality> quality) {
    return Shown(Find(kQualities, quality.Value).Name);
}

std::string DEFQuality::GetHelperShowQualityLable(EnumOrInt<ItemQuality> quality) {
    // Returned as stored, without the TabLan lookup that GetQualityShowName makes.
    return Find(kQualities, quality.Value).HelperLabel;
}

std::string DEFQuality::MakeQualityColorStrEx(EnumOrInt<ItemQuality> quality, std::string_view content) {
    // The content is itself a TabLan name, not finished text; when empty, it leaves just the pair
    // of tags.
    return Find(kQualities, quality.Value).Tag + Shown(content) + "</color>";
}

std::string DEFUserWork::GetWorkImg(EnumOrInt<UserWork> work) { return Find(kWorks, work.Value).Icon; }

std::string DEFUserWork::GetDefWorkHead(EnumOrInt<UserWork> work) { return Find(kWorks, work.Value).Head; }

std::string DEFUserWork::GetDefWorkHalfBody(EnumOrInt<UserWork> work) { return Find(kWorks, work.Value).HalfBody; }

std::string EquipPartsDef::GetPartShowName(EnumOrInt<EquipParts> part) {
    return Shown(Find(kEquipParts, part.Value).Name);
}

std::string EquipPartsDef::GetPartHoleShowName(EnumOrInt<EquipParts> part) {
    // The template is looked up with its placeholder and filled afterwards, so a translation may
    // put the part's name anywhere in the phrase.
    return platform::ReplaceAll(TabLan::Str("%Part%凹槽"), "%Part%", GetPartShowName(part));
}

std::string EquipPartsDef::GetPartIcon(EnumOrInt<EquipParts> part) { return Find(kEquipParts, part.Value).Icon; }

// Empty for an unlisted part, whereas GetPartIcon falls back to the stone icon.
std::string EquipPartsDef::GetPartDropSound(EnumOrInt<EquipParts> part) { return Find(kEquipParts, part.Value).Sound; }

}  // namespace QZ::Game
