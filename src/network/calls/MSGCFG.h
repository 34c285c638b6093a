// The server groups, which are the first part of a call's route. Some values differ from their names.
#pragma once

namespace QZ::Game::MSGCFG {

// These are pointers to text, so compare them by content; `==` between two `const char*` compares
// addresses.
inline constexpr const char* SVR_CENTER = "SVR_CENTER";
inline constexpr const char* SVR_LOGIN = "SVR_LOGIN";
inline constexpr const char* SVR_USERDB = "SVR_USERDB";
inline constexpr const char* SVR_USERCOUNT = "SVR_USERCOUNT";
// The value lacks the GAME_ of the name. The two dungeon groups and GAMEEVENT_MGR below likewise
// drop their leading GAME, so a route written out by hand from the constant's name would not
// match.
inline constexpr const char* GAME_LOCAL_MGR = "LOCAL_MGR";
inline constexpr const char* SVR_GATE = "SVR_GATE";
inline constexpr const char* GAMEDUNGEON_MGR = "DUNGEON_MGR";
inline constexpr const char* GAMEDUNGEON_WORLD = "DUNGEON_WORLD";
inline constexpr const char* SVR_PUBSVR = "SVR_PUBSVR";
inline constexpr const char* GAMESERVER_DOWN = "GAMESERVER_DOWN";
inline constexpr const char* GAMESERVER_TABEDIT = "GAMESERVER_TABEDIT";
inline constexpr const char* GAMESERVER_LADDER = "GAMESERVER_LADDER";
inline constexpr const char* GAMESERVER_SHOP = "GAMESERVER_SHOP";
inline constexpr const char* GAMESERVER_NOTICE = "GAMESERVER_NOTICE";
inline constexpr const char* GAMESERVER_EMAIL = "GAMESERVER_EMAIL";
inline constexpr const char* GAMESERVER_COUNTRY = "GAMESERVER_COUNTRY";
inline constexpr const char* GAMEEVENT_MGR = "EVENT_MGR";
inline constexpr const char* GAMESERVER_STAT = "GAMESERVER_STAT";
// Here the prefix itself changes, from SVR_ to GAMESERVER_, whereas the other SVR_ constants hold
// exactly their own names.
inline constexpr const char* SVR_AREA = "GAMESERVER_AREA";
inline constexpr const char* GAMESERVER_ACTIVITY = "GAMESERVER_ACTIVITY";

}  // namespace QZ::Game::MSGCFG
