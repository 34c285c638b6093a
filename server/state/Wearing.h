// Putting on a piece of equipment from the bag, as the equipment requests and the tools do it.
#pragma once

namespace QZ::Server {

struct PlayerRecord;

enum class WearRefusal {
    None,
    WrongClass,  // made for another class
    Level,       // the role's level is below the piece's
    NoSlot,      // no open slot of its part
};

// Wears the valid piece at `bagPos` of the bag into the first free slot of its part in the set in use, or else in
// place of the first piece of that part, which takes the bag slot that the new one leaves. `work` is the role's class.
WearRefusal WearFromBag(PlayerRecord& record, int work, int bagPos);

}  // namespace QZ::Server
