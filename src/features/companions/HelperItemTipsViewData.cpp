/*
 * Turns a record of a place, in the bag or in the formation, into what the screens show of the
 * companion there: her sprite, title, name, quality word and button label. The functions that take
 * a record look her up through GetHItem on each call and keep nothing between calls, so an emptied
 * place gives a null or an empty text at the next use. The title and name then go to helpers that
 * work on a companion at hand. The last part converts between the detail record and the rune
 * record, which number the two places differently.
 */
#include "features/companions/HelperItemTipsViewData.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "player/MyUserData.h"
#include "staticdata/items/AffixStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

using Type = HelperItemTipsViewParams::Type;

constexpr int kLastFightingPart = 4;
constexpr int kFirstTitledQuality = 5;

// The words of the qualities 2 to 6.
constexpr std::array<const char*, 5> kQualityWords = {"普通", "精致", "稀有", "史诗", "传奇"};

// An entry with ID 0 counts as nobody for the title and the name. The sprite and the quality word
// test only the pointer.
bool Named(const std::shared_ptr<HelperItem>& helper) { return helper && helper->HelperID != 0; }

}  // namespace

std::shared_ptr<HelperItem> GetHItem(const HelperItemTipsViewParams& vp) {
    const MyUserData& user = *API().MyUser;
    switch (vp.CurType) {
        case Type::CurBagHelperItem:
            return user.HelperBag.GetByPos(vp.PosInBag);
        case Type::CurEquipHelperItem:
            // The slot itself may be missing, which the condition catches; a slot without a
            // companion hands on its empty ItemData.
            if (const HelperEquipPart* slot = user.HelperEquip.Item(vp.PosInBag)) return slot->ItemData;
            return nullptr;
        default:
            return nullptr;
    }
}

std::string GetQualitySpriteOfHalfBK(const HelperItemTipsViewParams& vp) {
    const auto helper = GetHItem(vp);
    const int quality = helper ? helper->Quality : 0;
    // Qualities outside 2 to 6 fall back to 0 rather than to the nearest sprite: 7 gives
    // "tipsui:halfbk_0".
    return fmt::format("tipsui:halfbk_{}", quality >= 2 && quality <= 6 ? quality : 0);
}

// Takes the first usable prefix and the first usable affix of another kind. Their order in the
// list does not matter: prefix A and other B give "B  A" either way, with two spaces between. A
// alone gives " A", B alone "B ".
std::string HelperAffixTitle(const HelperItem& helper) {
    std::string title;
    bool prefixTaken = false;
    bool otherTaken = false;
    for (const auto& affix : helper.GetAllAffix()) {
        if (prefixTaken && otherTaken) break;
        // A skipped affix does not use up its kind, so a later one can still supply the word.
        if (!affix || affix->AffixID == 0 || !Tables().HasTab(TableDef::EquipAffix, affix->AffixID)) continue;
        const std::string name =
            Lan::Translated(Tables().GetTableString(TableDef::EquipAffix, affix->AffixID, TABEquipAffix::ShowName));
        if (affix->AffixInfo().AKind == AffixKind::装备前缀) {
            // exchange returns the old flag while setting it, so the first of a kind passes and
            // later ones are ignored.
            if (!std::exchange(prefixTaken, true)) title += " " + name;
        } else if (!std::exchange(otherTaken, true)) {
            title = name + " " + title;
        }
    }
    return title;
}

std::string GetHelperItemTitle(const HelperItemTipsViewParams& vp) {
    const auto helper = GetHItem(vp);
    if (!Named(helper)) return "";
    if (helper->Quality >= kFirstTitledQuality)
        return Lan::Translated(Tables().GetTableString(TableDef::HELPER, helper->HelperID, TABHelper::Title));
    return HelperAffixTitle(*helper);
}

