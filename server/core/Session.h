// One client's link, and who has logged in on it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/util/DateTime.h"
#include "network/transport/SocketLoop.h"
#include "server/core/Call.h"

namespace QZ::Server {

// Who has logged in on a link, and what it has proved there. A unit of work that fails leaves it as it found it.
struct SessionLogin {
    // The account login sets this: the id of the account in `Accounts`.
    int Account = 0;
    // The phone whose code passed its check here, for which purpose (`CodePurpose`) and when: a password change, or
    // an account made by its number, uses it up.
    std::string CheckedPhone;
    int CheckedFor = 0;
    QZBase::DateTime CheckedAt;
    // What a stand-in outside sign-in service last vouched for here, and when.
    int VouchedService = 0;
    std::string VouchedId;
    QZBase::DateTime VouchedAt;
    // The role login sets these, and calls that need a role are checked against them.
    int UID = 0;
    std::string GCUKey;
    // The mail, empire and ladder services' keys of this login, sent at role entry; their calls must bring them back.
    int MailKey = 0;
    int CountryKey = 0;
    int LadderKey = 0;
    // The draws of the role (day, count that day) when its draw records were last sent here: asked again before
    // another draw, the client is told to keep what it has.
    std::optional<std::pair<int, int>> DrawRecordsSent;
    // The table editor's login on this link: the editor, the pass that its calls must bring back, and what it may do.
    std::string Editor;
    std::string EditorPass;
    int EditorLevel = 0;
};

// It ends with its link: keep a role's `UID`, never its session.
class Session : public SessionLogin {
public:
    explicit Session(std::shared_ptr<KQNetwork::PackageLink> link) : mLink(std::move(link)) {}

    // Nothing leaves until the call, command or timer under way has succeeded. Pushes go before its reply...
    void Push(std::string_view name, const KeyValues& values = {});
    // ...unless the client must see the reply first.
    void PushAfterReply(std::string_view name, const KeyValues& values = {});
    // Where the link comes from, as "127.0.0.1"; empty when that is not known.
    std::string Address() const { return mLink->PeerAddress(); }
    // Ends the link, likewise when the work under way has succeeded.
    void Close() { mClosing = true; }
    // Holds back all that leaves from now on, in its order, as a slow line would, until `Release`.
    void Hold() { mHeld = true; }
    void Release();
    // Whether the peer has sent nothing, not even a heartbeat, since that device time. A peer to whom the server
    // holds back what it sends waits, and may say nothing meanwhile, until a while after the release.
    bool IsSilentSince(std::int64_t ticks) const;

    // A positive key of a service that nobody can guess.
    static int NewServiceKey();

private:
    friend class LocalServer;
    friend class LinkUpkeep;

    void Flush(const Message* reply);
    // What the work under way would send: its pushes, with the reply in its place among them.
    std::vector<Message> Collect(const Message* reply);
    // `damaged` is the index of a message that leaves with its body changed.
    void Send(const std::vector<Message>& messages, std::optional<std::size_t> damaged = std::nullopt);
    void Discard();

    std::shared_ptr<KQNetwork::PackageLink> mLink;
    std::vector<Message> mBeforeReply;
    std::vector<Message> mAfterReply;
    bool mClosing = false;
    bool mHeld = false;
    std::vector<platform::Bytes> mHeldPackages;
    bool mCloseWhenReleased = false;
    std::int64_t mReleasedAt = 0;
};

}  // namespace QZ::Server
