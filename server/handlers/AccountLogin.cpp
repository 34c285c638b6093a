// The account login, the deletion of an account, and the console's accounts. A password, a kept code or a token is
// checked off the loop, and wrong tries are counted (`Guesses`), so that no secret is found by trying them all and no
// try holds up the other players.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "protocol/Account.h"
#include "protocol/Login.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Accounts.h"
#include "server/state/Guesses.h"
#include "server/state/LoginKeys.h"
#include "server/state/Proofs.h"
#include "server/state/Roles.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;

// The client's login types and its messages for them.
enum LoginType { kByPassword = 1, kByCode = 2, kByOutside = 3 };

constexpr int kNoSuchAccount = 1000;
constexpr int kWrongPassword = 1002;
constexpr int kWrongCode = 1004;
constexpr int kExpiredCode = 1005;
constexpr int kUnknownLoginType = 1006;
// Also while a burst of wrong tries is refused: the client shows it and tries no more by itself.
constexpr int kLoginFailed = 1009;
constexpr int kBadAccount = 1011;
// The client shows the deleted-account tip for it, and quits when it is closed.
constexpr int kAccountDeleted = Calls::OnUserLogin::kAccountDeleted;
constexpr int kDeleteNoSuchAccount = 100062;
// The account screens' kind of a WeChat account; 2 is an Apple binding.
constexpr int kWeChatBindType = 4;

// What a login must prove, as the loop found it. A worker checks the secret against the digests, and makes those
// that the login will keep, which the loop then stores.
struct Proving {
    int Type = 0;
    std::string Name;
    std::string Secret;
    int Service = 0;
    std::string Address;
    // The account whose password or kept code is tried; 0 for the one of the name, which may be made.
    int Account = 0;
    std::vector<Digest> Against;
    // A code that was sent and is right proves the login at once.
    bool FreshCode = false;
    // Of a code that was sent: it was right, but too late.
    bool Expired = false;
    bool MakesAccount = false;
};

struct Proved {
    bool Right = false;
    std::optional<Digest> Password;
    std::optional<Digest> Code;
};

// On a worker.
Proved Prove(const Proving& proving) {
    Proved proved{.Right = proving.FreshCode || AnyMatches(proving.Against, proving.Secret)};
    if (proved.Right && proving.MakesAccount) proved.Password = Accounts::NobodysPassword();
    if (proved.Right && proving.FreshCode) proved.Code = Proofs::CodeDigest(proving.Secret);
    return proved;
}

bool IsGuessable(int type) { return type == kByPassword || type == kByCode; }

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

Message Wrong(Call& call, const Proving& proving) {
    switch (proving.Type) {
        case kByPassword:
            return Fail(kWrongPassword);
        case kByCode:
            if (!proving.Expired) call.Server.State<Proofs>().Miss(proving.Name, CodePurpose::Login);
            return Fail(proving.Expired ? kExpiredCode : kWrongCode);
        default:
            return Fail(kLoginFailed);
    }
}

// Back on the loop. The account may have gone, or its password changed, while the worker checked.
Message FinishLogin(Call& call, const Proving& proving, const Proved& proved) {
    LocalServer& server = call.Server;
    Accounts& accounts = server.State<Accounts>();
    Proofs& proofs = server.State<Proofs>();
    if (accounts.IsBeingDeleted(proving.Name)) return Fail(kAccountDeleted);
    if (!proved.Right) return Wrong(call, proving);
    std::optional<Account> account =
        proving.Account != 0 ? accounts.Find(proving.Account) : accounts.Find(proving.Name);
    if (proving.Type == kByPassword && (!account || accounts.PasswordOf(account->Id) != proving.Against.front()))
        return Fail(kWrongPassword);
    if (!account && proved.Password) account = accounts.Create(proving.Name, *proved.Password);
    if (!account) return Fail(kLoginFailed);
    if (proved.Code) proofs.KeepLoginCode(account->Id, *proved.Code);
    if (IsGuessable(proving.Type)) server.State<Guesses>().Right(proving.Name, proving.Address);

    // WeChat's picture follows the kinds that a binding can have.
    int bindType = proving.Type != kByOutside                ? 0
                   : proving.Service == int(Outside::WeChat) ? kWeChatBindType
                                                             : proving.Service;
    if (auto kind = proofs.BoundKind(account->Id)) bindType = *kind;
    call.From.Account = account->Id;
    return Ok(Calls::OnUserLogin::Reply{.User = std::to_string(account->Id),
                                        .Roles = RolesText(server, account->Id),
                                        .NetKey = server.State<LoginKeys>().Issue(account->Id),
                                        .BindType = bindType,
                                        // The name that an outside sign-in's player has bound, which the client shows
                                        // and logs in with.
                                        .BindAcc = proofs.BoundName(account->Id)});
}

