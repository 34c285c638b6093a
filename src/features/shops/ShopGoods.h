// What a goods of the shops shows and allows, read from its row and the role's buy counters: the limit in force and
// the units left under it, the price, what is sold, how many may be bought at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/util/DateTime.h"
#include "player/records/UserShopLimitData.h"

namespace QZ::Game {

struct UserGameEventData;

// The limit that a goods cell shows and enforces; the day's wins over the week's, the month's and the total.
enum class LimitBuyType { DayLimit = 0, WeekLimit = 1, MonthLimit = 2, ForeverLimit = 3, NotLimit = 4 };

struct GoodsLimit {
    LimitBuyType Type = LimitBuyType::NotLimit;
    int Limit = 0;
    // Not counted without a limit.
    int Residue = 0;

    bool IsSoldOut() const { return Type != LimitBuyType::NotLimit && Residue <= 0; }
};

// With no record every goods reads as unlimited.
GoodsLimit LimitOf(int shopId, const UserShopLimitData* record, QZBase::DateTime now = QZBase::DateTime::Now());
// The units left under that limit with another record.
int ResidueOf(int shopId, const GoodsLimit& limit, const UserShopLimitData* record,
              QZBase::DateTime now = QZBase::DateTime::Now());

// currency|price|list price, as the cell reads it: none with fewer than three parts, 0 for a part that is no number.
struct GoodsPrice {
    int Currency = 0;
    std::string Price;
    std::string ListPrice;
};
std::optional<GoodsPrice> PriceOf(int shopId);

// kind|key|count
struct GoodsThing {
    int Kind = 0;
    std::string Key;
    std::string Count;
};
std::optional<GoodsThing> ThingOf(int shopId);

// The price's text: "免费" at 0 or less, else its short count.
std::string PriceText(int price);
// Whether the list price is shown struck through beside that price.
bool ShowsListPrice(const std::string& priceText, const std::string& listPrice);
// The currency icon, atlas and sprite; empty for a kind that the shops do not take.
std::string CurrencyIconOf(int currency);
// What the role holds of a currency; none for a kind that the shops do not take.
std::optional<long long> HeldOf(int currency);
// The refusal of the buy dialog when the role cannot pay, or none.
std::optional<std::string> ShortageOf(int currency, long long cost);

// The most units that the buy dialog lets be chosen: an item up to what is left, a drop group up to ten of it, any
// other goods one. A goods without a limit counts 100 as left, or 1 in the black market, where every goods is bought
// once.
int MostAtOnce(int goodsKind, LimitBuyType type, int residue, bool blackShop);
// "今日库存：2/5", translated; empty without a limit.
std::string StockText(LimitBuyType type, int stock, int limit);

// Rows of three cells.
constexpr int RowsOf(int cells) { return cells <= 0 ? 0 : (cells + 2) / 3; }

// The goods that a black market's event offers, in award order, and whether it offers a number that can be shown
// (one to three). Awards of another kind are logged and left out.
struct BlackMarketOffer {
    std::vector<int> Goods;
    bool Shown = false;
};
BlackMarketOffer BlackMarketGoods(const UserGameEventData& event);

}  // namespace QZ::Game
