// How the player has spread her talent points over the five primary attributes.
#pragma once

#include <array>
#include <optional>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct UserAddPoint {
    int AttrStrength = 0;
    int AttrPhysical = 0;  // endurance
    int AttrEnergy = 0;    // intelligence
    int AttrAgile = 0;
    int AttrLuck = 0;

    // In the order of the attribute kinds 1 to 5.
    static constexpr std::array kFields = {&UserAddPoint::AttrStrength, &UserAddPoint::AttrPhysical,
                                           &UserAddPoint::AttrEnergy, &UserAddPoint::AttrAgile,
                                           &UserAddPoint::AttrLuck};

    // The points that a role of that level has to spread: 12 a level, and a few for each rescue of the dimension
    // trips, up to a number of them, once it has trip records.
    static int MaxPoint(int level, std::optional<int> tripSaves);

    int TotalCount() const { return AttrStrength + AttrPhysical + AttrEnergy + AttrAgile + AttrLuck; }
    void Add(const UserAddPoint& other) {
        for (const auto field : kFields) this->*field += other.*field;
    }
    void Sub(const UserAddPoint& other) {
        for (const auto field : kFields) this->*field -= other.*field;
    }

    bool operator==(const UserAddPoint&) const = default;

    void Tags(QZBase::RecordTags& tag) {
        for (int kind = 1; const auto field : kFields) tag(kind++, this->*field);
    }
};

}  // namespace QZ::Game