// What the secret must match, or the refusal at once.
std::optional<Message> Gather(Call& call, Proving& proving, bool isFast) {
    LocalServer& server = call.Server;
    Accounts& accounts = server.State<Accounts>();
    Proofs& proofs = server.State<Proofs>();
    switch (proving.Type) {
        case kByPassword: {
            const auto account = ByName(server, proving.Name);
            if (!account) return Fail(kNoSuchAccount);
            proving.Account = account->Id;
            proving.Against = {accounts.PasswordOf(account->Id).value()};
            return std::nullopt;
        }
        case kByCode: {
            const auto check = proofs.Check(proving.Name, CodePurpose::Login, proving.Secret);
            const auto account = accounts.Find(proving.Name);
            if (check == Proofs::CodeCheck::Right) {
                proofs.Forget(proving.Name, CodePurpose::Login);
                proving.FreshCode = true;
                proving.MakesAccount = !account;
                return std::nullopt;
            }
            proving.Expired = check == Proofs::CodeCheck::Expired;
            // A device logs in again with the code that it used last.
            if (isFast && account) {
                proving.Account = account->Id;
                proving.Against = proofs.KeptLoginCodes(account->Id);
            }
            return std::nullopt;
        }
        case kByOutside: {
            const auto openId = OpenIdOf(proving.Service, proving.Name);
            if (!openId) return Fail(kBadAccount);
            proving.Against = proofs.TokensOf(Outside(proving.Service), *openId);
            proving.MakesAccount = !accounts.Find(proving.Name);
            return std::nullopt;
        }
        default:
            return Fail(kUnknownLoginType);
    }
}

Message OnUserLogin(const Calls::OnUserLogin& request, Call& call) {
    Proving proving{.Type = *request.LoginType,
                    .Name = *request.Acc,
                    .Secret = *request.Pass,
                    .Service = *request.AccType,
                    .Address = call.From.Address()};
    if (proving.Name.empty()) return Fail(kBadAccount);
    if (call.Server.State<Accounts>().IsBeingDeleted(proving.Name)) return Fail(kAccountDeleted);
    Guesses& guesses = call.Server.State<Guesses>();
    if (IsGuessable(proving.Type)) {
        if (guesses.Refuses(proving.Name, proving.Address)) return Fail(kLoginFailed);
        guesses.Try(proving.Name, proving.Address);
    }
    if (auto refused = Gather(call, proving, *request.IsFastLogin == 1)) return *refused;
    // Nothing to match is wrong at once.
    if (!proving.FreshCode && proving.Against.empty()) return Wrong(call, proving);
    return call.Server.Later(call, [proving = std::move(proving)]() -> LocalServer::Finish {
        return [proving, proved = Prove(proving)](Call& call) { return FinishLogin(call, proving, proved); };
    });
}

// Only the account that is logged in on the link can be deleted, with its roles.
Message OnDeleteAccount(const Calls::OnDeleteAccount& request, Call& call) {
    const auto account = call.Server.State<Accounts>().Find(call.From.Account);
    if (!account) return Fail(kDeleteNoSuchAccount);
    const std::string& name = request.Acc;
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
    On<Calls::OnUserLogin>(server, OnUserLogin);
    OnCell<Calls::OnDeleteAccount>(server, OnDeleteAccount);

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
