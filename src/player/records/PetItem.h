// One battle pet as the server stores it, and its attributes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/records/Record.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Game {

struct PetItem {
    static constexpr int kSpiritPerRaise = 2;

    int PetID = 0;
    int Quality = 0;
    int Level = 0;
    int Spiritual = 0;  // before any raise
    int UpSpiritualCount = 0;
    std::string Nick;
    std::vector<int> SkillList;  // the first is innate
    ActorAttr MainAttr;          // for the screens to fill; not serialised

    bool IsValid() const { return PetID != 0; }
    void DeleteCount(int) { PetID = 0; }
    // Only what it is, not how it has grown.
    void CloneFrom(const PetItem& other);

    int FinalSpiritual() const { return Spiritual + kSpiritPerRaise * UpSpiritualCount; }
    // The limit of its quality.
    int CalcMaxSpiritual() const;
    // What its attributes use: within that limit.
    int CalcAttrFinalSpiritual() const;
    // After that many raises.
    int CalcFinalSpiritual(int count) const;
    // The raises that take its base spirit to `max`.
    int CalcMaxUpSpiritualCount(int max) const;

    // `attr` should start empty: what it holds is scaled too. `supporters` is the sum of the companions behind it.
    void CalcAttr(ActorAttr& attr, const ActorAttr& supporters) const;
    void CalcAttrForCln(ActorAttr& attr) const { CalcAttr(attr, {}); }

    bool operator==(const PetItem&) const = default;

    void Tags(QZBase::RecordTags& tag);
};

// A pet that is ready to fight.
struct FightPetItem {
    platform::Bytes BaseAAttr;  // an `ActorAttr`
    std::optional<PetItem> PItem;
    // What its supporters bring.
    std::vector<int> AffixBuffs;
    std::vector<int> HelperSkills;

    void Tags(QZBase::RecordTags& tag) {
        tag(0, BaseAAttr);
        tag(1, PItem);
        tag(2, AffixBuffs);
        tag(3, HelperSkills);
    }
};

}  // namespace QZ::Game
