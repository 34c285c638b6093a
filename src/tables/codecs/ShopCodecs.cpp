/*
 * Checks the shop cells that stay plain text, and reads show limits and activity lines into
 * records. The Audit methods convert each field and drop the result, as they are const and store
 * nothing; the Init methods keep theirs.
 */
#include "tables/codecs/ShopCodecs.h"

#include "tables/values/GoodsVO.h"

namespace QZ::Game {

void SqlTabShopItemCurrency::Audit(const CellText& text, const TabCell&) const {
    const auto fields = text.Split('|');
    fields.Expect(3, 3);
    fields[0].Enum<ShopCurrency>();
    fields[1].Int();
    fields[2].Int();
}

void SqlTabShopItemItem::Audit(const CellText& text, const TabCell&) const {
    const auto fields = text.Split('|');
    if (!fields.Has(3)) return;
    const auto kind = fields[0].Enum<ShopItemKind>();
    // A recharge offer is looked up by its own table name; the other kinds pass theirs to
    // GoodsKey.
    if (kind == ShopItemKind::RechargeTab) {
        fields[1].Key("SqlTabRecharge");
    } else {
        GoodsKey(fields[1], kind);
    }
    fields[2].Int();
}

void SqlTabShopItemLimit::Audit(const CellText& text, const TabCell&) const {
    const auto fields = text.Split('|');
    fields.Expect(1, 4);
    // Runs over the fields present, so a cell with only the overall limit has one number to
    // convert.
    for (const CellText& limit : fields) limit.Int();
}

bool ShopShowLimitVO::Init(const CellText& text) {
    *this = {};
    const auto fields = text.Split(':');
    // The reset above comes before this check, so a cell that fails it leaves the defaults and not
    // an earlier limit.
    if (!fields.Has(2)) return false;
    *this = {fields[0].Enum<ShopShowLimit>(), fields[1].Str()};
    return true;
}

bool ActivityContentVO::Init(const CellText& text) {
    const auto fields = text.Split('&');
    if (!fields.HasExactly(2)) return false;
    *this = {fields[0].Enum<ActivityTextAlignment>(), fields[1].Str()};
    return true;
}

}  // namespace QZ::Game
