// A request to the player's own cell, described as data: what it sends, and what the player is told of the outcome.
// A declared call whose caller reads the reply itself, to the cell or to a group, goes by `Ask`.
//
//     return Send(Calls::OnPolishGem{.BagPos = bagPos}, {.Failed = "打磨失败:"});
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "network/calls/GNetMessage.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"
#include "player/requests/RecordHandler.h"
#include "player/requests/RequestErrors.h"
#include "protocol/SharedErrors.h"

namespace QZ::Game {

using ReplyStep = Handler<const GNetMessage&>;

struct UserRequest {
    // Those of a declared call come from its declaration.
    std::string Function;
    KeyValues Args;

    // A success shows `Done`, calls `OnSuccess` and plays `Sound`. Each may be left out.
    std::string_view Done;
    ReplyStep OnSuccess;
    std::string_view Sound;

    // A failure shows its `RequestErrorText`, then calls `OnFailure` with the error number. A declared call's errors
    // are its declaration's, unless one use of it tells them otherwise here.
    std::string_view Failed;
    std::vector<RequestError> Errors;
    // False for a use of a declared call that lists none of its errors.
    bool DeclaredErrors = true;
    bool FailsInRed = true;
    Handler<int> OnFailure;
};

// Without a reply it ends having shown and called nothing.
Routine Send(UserRequest request);

// The request of a declared call, for what sends it only after a look at its function.
template <Calls::ToPlayerCell Call>
UserRequest Request(const Call& call, UserRequest outcome = {}) {
    outcome.Function = Call::kFunction;
    outcome.Args = Calls::Values(call);
    if (outcome.Errors.empty() && outcome.DeclaredErrors) {
        outcome.Errors.assign(Call::kErrors.List().begin(), Call::kErrors.List().end());
    }
    return outcome;
}

template <Calls::ToPlayerCell Call>
Routine Send(const Call& call, UserRequest outcome = {}) {
    return Send(Request(call, std::move(outcome)));
}

// The roads of `Ask`: to the player's own cell, or to a group whose service has its name.
Routine AskCell(std::string function, ReplyStep onReply, KeyValues args);
Routine AskGroup(std::string group, std::string function, ReplyStep onReply, KeyValues args);

// A declared call whose reply, if one comes, its caller reads itself.
template <class Call>
    requires Calls::ToPlayerCell<Call> || Calls::ToGroup<Call>
Routine Ask(const Call& call, ReplyStep onReply) {
    if constexpr (Calls::ToGroup<Call>) {
        return AskGroup(std::string(Call::kGroup), std::string(Call::kFunction), std::move(onReply),
                        Calls::Values(call));
    } else {
        return AskCell(std::string(Call::kFunction), std::move(onReply), Calls::Values(call));
    }
}

// Replaces a field of the player record with a record of the reply, even with none, and calls back with it:
// `Store(&Calls::AstrologyReply::ASData, AstrologicalInfos, action)`.
template <class Reply, class K>
ReplyStep Store(K Reply::* key, std::optional<typename K::Type>& field, RecordHandler<typename K::Type> action = {}) {
    return [key, &field, action](const GNetMessage& reply) {
        field = (Calls::Read<Reply>(reply).*key).Value;
        action(field);
    };
}

// The same by the key's name, for a call not yet declared.
template <class Record>
ReplyStep Store(std::string key, std::optional<Record>& field, RecordHandler<Record> action = {}) {
    return [key = std::move(key), &field, action](const GNetMessage& reply) {
        field = reply.Get<Record>(key);
        action(field);
    };
}

// The sounds that many requests share.
inline constexpr char kLevelUpSound[] = "动画音效_01升级音效";
inline constexpr char kSuccessSound[] = "事件音效_04成功_事件成功音效1";
inline constexpr char kRerollSound[] = "事件音效_05重置_事件重置音效";

}  // namespace QZ::Game
