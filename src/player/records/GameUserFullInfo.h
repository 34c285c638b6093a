// A role's base information, as the server pushes it at role entry.
#pragma once

#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

// Holds the role's identity, progress, currencies and looks as plain fields that start at zero or
// empty, so a record that was never filled fails `CheckUser`.
struct GameUserFullInfo {
    int UID = 0;
    int Level = 0;
    int LvExp = 0;
    int Sex = 0;
    int Work = 0;
    int Gold = 0;
    int Diamond = 0;
    int Physical = 0;  // stamina
    int TripPoints = 0;
    std::string LRTripPointsTime;  // when the trip points were last reset
    std::string User;
    std::string Nick;
    std::string SID;
    std::string Head;
    std::string HeadFrame;
    std::string GrowthKind;
    std::string TransKind;
    std::string GDUKey;
    std::string GCUKey;

    // Tests the identity alone: a UID of 7 with an empty `Nick` fails, while a zero `Level` or
    // `Work` passes.
    bool CheckUser() const { return UID >= 1 && !User.empty() && !Nick.empty() && !SID.empty(); }

    // Each number belongs to one field, and the numbering has gaps, so a new field needs a number
    // not used here.
    void Tags(QZBase::RecordTags& tag) {
        tag(1, UID);
        tag(2, Level);
        tag(3, LvExp);
        tag(4, Sex);
        tag(5, Work);
        tag(11, Gold);
        tag(12, Diamond);
        tag(13, Physical);
        tag(14, TripPoints);
        tag(15, LRTripPointsTime);
        tag(21, User);
        tag(22, Nick);
        tag(23, SID);
        tag(24, Head);
        tag(25, HeadFrame);
        tag(51, GrowthKind);
        tag(52, TransKind);
        tag(61, GDUKey);
        tag(62, GCUKey);
    }
};

}  // namespace QZ::Game