std::string HelperShowName(const HelperItem& helper) {
    const std::string name =
        Lan::Translated(Tables().GetTableString(TableDef::HELPER, helper.HelperID, TABHelper::ShowName));
    // Without refinement the mark is an empty text, and the space before it in the pattern stays.
    const std::string refine = helper.AppendLv != 0 ? "+" + std::to_string(helper.AppendLv) : "";
    std::string level = Lan::Translated("$lv$级");
    // The lengths 4, 3 and 5 are those of the marks "$lv$", "$n$" and "$lv2$". A translation may
    // lack a mark, and replacing at npos would throw, hence the tests. With the patterns
    // unchanged, level 30 and refinement 2 give "30级 Name +2".
    if (const auto at = level.find("$lv$"); at != std::string::npos) level.replace(at, 4, std::to_string(helper.Level));
    std::string named = Lan::Translated("$n$ $lv2$");
    if (const auto at = named.find("$n$"); at != std::string::npos) named.replace(at, 3, name);
    if (const auto at = named.find("$lv2$"); at != std::string::npos) named.replace(at, 5, refine);
    return level + " " + named;
}

std::string GetHelperItemName(const HelperItemTipsViewParams& vp) {
    const auto helper = GetHItem(vp);
    return Named(helper) ? HelperShowName(*helper) : "";
}

bool IsFightingHelper(int helperID) {
    const int part = Tables().GetTableInt(TableDef::HELPER, helperID, TABHelper::Parts);
    return part <= kLastFightingPart;
}

bool GetHelperType(const HelperItemTipsViewParams& vp) {
    const auto helper = GetHItem(vp);
    return helper && IsFightingHelper(helper->HelperID);
}

std::string GetPowerQuality(const HelperItemTipsViewParams& vp) {
    const auto helper = GetHItem(vp);
    // The range check also guards the array below: quality 4 reads index 2, 稀有.
    if (!helper || helper->Quality < 2 || helper->Quality > 6) return "";
    return Lan::Translated(kQualityWords[helper->Quality - 2]);
}

std::string GetStateBtnShow(int helperID) {
    const MyUserData& user = *API().MyUser;
    const auto found = user.GetHelperAndPosByID(helperID);
    if (!found.Item) return "";
    // Positions up to and including kFirstWornPos count as the formation. A companion outside it
    // can still be busy supporting a pet, so that is asked separately.
    if (found.Pos <= MyUserData::kFirstWornPos || user.PetHelper.FindHelperPos(helperID) >= 1)
        return Lan::Translated("休      息");
    return Lan::Translated(IsFightingHelper(helperID) ? "出      战" : "支      援");
}

}  // namespace QZ::Game

namespace QZ::Game {

HelperRuneViewParams HelperRuneViewParams::FromDetail(const HelperItemTipsViewParams& detail) {
    // Every kind but the formation becomes the bag, the reserve kind included.
    const bool team = detail.CurType == HelperItemTipsViewParams::Type::CurEquipHelperItem;
    return {.CurType = team ? Type::CurEquipHelperItem : Type::CurBagHelperItem, .PosInBag = detail.PosInBag};
}

HelperItemTipsViewParams HelperRuneViewParams::ToDetail() const {
    using Detail = HelperItemTipsViewParams::Type;
    return {.CurType = CurType == Type::CurEquipHelperItem ? Detail::CurEquipHelperItem : Detail::CurBagHelperItem,
            .PosInBag = PosInBag};
}

std::shared_ptr<HelperItem> HelperRuneViewParams::GetHItem() const {
    // ToDetail turns any value but the formation into the bag, so a number outside the enum has to
    // be stopped here or it would find a bag entry.
    if (CurType != Type::CurBagHelperItem && CurType != Type::CurEquipHelperItem) return nullptr;
    // The qualifier is needed: inside the member the plain name finds the member itself, which
    // takes no record.
    return Game::GetHItem(ToDetail());
}

// Maps by name instead of casting, because the detail record's own numbers run the other way
// round.
int RequestType(const HelperItemTipsViewParams& vp) {
    switch (vp.CurType) {
        case HelperItemTipsViewParams::Type::CurEquipHelperItem:
            return 2;
        case HelperItemTipsViewParams::Type::CurBagHelperItem:
            return 1;
        default:
            return 0;
    }
}

}  // namespace QZ::Game
