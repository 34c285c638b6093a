// The client side of the mail service: the key that role entry hands out, whether unread mail exists (the mail dot
// of the main bars), pages of mail headers and the text of one mail for the mail screen, and the service's pushes.
// It keeps no mail: the records belong to the screen that asked for them. For the main thread.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/managers/BaseManager.h"
#include "network/calls/NetManager.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"
#include "player/records/EmailRecords.h"
#include "player/requests/UserRequest.h"

namespace QZ::Game {

class EmailManager : public BaseManager {
public:
    using Routine = platform::Routine;
    using Mail = std::shared_ptr<EmailData>;
    // None when the page could not be had.
    using Page = std::optional<std::vector<Mail>>;

    void OnInit();
    // The key and the role go with the login; whether the new-mail line was ever added stays for the run.
    void OnClear() override;

    // Asks the service whether unread mail exists and tells the bars; quietly, on the application object.
    void CheckUpdateMailRedState();
    // One call of the mail service, with the role and the key of this login after the caller's own keys.
    template <class Call>
    Routine CallEmailSvr(Call call, NetManager::ReplyHandler action) {
        call.UID = mEmailNetUID;
        call.NKey = mEmialNetKey;
        return Ask(call, std::move(action));
    }
    // The page after `data`, or the first page without it.
    Routine GetMoreEmailData(Mail data, platform::Handler<const Page&> action);
    // Makes sure that the mail's text is there; reading it marks it read and gives a system mail its own id.
    Routine GetEmailInfo(Mail data);

    bool HasNotRead() const { return mHasNotRead; }
    int NetKey() const { return mEmialNetKey; }

private:
    Routine UpdateMailRedState();
    // Leaves `mHasNotRead` as it was when the service does not answer with success.
    Routine AskNotRead();
    Routine Net_OnEmail(GNetMessage message);
    void Net_OnEmailUpdate(const GNetMessage& message);
    void Net_OnNoticeUpdate(const GNetMessage& message);

    int mEmialNetKey = 0;
    int mEmailNetUID = 0;
    bool mHasNotRead = false;
    bool mIsInitReadState = false;
};

}  // namespace QZ::Game
