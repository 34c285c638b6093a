// The roles of every account and server, and what a role's client is sent when it enters the game.
//
// A feature that keeps more of a role makes its own tables, keyed by "uid REFERENCES roles(uid) ON DELETE CASCADE",
// so that a deleted role or account takes its rows along.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QZ::Server {

class Database;
class LocalServer;
class Session;

struct Role {
    int UID = 0;
    int Account = 0;
    // The game server that it lives on.
    std::string SID;
    std::string Nick;
    // Its class: the one that it was created with, or changed to since.
    int Kind = 0;
    std::string Created;
};

class Roles {
public:
    // Sends `uid`'s records on a link whose role login has just succeeded.
    using EntryPush = std::function<void(Session& session, int uid)>;
    // What a feature keeps of a role from the moment it exists.
    using CreateAction = std::function<void(const Role& role)>;

    explicit Roles(LocalServer& server);

    // The nick must be free. The features' create actions run after the role's row is written.
    Role Create(int account, std::string_view sid, std::string_view nick, int kind);
    std::optional<Role> Find(int uid);
    std::vector<Role> OfAccount(int account);
    // Every role of every account, by uid.
    std::vector<Role> All();
    bool IsNickTaken(std::string_view nick);
    void Rename(int uid, std::string_view nick);
    // A class change.
    void ChangeKind(int uid, int kind);
    void Delete(int uid);

    // The pushes of role entry, in the order in which they were added; the role login sends "AllLoadOver" after them.
    void OnEntry(EntryPush push) { mEntryPushes.push_back(std::move(push)); }
    void PushEntry(Session& session, int uid) const;
    void OnCreate(CreateAction action) { mCreateActions.push_back(std::move(action)); }

private:
    LocalServer& mServer;
    Database& mDatabase;
    std::vector<EntryPush> mEntryPushes;
    std::vector<CreateAction> mCreateActions;
};

}  // namespace QZ::Server
