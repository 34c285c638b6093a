// One companion as the server stores her, and the attributes and buffs that follow from that.
#pragma once

#include <optional>
#include <vector>

#include "player/records/AffixSet.h"
#include "player/records/AttrShow.h"
#include "player/records/HelperRuneInfo.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Game {

// What a companion that was drawn a second time turns into, unless the player keeps her.
struct HelperReplaceInfo {
    int ReplaceKey = 0;  // 0: nothing to decide
    int ConvertItemCount = 0;
    int ConvertItemIkey = 0;
    int ConvertItemKind = 0;  // a `DropKind`

    bool operator==(const HelperReplaceInfo&) const = default;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, ReplaceKey);
        tag(2, ConvertItemCount);
        tag(3, ConvertItemIkey);
        tag(4, ConvertItemKind);
    }
};

struct HelperItem : AffixSet {
    using AttrShow = Game::AttrShow;

    int HelperID = 0;
    int Quality = 0;
    int AppendLv = 0;  // the training level
    int Grade = 0;     // only shown
    int Level = 0;
    std::optional<HelperRuneInfo> Rune;
    std::optional<HelperReplaceInfo> ReplaceInfo;

    bool IsValid() const { return HelperID != 0; }
    void DeleteCount(int) { HelperID = 0; }
    int GetCurMaxAffixCount() const { return PlacesAtQuality(Quality); }

    // What her level makes of her base attributes, and of her affixes.
    float GetGradeBaseEnhance() const;
    float GetGradeEnhance() const;

    // Each adds to the sums. Her rune counts only in the battle team: not for a pet, nor for her power.
    void CalcAttr(ActorAttr& attr, ActorAttrEx* attrEx = nullptr) const;
    void CalcAttrDislodgeRune(ActorAttr& attr, ActorAttrEx* attrEx = nullptr) const;
    void CalcAttrForPet(ActorAttr& attr) const { CalcAttrDislodgeRune(attr); }
    // The bonus of her training, on those attributes that are at least 1.
    void AddJingLianValueToAttr(ActorAttr& attr) const;

    // At her level.
    void AddBuffToList(std::vector<BuffAddDB>& list) const;
    void AddAffixBuffToList(std::vector<BuffAddDB>& list) const { AddAffixBuffs(list, Level); }

    // Without her rune.
    std::vector<AttrShow> MakeAttrShow() const;

    // Whether `a` comes first: the lower level, then the less trained; the better quality.
    static bool SortByLevel(const HelperItem& a, const HelperItem& b) {
        return a.Level != b.Level ? a.Level < b.Level : a.AppendLv < b.AppendLv;
    }
    static bool SortByQuality(const HelperItem& a, const HelperItem& b) { return a.Quality > b.Quality; }

    bool operator==(const HelperItem&) const = default;

    void Tags(QZBase::RecordTags& tag);
};

}  // namespace QZ::Game
