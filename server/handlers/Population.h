// The other players of the world: a generated population, the same at every start, whose fight profiles the battles
// fetch. Real roles will join it as they come. Each is a player of the road at its level: the class's growth and the
// equipment found by then. Their names are their own, made once from the given and family names of the English
// language pack, which read alike in every language the game speaks, and never translated.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Files.h"
#include "server/core/Call.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Server {

class LocalServer;

struct OtherPlayer {
    int UID = 0;
    std::string Nick;
    int Level = 0;
    int Work = 0;
    int Power = 0;
    // The head that it chose, in the atlas "headicon": a companion's, or empty for its class's own.
    std::string HeadIcon;
    Game::ActorAttr Attr;
    std::vector<int> Skills;
    // Rows of table "fightpet", or 0: the pets that fight beside it.
    int Pet1 = 0;
    int Pet2 = 0;
    // The outfit and the weapon look that it wears, nodes of its class's lines in table "equipadvanced", or 0 for the
    // class's plain look.
    int ClothTreeID = 0;
    int WeaponTreeID = 0;
};

class Population {
public:
    static constexpr int kFirstUID = 900001;
    static constexpr int kCount = 240;

    // From the language pack at `englishPack`; without it, they are numbered travellers.
    explicit Population(const std::optional<platform::Path>& englishPack);
    explicit Population(LocalServer& server);

    const OtherPlayer* Find(int uid) const;
    // The equipment keys that a team's member shows, the outfit and the weapon look last: "||outfit|weapon", a look
    // of 0 left empty.
    static std::string ShownLook(int clothTreeId, int weaponTreeId);
    // One of those whose power lies in [lowest, highest] and who are not excluded, picked by `draw`.
    const OtherPlayer* ByPower(int lowest, int highest, const std::vector<int>& excludes, unsigned draw) const;
    // Near this level, for the battles that the console starts.
    std::vector<const OtherPlayer*> Near(int level, int count) const;
    // The names of those near this level, which need no tables.
    std::vector<std::string> NicksNear(int level, int count) const;

    // What the player-data services send of a player. Its pets' attributes come from the tables.
    static KeyValues FightProfile(const OtherPlayer& player);

    // Works out their attributes now, which is otherwise done at their first use: the first hire list, say, which
    // would then take seconds.
    void Prepare() const { Players(); }

private:
    const std::vector<OtherPlayer>& Players() const;

    mutable std::once_flag mEquipped;
    mutable std::vector<OtherPlayer> mPlayers;
};

}  // namespace QZ::Server
