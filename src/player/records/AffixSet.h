// The affixes of a piece of equipment or a companion: six places, each with a table row and a rolled multiplier.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "foundation/records/Record.h"

namespace QZ::Game {

enum class AffixKind;
struct AffixStaticInfo;
struct BuffAddDB;

struct Affix {
    int AffixID = 0;
    float AffixValue = 0;
    // The player keeps it out of the next re-roll. Only the client knows.
    bool LockAffix = false;

    const AffixStaticInfo& AffixInfo() const;
    bool CanRefresh() const;
    // These two leave the lock alone.
    void Clear() { CloneFrom({}); }
    void CloneFrom(const Affix& other);

    // What it adds to its attribute. The flags of its row may exempt it from either factor.
    int CalcAttrByGradeEnhance(float gradeEnhance) const { return CalcAttrByGradeEnhance(1, gradeEnhance); }
    int CalcAttrByGradeEnhance(float activeEnhance, float gradeEnhance) const;

    bool operator==(const Affix&) const = default;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, AffixID);
        tag(2, AffixValue);
    }
};

using EquipAffix = Affix;
using HelperAffix = Affix;

struct AffixSet {
    static constexpr int kPlaces = 6;
    using Place = std::optional<Affix>;

    std::array<Place, kPlaces> Affixes;

    // An unlocked copy; none for an empty place or an affix without a row.
    static Place CreateAffix(const Place& source);
    // `old` with the roll of `affix`, or whichever of the two there is.
    static Place CheckSetAffix(const Place& affix, Place old);
    // How many places are open at a quality.
    static int PlacesAtQuality(int quality);

    const std::array<Place, kPlaces>& GetAllAffix() const { return Affixes; }
    // Without the empty places.
    std::vector<Affix> PresentAffixes() const;
    void ReplaceAffix(const AffixSet& other);
    void UnLockAffix();

    bool HasAttrKind(AffixKind kind, int attr) const;
    // In percent, and unscaled.
    int GetExtureAttackPercent() const;
    int GetExtureDefencePercent() const;

    bool operator==(const AffixSet&) const = default;

    void Tags(QZBase::RecordTags& tag) {
        for (int place = 0; place < kPlaces; ++place) tag(31 + place, Affixes[place]);
    }

protected:
    void AddAffixBuffs(std::vector<BuffAddDB>& list, int level) const;
};

}  // namespace QZ::Game
