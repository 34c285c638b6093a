// The roles' mail. A personal mail is a row of its role; a system mail is one row for every role, which a role sees
// until it first reads it and so takes a copy of its own, with an id of the role's. A deleted copy stays, void, so
// that its system mail does not come back.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "foundation/util/DateTime.h"
#include "player/records/EmailRecords.h"

namespace QZ::Server {

class Database;
class LocalServer;

// How long a mail stays, and its attachments can be claimed.
constexpr auto kMailLifetime = std::chrono::days(30);

// What a new mail says and carries.
struct MailDraft {
    std::string Title;
    std::string Info;
    std::string ItemStr;
    std::string ReplaceDicStr;
    QZBase::DateTime PubDate;
    QZBase::DateTime CloseDate;
};

class Mailboxes {
public:
    explicit Mailboxes(LocalServer& server);

    // Gives the mail's id.
    int Send(int uid, const MailDraft& draft);
    int SendSystem(const MailDraft& draft);
    // Sends, and tells the role's client if it is online.
    int Deliver(int uid, const MailDraft& draft);
    // Tells the role's client, if it is online, that its mail has changed.
    void Tell(int uid);
    // True the first time it is asked for a role, which is when the role gets its welcome.
    bool FirstWelcome(int uid);

    // The mails that the role sees, newest first, with its void copies when asked: their place in the order
    // still tells where a page that followed them goes on.
    std::vector<Game::EmailData> All(int uid, bool withVoid = false);
    bool HasUnread(int uid);
    // The role's own copy of the mail that the names give, made from its system mail on first use; none for a mail
    // that is not the role's.
    std::optional<Game::EmailData> Own(int uid, int sysid, int emailid);
    void Update(int uid, const Game::EmailData& mail);

private:
    LocalServer& mServer;
    Database& mDatabase;
};

// Newest first, and in a fixed order among mails of the same time.
bool MailBefore(const Game::EmailData& a, const Game::EmailData& b);

}  // namespace QZ::Server
