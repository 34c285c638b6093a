// Who fights whom in the world scene.
#pragma once

#include <string>

#include "foundation/records/Record.h"

namespace QZ::Game {

// The target of the player's own figure.
struct MMOUserBaseInfo {
    int TargetNPCID = 0;
    int TargetUID = 0;  // 0: no player

    void Tags(QZBase::RecordTags& tag) {
        tag(5, TargetNPCID);
        tag(51, TargetUID);
    }
};

// Another player of the server, and that player's target.
struct MMOUserFightLog {
    int UID = 0;
    int TargetNPCID = 0;
    int TargetUID = 0;  // 0 or less: the monster
    std::string nick;
    std::string head;
    int work = 0;

    void Tags(QZBase::RecordTags& tag) {
        tag(2, UID);
        tag(50, TargetNPCID);
        tag(51, TargetUID);
        tag(52, nick);
        tag(53, head);
        tag(54, work);
    }
};

}  // namespace QZ::Game
