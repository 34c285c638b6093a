// Text-message codes, the password change that a code allows, and the accounts that a link makes with the proof of
// what their names stand for. Codes go to the terminal only, as a text message would go to the phone.
#include <iostream>

#include <fmt/format.h>

#include "protocol/Account.h"
#include "protocol/Login.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Accounts.h"
#include "server/state/Guesses.h"
#include "server/state/Proofs.h"

namespace QZ::Server {
namespace {

constexpr int kPhoneUnknown = Calls::kNoSuchAccount.ErrNo;
constexpr int kChangeRefused = 1002;
constexpr int kWrongCode = 1004;
constexpr int kExpiredCode = 1005;
// The client tells every number but 1001 as a failed sending.
constexpr int kCodeRefused = 1009;
constexpr int kBadRequest = 10010;
// "OnCreateAccount"
constexpr int kCreateBadName = 10842;
constexpr int kCreateBadPassword = 10843;
constexpr int kCreateUnproved = 10844;
constexpr int kCreateTaken = 10846;
// Of "OnCreateAccount": the account types of the login.
constexpr int kPhoneAccount = 0;

bool IsPurpose(int purpose) { return purpose == int(CodePurpose::Password) || purpose == int(CodePurpose::Login); }

Message OnSendPhoneMessage(const Calls::OnSendPhoneMessage& request, Call& call) {
    const std::string& phone = request.Phone;
    const int purpose = request.Type;
    Require(IsPhone(phone) && IsPurpose(purpose), kBadRequest);
    // A new password needs an account to put it on; a login code opens a new one.
    if (purpose == int(CodePurpose::Password) && !call.Server.State<Accounts>().Find(phone)) return Fail(kPhoneUnknown);
    const auto code = call.Server.State<Proofs>().NewCode(phone, CodePurpose(purpose));
    if (!code) return Fail(kCodeRefused);
    std::cout << fmt::format("text message to {}: your code is {}, for {} minutes", phone, *code, Proofs::kCodeMinutes)
              << std::endl;
    return Ok();
}

// A right code proves the phone on this link, for its purpose: a password change, or an account made by its number.
Message OnClientCheckPhoneCode(const Calls::OnClientCheckPhoneCode& request, Call& call) {
    const std::string& phone = request.Phone;
    const int purpose = request.Type;
    Require(IsPurpose(purpose), kBadRequest);
    Guesses& guesses = call.Server.State<Guesses>();
    const std::string address = call.From.Address();
    if (guesses.Refuses(phone, address)) return Fail(kWrongCode);
    guesses.Try(phone, address);
    Proofs& proofs = call.Server.State<Proofs>();
    const auto check = proofs.Check(phone, CodePurpose(purpose), *request.Code);
    if (check == Proofs::CodeCheck::Expired) return Fail(kExpiredCode);
    if (check == Proofs::CodeCheck::Wrong) {
        proofs.Miss(phone, CodePurpose(purpose));
        return Fail(kWrongCode);
    }
    guesses.Right(phone, address);
    proofs.Forget(phone, CodePurpose(purpose));
    call.From.CheckedPhone = phone;
    call.From.CheckedFor = purpose;
    call.From.CheckedAt = call.Server.Now();
    return Ok();
}

// Only the link that has just proved the phone by its code may set the password, and only once.
Message OnChangeAccPassword(const Calls::OnChangeAccPassword& request, Call& call) {
    const std::string& phone = request.Acc;
    const std::string& password = request.Pass;
    if (phone.empty() || password.empty() || phone != call.From.CheckedPhone ||
        call.From.CheckedFor != int(CodePurpose::Password))
        return Fail(kChangeRefused);
    const auto account = call.Server.State<Accounts>().Find(phone);
    if (!account) return Fail(kPhoneUnknown);
    call.From.CheckedPhone.clear();
    call.Server.State<Accounts>().SetPassword(account->Id, password);
    return Ok();
}

// Back on the loop, with the password's digest that a worker made.
Message Make(Call& call, const std::string& name, const Digest& password) {
    Accounts& accounts = call.Server.State<Accounts>();
    if (accounts.Find(name) || accounts.IsBeingDeleted(name)) return Fail(kCreateTaken);
    return Ok(Calls::OnCreateAccount::Reply{.User = std::to_string(accounts.Create(name, password).Id)});
}

// No screen makes this call. A name is its owner's: a phone's number needs the phone's code, checked on this link a
// moment ago, and an outside service's account text the token that the service gave for it ("Pass"), whereupon the
// account has a password that nobody knows, as when its login made it. Any other name is made at the console.
Message OnCreateAccount(const Calls::OnCreateAccount& request, Call& call) {
    const auto name = *request.Acc;
    const auto secret = *request.Pass;
    const int type = *request.Type;
    Accounts& accounts = call.Server.State<Accounts>();
    if (name.empty()) return Fail(kCreateBadName);
    if (secret.empty()) return Fail(kCreateBadPassword);
    if (accounts.Find(name) || accounts.IsBeingDeleted(name)) return Fail(kCreateTaken);
    if (type == kPhoneAccount) {
        if (!IsPhone(name)) return Fail(kCreateBadName);
        Session& from = call.From;
        if (from.CheckedPhone != name || from.CheckedFor != int(CodePurpose::Login) ||
            call.Server.Now() - from.CheckedAt > std::chrono::minutes(Proofs::kCodeMinutes))
            return Fail(kCreateUnproved);
        from.CheckedPhone.clear();
        return call.Server.Later(call, [name, secret]() -> LocalServer::Finish {
            return [name, password = Accounts::NewPassword(secret)](Call& call) { return Make(call, name, password); };
        });
    }
    const auto openId = OpenIdOf(type, name);
    if (!openId) return Fail(kCreateBadName);
    auto tokens = call.Server.State<Proofs>().TokensOf(Outside(type), *openId);
    if (tokens.empty()) return Fail(kCreateUnproved);
    return call.Server.Later(call, [name, secret, tokens = std::move(tokens)]() -> LocalServer::Finish {
        if (!AnyMatches(tokens, secret)) return [](Call&) { return Fail(kCreateUnproved); };
        return [name, password = Accounts::NobodysPassword()](Call& call) { return Make(call, name, password); };
    });
}

const Feature kAccountCodes([](LocalServer& server) {
    On<Calls::OnSendPhoneMessage>(server, OnSendPhoneMessage);
    On<Calls::OnClientCheckPhoneCode>(server, OnClientCheckPhoneCode);
    On<Calls::OnChangeAccPassword>(server, OnChangeAccPassword);
    On<Calls::OnCreateAccount>(server, OnCreateAccount);
});

}  // namespace
}  // namespace QZ::Server
