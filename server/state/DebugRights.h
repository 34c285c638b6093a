// The debug console's switch, which starting clients are told of, and the roles that hold the debug right. A test
// call is answered only while the switch is on and for a role whose right is on; both are kept across restarts.
#pragma once

namespace QZ::Server {

class Database;
class LocalServer;

class DebugRights {
public:
    explicit DebugRights(LocalServer& server);

    bool SwitchOn();
    void SetSwitch(bool on);

    // The role's own right, whatever the switch.
    bool Granted(int uid);
    void Grant(int uid, bool on);

    // The switch and the role's right together.
    bool Holds(int uid) { return uid != 0 && SwitchOn() && Granted(uid); }

private:
    Database& mDatabase;
};

}  // namespace QZ::Server
