// The cells that hold an amount: of a currency, of a currency or an item, or between two bounds.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "tables/codecs/CellCodec.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

// kind,count
template <class Currency>
struct CurrencyVO {
    Currency CKind{};
    int Count = 0;

    // Both fields are overwritten before the text is judged, so a false result still leaves what
    // was parsed: "3" leaves a count of 0 and returns false.
    bool Init(const CellText& text) {
        const auto fields = text.Split(',');
        *this = {fields[0].Enum<Currency>(), fields[1].Int()};
        // The check leaves Count as it is, and a negative count doesn't make Init fail. AnalyzeStr
        // is what raises it to 0.
        text.Expect(Count >= 0, "has a negative count");
        return fields.Has(2);
    }
    std::string MakeStr() const { return JoinFields(',', CKind, Count); }
};

template <class Currency>
class GSDBComCurrencyT : public RecordCodec<CurrencyVO<Currency>> {
public:
    using RecordCodec<CurrencyVO<Currency>>::RecordCodec;

    // None for the empty text. Unlike `BuildCatch`, this keeps neither a kind without a count nor a negative count.
    static std::optional<CurrencyVO<Currency>> AnalyzeStr(const CellText& text) {
        if (text.Empty()) return std::nullopt;
        CurrencyVO<Currency> amount;
        // A failed Init may have left a kind behind, so the amount is reset. The caller then gets
        // a default amount rather than none, which is kept for the empty text. A text with a count
        // of -5 keeps its kind and gets the count 0.
        if (!amount.Init(text)) amount = {};
        amount.Count = std::max(amount.Count, 0);
        return amount;
    }
};

using GSDBComCurrency = GSDBComCurrencyT<CurrencyType>;

// is item,currency,item,amount
template <class Currency>
struct CurrencyOrItemCost {
    bool IsItemCostRequired = false;
    Currency CurrencyKind{};
    std::string ItemName;
    int Amount = 0;

    // Without the four fields nothing is assigned, so the previous values stay, unlike in
    // CurrencyVO.
    bool Init(const CellText& text) {
        const auto fields = text.Split(',');
        if (!fields.Has(4)) return false;
        IsItemCostRequired = fields[0].Bool();
        CurrencyKind = fields[1].Enum<Currency>();
        // The name is read as a key of the item table only if an item is the cost; for a currency
        // it is plain text. The flag must therefore be read first.
        ItemName = IsItemCostRequired ? fields[2].Key("SqlTabItem") : fields[2].Str();
        Amount = fields[3].Int();
        return true;
    }
    std::string MakeStr() const { return JoinFields(',', IsItemCostRequired, CurrencyKind, ItemName, Amount); }
};

template <class Currency>
class GSDBCurrencyOrItemCost : public RecordCodec<CurrencyOrItemCost<Currency>> {
public:
    using Cost = CurrencyOrItemCost<Currency>;

    GSDBCurrencyOrItemCost(std::string name, std::string show, int cutBeforeEnumNumber)
        : RecordCodec<Cost>(std::move(name), std::move(show)), CutBeforeEnumNumber(cutBeforeEnumNumber) {}

    static std::string SerializeData(const Cost& cost) { return cost.MakeStr(); }
    // All or nothing: a text without the four fields gives none, never a partly filled cost.
    static std::optional<Cost> DeserializeData(const CellText& text) {
        Cost cost;
        return cost.Init(text) ? std::optional(cost) : std::nullopt;
    }

    int CutBeforeEnumNumber;  // where an editor's list of currencies is cut
};

// min|max
template <class Number>
struct RangeVO {
    Number Min = 1;
    Number Max = 1;

    // Returns before any assignment when a bound is missing, so a fresh range stays 1|1.
    bool Init(const CellText& text) {
        const auto fields = text.Split('|');
        if (!fields.Has(2)) return false;
        *this = {fields[0].As<Number>(1), fields[1].As<Number>(1)};
        RaiseToMin(text, Min, Max);
        return true;
    }
    // The upper bound is written as at least the lower, so a Min of 5 with a Max of 3 set by code
    // gives "5|5". The fields themselves don't change.
    std::string MakeStr() const { return JoinFields('|', Min, std::max(Min, Max)); }
};

template <class Number>
class RangeCodec : public KeepingNull<RecordCodec<RangeVO<Number>>> {
public:
    using KeepingNull<RecordCodec<RangeVO<Number>>>::KeepingNull;

    // A text without two bounds is left as it is.
    void BuildCatch() override {
        // Reset first, so that a text which fails to parse leaves the default 1|1 here and not the
        // range of the text before it.
        this->CurData = {};
        if (this->CurData.Init(this->CatchValue)) this->BuildListCatchString();
    }
};

using GSDBComIntRange = RangeCodec<int>;
using GSDBComFloatRange = RangeCodec<float>;

}  // namespace QZ::Game
