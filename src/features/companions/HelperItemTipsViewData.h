// What the companion's detail record says of her: each reads the player's record when it is called, so that a push
// that moved or removed her shows at the next use. The companion screen, the pet-support box and the rune screen use
// them as well as the detail screen.
#pragma once

#include <memory>
#include <string>

#include "ui/params/CompanionParams.h"

namespace QZ::Game {

struct HelperItem;

// The companion that the record names now: the bag's entry, or the companion in that formation slot; null for an
// empty place and for the reserve kind.
std::shared_ptr<HelperItem> GetHItem(const HelperItemTipsViewParams& vp);
// "tipsui:halfbk_2" to "tipsui:halfbk_6" by her quality, "tipsui:halfbk_0" for any other and without her.
std::string GetQualitySpriteOfHalfBK(const HelperItemTipsViewParams& vp);
// Above quality 4 her row's title; otherwise the title that her affixes make. Empty without her.
std::string GetHelperItemTitle(const HelperItemTipsViewParams& vp);
// "N级 Name+refine", translated. Empty without her.
std::string GetHelperItemName(const HelperItemTipsViewParams& vp);
// A fighting companion (parts 1 to 4), not a supporting one.
bool GetHelperType(const HelperItemTipsViewParams& vp);
// The translated word of her quality, from 普通 to 传奇; empty for others.
std::string GetPowerQuality(const HelperItemTipsViewParams& vp);

// The same rules for a companion at hand.
std::string HelperAffixTitle(const HelperItem& helper);
std::string HelperShowName(const HelperItem& helper);
bool IsFightingHelper(int helperID);

// The wear button's label for a companion of the player: 休息 when she is in the formation or supports a pet, else
// 出战 or 支援 by her part; empty when the player does not have her.
std::string GetStateBtnShow(int helperID);

}  // namespace QZ::Game

namespace QZ::Game {

// The rune screen's record. It numbers the two places the other way round from the detail record, as the requests'
// "Type" does: 1 the bag, 2 the formation.
struct HelperRuneViewParams {
    enum class Type : int { CurBagHelperItem = 1, CurEquipHelperItem = 2 };

    Type CurType = Type::CurBagHelperItem;
    int PosInBag = 0;

    static HelperRuneViewParams FromDetail(const HelperItemTipsViewParams& detail);
    HelperItemTipsViewParams ToDetail() const;
    // The companion at that place now, or null.
    std::shared_ptr<HelperItem> GetHItem() const;
};

// The requests' "Type" of a detail record's place: 2 the formation, 1 the bag, 0 any other.
int RequestType(const HelperItemTipsViewParams& vp);

}  // namespace QZ::Game
