// The account login and what serves it: text-message codes, the password change, and the account calls that the
// client never makes. Codes go to the terminal only, as a text message would go to the phone.
#include <iostream>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/base/Crypto.h"
#include "platform/base/Strings.h"
#include "server/core/LocalServer.h"
#include "server/state/Accounts.h"
#include "server/state/LoginKeys.h"
#include "server/state/Proofs.h"
#include "server/state/Roles.h"

namespace QZ::Server {
namespace {

// The client's login types and its messages for them.
enum LoginType { kByPassword = 1, kByCode = 2, kByOutside = 3 };

constexpr int kNoSuchAccount = 1000;
constexpr int kWrongPassword = 1002;
constexpr int kWrongCode = 1004;
constexpr int kExpiredCode = 1005;
constexpr int kUnknownLoginType = 1006;
constexpr int kLoginFailed = 1009;
constexpr int kBadAccount = 1011;
// The client shows the deleted-account tip for it, and quits when it is closed.
constexpr int kAccountDeleted = 100064;
// Of the code and password calls.
constexpr int kPhoneUnknown = 1001;
constexpr int kChangeRefused = 1002;
constexpr int kBadRequest = 10010;
constexpr int kDeleteNoSuchAccount = 100062;
// The account screens' kind of a WeChat account; 2 is an Apple binding.
constexpr int kWeChatBindType = 4;

// An account that only a code or an outside service opens still needs a password nobody knows.
std::string UnguessablePassword() { return platform::ToHex(platform::SecureRandomBytes(24)); }

bool IsPhone(std::string_view text) {
    return text.size() == 11 && text.front() == '1' &&
           std::ranges::all_of(text, [](char c) { return std::isdigit(c); });
}

// The outside services prefix the open id in the account text, all but the game platform's own.
std::optional<std::string> OpenIdOf(int service, std::string_view account) {
    const std::string_view prefix = service == int(Outside::WeChat) ? "WeChat-"
                                    : service == int(Outside::QQ)   ? "QQ-"
                                                                    : "";
    if (service < int(Outside::Platform) || service > int(Outside::QQ) || !account.starts_with(prefix)) return {};
    if (account.size() == prefix.size()) return {};
    return std::string(account.substr(prefix.size()));
}

Account FindOrCreate(Accounts& accounts, const std::string& name) {
    if (auto account = accounts.Find(name)) return *account;
    return accounts.Create(name, UnguessablePassword());
}

// A password login names the account itself or a name that was bound to it.
std::optional<Account> ByName(LocalServer& server, const std::string& name) {
    if (auto account = server.State<Accounts>().Find(name)) return account;
    if (auto id = server.State<Proofs>().AccountOfName(name)) return server.State<Accounts>().Find(*id);
    return std::nullopt;
}

// Deleting takes the names bound to the account along.
void DeleteAccount(LocalServer& server, int id) {
    std::vector<std::string> bound;
    if (std::string name = server.State<Proofs>().BoundName(id); !name.empty()) bound.push_back(std::move(name));
    server.State<Accounts>().Delete(id, bound);
}

std::string RolesText(LocalServer& server, int account) {
    std::vector<std::string> entries;
    for (const Role& role : server.State<Roles>().OfAccount(account))
        entries.push_back(fmt::format("{},{},{}", role.UID, role.SID, role.Nick));
    return fmt::to_string(fmt::join(entries, ";"));
}

Message OnUserLogin(Call& call) {
    LocalServer& server = call.Server;
    Proofs& proofs = server.State<Proofs>();
    const auto name = call.Get<std::string>("Acc");
    const auto secret = call.Get<std::string>("Pass");
    const int type = call.Get<int>("LoginType");
    const bool isFast = call.Get<int>("IsFastLogin") == 1;
    if (name.empty()) return Fail(kBadAccount);
    if (server.State<Accounts>().IsBeingDeleted(name)) return Fail(kAccountDeleted);

    std::optional<Account> account;
    int bindType = 0;
    switch (type) {
        case kByPassword:
            account = ByName(server, name);
            if (!account) return Fail(kNoSuchAccount);
            if (!server.State<Accounts>().HasPassword(account->Id, secret)) return Fail(kWrongPassword);
            break;
        case kByCode: {
            const auto check = proofs.Check(name, CodePurpose::Login, secret);
            if (check == Proofs::CodeCheck::Right) {
                proofs.Forget(name, CodePurpose::Login);
                account = FindOrCreate(server.State<Accounts>(), name);
                proofs.KeepLoginCode(account->Id, secret);
                break;
            }
            // A device logs in again with the code that it used last.
            account = server.State<Accounts>().Find(name);
            if (isFast && account && proofs.IsKeptLoginCode(account->Id, secret)) break;
            return Fail(check == Proofs::CodeCheck::Expired ? kExpiredCode : kWrongCode);
        }
        case kByOutside: {
            const int service = call.Get<int>("AccType");
            const auto openId = OpenIdOf(service, name);
            if (!openId) return Fail(kBadAccount);
            if (!proofs.Vouches(Outside(service), *openId, secret)) return Fail(kLoginFailed);
            account = FindOrCreate(server.State<Accounts>(), name);
            // WeChat's picture follows the kinds that a binding can have.
            bindType = service == int(Outside::WeChat) ? kWeChatBindType : service;
            break;
        }
        default:
            return Fail(kUnknownLoginType);
    }
    if (auto kind = proofs.BoundKind(account->Id)) bindType = *kind;
    call.From.Account = account->Id;
    return Ok({{"User", std::to_string(account->Id)},
               {"Roles", RolesText(server, account->Id)},
               {"NetKey", server.State<LoginKeys>().Issue(account->Id)},
               {"BindType", bindType},
               // The name that an outside sign-in's player has bound, which the client shows and logs in with.
               {"BindAcc", proofs.BoundName(account->Id)}});
}

Message OnSendPhoneMessage(Call& call) {
    const auto phone = call.Get<std::string>("Phone");
    const int purpose = call.Get<int>("Type");
    Require(IsPhone(phone) && (purpose == int(CodePurpose::Password) || purpose == int(CodePurpose::Login)),
            kBadRequest);
    // A new password needs an account to put it on; a login code opens a new one.
    if (purpose == int(CodePurpose::Password) && !call.Server.State<Accounts>().Find(phone)) return Fail(kPhoneUnknown);
    const std::string code = call.Server.State<Proofs>().NewCode(phone, CodePurpose(purpose));
    std::cout << fmt::format("text message to {}: your code is {}, for {} minutes", phone, code, Proofs::kCodeMinutes)
              << std::endl;
    return Ok();
}

Message OnClientCheckPhoneCode(Call& call) {
    const auto phone = call.Get<std::string>("Phone");
    const int purpose = call.Get<int>("Type");
    Require(purpose == int(CodePurpose::Password) || purpose == int(CodePurpose::Login), kBadRequest);
    const auto check = call.Server.State<Proofs>().Check(phone, CodePurpose(purpose), call.Get<std::string>("Code"));
    if (check == Proofs::CodeCheck::Expired) return Fail(kExpiredCode);
    if (check == Proofs::CodeCheck::Wrong) return Fail(kWrongCode);
    call.Server.State<Proofs>().Forget(phone, CodePurpose(purpose));
    if (purpose == int(CodePurpose::Password)) call.From.CheckedPhone = phone;
    return Ok();
}

// Only the link that has just proved the phone by its code may set the password, and only once.
Message OnChangeAccPassword(Call& call) {
    const auto phone = call.Get<std::string>("Acc");
    const auto password = call.Get<std::string>("Pass");
    if (phone.empty() || password.empty() || phone != call.From.CheckedPhone) return Fail(kChangeRefused);
    const auto account = call.Server.State<Accounts>().Find(phone);
    if (!account) return Fail(kPhoneUnknown);
    call.From.CheckedPhone.clear();
    call.Server.State<Accounts>().SetPassword(account->Id, password);
    return Ok();
}

// The account calls that no screen makes. Creating names an account and its password, like an operator would.
Message OnCreateAccount(Call& call) {
    const auto name = call.Get<std::string>("Acc");
    const auto password = call.Get<std::string>("Pass");
    Require(!name.empty() && !password.empty(), kBadRequest);
    if (call.Server.State<Accounts>().Find(name) || call.Server.State<Accounts>().IsBeingDeleted(name))
        return Fail(kBadRequest);
    const Account account = call.Server.State<Accounts>().Create(name, password);
    return Ok({{"User", std::to_string(account.Id)}});
}

// Only the account that is logged in on the link can be deleted, with its roles.
Message OnDeleteAccount(Call& call) {
    const auto account = call.Server.State<Accounts>().Find(call.From.Account);
    if (!account) return Fail(kDeleteNoSuchAccount);
    const auto name = call.Get<std::string>("Acc");
    if (name != account->Name && call.Server.State<Proofs>().AccountOfName(name) != account->Id)
        return Fail(kDeleteNoSuchAccount);
    DeleteAccount(call.Server, account->Id);
    call.From.Account = 0;
    call.From.Close();
    return Ok();
}

// "account 3: 13800000001, bound wanderer1, made 2026-12-31 18:00:01": no password, not even its digest.
std::string ShowAccount(LocalServer& server, const Account& account) {
    const std::string bound = server.State<Proofs>().BoundName(account.Id);
    return fmt::format("account {}: {}{}, made {}\n", account.Id, account.Name, bound.empty() ? "" : ", bound " + bound,
                       account.Created);
}

// "accounts all" shows every account, those without a role too.
std::string ShowAccounts(LocalServer& server, Arguments& arguments) {
    const std::optional<int> id = arguments.IntOr("all");
    if (!id) {
        std::string text;
        for (const Account& account : server.State<Accounts>().All()) text += ShowAccount(server, account);
        return text;
    }
    const std::optional<Account> account = server.State<Accounts>().Find(*id);
    if (!account) throw CommandError(fmt::format("there is no account {}", *id));
    return ShowAccount(server, *account);
}

const Feature kAccountLogin([](LocalServer& server) {
    server.On(MSGCFG::SVR_LOGIN, "OnUserLogin", OnUserLogin);
    server.On(MSGCFG::SVR_AREA, "OnSendPhoneMessage", OnSendPhoneMessage);
    server.On(MSGCFG::SVR_AREA, "OnClientCheckPhoneCode", OnClientCheckPhoneCode);
    server.On(MSGCFG::SVR_AREA, "OnChangeAccPassword", OnChangeAccPassword);
    server.On(MSGCFG::SVR_AREA, "OnCreateAccount", OnCreateAccount);
    server.OnCell("OnDeleteAccount", OnDeleteAccount);

    server.Command("account NAME PASSWORD", "makes an account that logs in by password",
                   [&server](Arguments& arguments) {
                       const std::string name = arguments.Word();
                       const std::string password = arguments.Word();
                       if (server.State<Accounts>().Find(name)) arguments.Reject();
                       server.State<Accounts>().Create(name, password);
                       return "";
                   });
    server.Command("accounts ID|all", "shows an account's, or every account's, name, bound name and when it was made",
                   [&server](Arguments& arguments) { return ShowAccounts(server, arguments); });
    // What an application on the deletion page asks of the operator.
    server.Command("delete-account NAME", "deletes an account, by its own or its bound name, with its roles",
                   [&server](Arguments& arguments) {
                       const auto account = ByName(server, arguments.Word());
                       if (!account) throw CommandError("no such account");
                       for (Session* session : server.Sessions()) {
                           if (session->Account == account->Id) session->Close();
                       }
                       DeleteAccount(server, account->Id);
                       return "";
                   });
});

}  // namespace
}  // namespace QZ::Server
