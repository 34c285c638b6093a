// The cells of shop goods, recharge offers and activity notices.
#pragma once

#include <string>
#include <vector>

#include "tables/codecs/CellCodec.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

// A cell that the shop reads with a parser of its own. Editors leave its text alone, and the packer only checks it.
class ShopCellCodec : public CellCodec {
public:
    using CellCodec::CellCodec;

    void BuildCatch() override {}
    void BuildListCatchString() override {}
};

// currency|sale price|list price
class SqlTabShopItemCurrency : public ShopCellCodec {
public:
    using ShopCellCodec::ShopCellCodec;

protected:
    void Audit(const CellText& text, const TabCell& watched) const override;
};

// kind|system name|count
class SqlTabShopItemItem : public ShopCellCodec {
public:
    using ShopCellCodec::ShopCellCodec;

protected:
    void Audit(const CellText& text, const TabCell& watched) const override;
};

// in all[|a day[|a week[|a month]]], where 0 is no limit
class SqlTabShopItemLimit : public ShopCellCodec {
public:
    using ShopCellCodec::ShopCellCodec;

protected:
    void Audit(const CellText& text, const TabCell& watched) const override;
};

// kind:value
struct ShopShowLimitVO {
    ShopShowLimit LType = ShopShowLimit::Null;
    std::string Data;  // a level, a day or a month

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', LType, Data); }
};

class SqlTabShopShowLimit : public ListCodec<ShopShowLimitVO> {
public:
    using ListCodec::ListCodec;

    static std::vector<VO> Analyze(const CellText& text) { return AnalyzeStr(text); }
};

// alignment&line
struct ActivityContentVO {
    ActivityTextAlignment Alignment{};
    std::string Content;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields('&', Alignment, Content); }
};

class SqlTabActivityContentList : public ListCodec<ActivityContentVO> {
public:
    using ListCodec::ListCodec;

    static std::vector<VO> StringToVOList(const CellText& text) { return AnalyzeStr(text); }
};

// The storefronts and the update service decide what these two hold.
using SqlTabStoreTypeAndItemID = GSDBFieldString;
using GSDBClnVerKind = GSDBFieldInt;

}  // namespace QZ::Game
