/*
 * Decodes the record's attribute bytes and checks that the record belongs to a given battle and
 * player.
 */
#include "battle/records/UserMyData.h"

#include "battle/records/FightCheck.h"

namespace QZ::Game {

ActorAttr UserMyData::CreateAAttr() const {
    ActorAttr attr;
    attr.FromBytesArr(AttrData);
    return attr;
}

bool UserMyData::IsFor(std::string_view dunKey, int uid) const {
    return UID == uid && CK == FightCheck::FightDataCK(dunKey, uid);
}

}  // namespace QZ::Game
