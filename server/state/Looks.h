// The looks that a role wears from the start: the first costume and costume weapon of its class.
#pragma once

namespace QZ::Server {

struct PlayerRecord;

// Owns the roots of the class's costume and weapon lines, and wears them where nothing of the class is worn. A role
// that changed class so wears its new class's at once.
void GiveStartingLooks(PlayerRecord& record, int work);

}  // namespace QZ::Server
