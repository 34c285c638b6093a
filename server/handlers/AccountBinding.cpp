// The outside sign-in services, as stand-ins that vouch for whoever asks, and the binding of a name to an account.
#include <fmt/format.h>

#include "platform/base/Crypto.h"
#include "platform/base/Strings.h"
#include "protocol/Account.h"
#include "protocol/Login.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Accounts.h"
#include "server/state/Players.h"
#include "server/state/Proofs.h"
#include "server/state/Rewards.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Server {
namespace {

constexpr int kBadData = 10011;
constexpr int kEmptyNameOrPassword = 10012;
constexpr int kNameTaken = 11002;
constexpr int kAlreadyBound = 11003;
constexpr int kAppleTokenRefused = 50004;
constexpr int kAwardClaimed = 10012;
constexpr char kAwardParameter[] = "绑定账号奖励钻石数量";

// Kinds of binding, as the account screen sends them.
constexpr int kOwnAccount = 0;
constexpr int kAppleAccount = 2;

// How long a sign-in lets the account screen switch into the account that it proved.
constexpr auto kVouchLasts = std::chrono::minutes(5);

// Authorisation codes that WeChat's stand-in handed out, by code: the open id that each stands for.
struct WeChatCodes {
    std::map<std::string, std::pair<std::string, QZBase::DateTime>, std::less<>> Open;
};

// The same outside name always gives the same id, and nobody can work the name back from it.
std::string OpenIdOf(Outside service, std::string_view name) {
    const std::string salt = fmt::format("open-id-{}", static_cast<int>(service));
    const std::string hex = platform::ToHex(platform::PasswordDigest(name, platform::AsBytes(salt), 1000));
    if (service != Outside::Apple) return hex.substr(0, 28);
    // Apple's: six digits, a dot, a long part, a dot and four digits.
    std::string digits;
    for (const char c : hex.substr(0, 10)) digits += static_cast<char>('0' + (std::isdigit(c) ? c - '0' : c - 'a'));
    return fmt::format("{}.{}.{}", digits.substr(0, 6), hex.substr(10, 32), digits.substr(6, 4));
}

// The account text of an Apple user id, as the client makes it.
std::string GetAppleAccByUser(std::string_view user) {
    const auto parts = platform::Split(user, ".");
    if (parts.size() > 1) return "user" + parts[0] + parts[1].substr(0, 6);
    return "user" + std::string(user.substr(0, 12));
}

bool IsOwnName(std::string_view text) {
    return text.size() >= 6 && text.size() <= 12 && std::ranges::all_of(text, [](char c) { return std::isalnum(c); });
}

void Vouch(Session& session, Outside service, std::string openId, const LocalServer& server) {
    session.VouchedService = static_cast<int>(service);
    session.VouchedId = std::move(openId);
    session.VouchedAt = server.Now();
}

// The player agreed in the service's dialog: it signs them in under the name they gave it.
Message OnOutsideSignIn(const Calls::OnOutsideSignIn& request, Call& call) {
    const int service = *request.Service;
    const auto name = platform::Trim(*request.Name);
    Require(service >= int(Outside::Platform) && service <= int(Outside::Apple) && !name.empty());
    const std::string openId = OpenIdOf(Outside(service), name);
    if (service == int(Outside::WeChat)) {
        const std::string code = platform::ToHex(platform::SecureRandomBytes(16));
        call.Server.State<WeChatCodes>().Open[code] = {openId, call.Server.Now() + std::chrono::minutes(5)};
        return Ok(Calls::OnOutsideSignIn::CodeReply{.Code = code});
    }
    Vouch(call.From, Outside(service), openId, call.Server);
    return Ok(Calls::OnOutsideSignIn::Reply{.OpenID = openId,
                                            .Token = call.Server.State<Proofs>().IssueToken(Outside(service), openId)});
}

// A code is good once, for a few minutes.
Message OnGetTokenFromThirdPlatfrom(const Calls::OnGetTokenFromThirdPlatfrom& request, Call& call) {
    Require(request.Platform == int(Outside::WeChat));
    auto& codes = call.Server.State<WeChatCodes>().Open;
    const auto found = codes.find(*request.Code);
    Require(found != codes.end());
    const auto [openId, expires] = found->second;
    codes.erase(found);
    Require(call.Server.Now() <= expires);
    Vouch(call.From, Outside::WeChat, openId, call.Server);
    return Ok(Calls::OnGetTokenFromThirdPlatfrom::Reply{
        .OpenID = openId, .Token = call.Server.State<Proofs>().IssueToken(Outside::WeChat, openId)});
}

// Anyone may ask whether a name is bound. The password to switch with goes only to the link on which Apple's
// stand-in has just proved that the name is this player's.
Message PlatformAccountBindState(const Calls::PlatformAccountBindState& request, Call& call) {
    const auto name = *request.Acc;
    Proofs& proofs = call.Server.State<Proofs>();
    const auto account = proofs.AccountOfName(name);
    const bool bound = account && proofs.BoundKind(*account) == *request.Type;
    const Session& from = call.From;
    const bool proved = from.VouchedService == int(Outside::Apple) && GetAppleAccByUser(from.VouchedId) == name &&
                        call.Server.Now() - from.VouchedAt <= kVouchLasts;
    return Ok(Calls::PlatformAccountBindState::Reply{.BindState = static_cast<int>(bound),
                                                     .Pass = bound && proved ? from.VouchedId : ""});
}

Message OnUserBindAcc(const Calls::OnUserBindAcc& request, Call& call) {
    Require(call.From.Account != 0);
    const int kind = request.Type;
    const std::string& name = request.Acc;
    const std::string& password = request.Pass;
    Proofs& proofs = call.Server.State<Proofs>();
    if (name.empty() || password.empty()) return Fail(kEmptyNameOrPassword);
    if (proofs.BoundKind(call.From.Account)) return Fail(kAlreadyBound);
    Accounts& accounts = call.Server.State<Accounts>();
    // A phone's number is the phone's, whose owner may not have made the account yet.
    if (accounts.Find(name) || accounts.IsBeingDeleted(name) || proofs.AccountOfName(name) || IsPhone(name))
        return Fail(kNameTaken);
    if (kind == kAppleAccount) {
        if (name != GetAppleAccByUser(password) || !proofs.Vouches(Outside::Apple, password, *request.Token))
            return Fail(kAppleTokenRefused);
    } else if (kind != kOwnAccount || !IsOwnName(name) || !IsOwnName(password)) {
        return Fail(kBadData);
    }
    proofs.Bind(call.From.Account, name, kind);
    call.Server.State<Accounts>().SetPassword(call.From.Account, password);
    return Ok();
}

Message OnCheckBindAccAward(const Calls::OnCheckBindAccAward&, Call& call) {
    Proofs& proofs = call.Server.State<Proofs>();
    if (!proofs.BoundKind(call.From.Account)) return Fail(kBadData);
    return Ok(
        Calls::OnCheckBindAccAward::Reply{.State = static_cast<int>(proofs.HasClaimedBindAward(call.From.Account))});
}

// The award is once an account, and goes to the role that claims it.
Message OnGetBindAccAward(const Calls::OnGetBindAccAward&, Call& call, Player& player) {
    Proofs& proofs = call.Server.State<Proofs>();
    if (!proofs.BoundKind(call.From.Account)) return Fail(kBadData);
    if (proofs.HasClaimedBindAward(call.From.Account)) return Fail(kAwardClaimed);
    proofs.ClaimBindAward(call.From.Account);
    const Game::DropResult diamonds{Game::DropKind::Item, Game::SpecialItem::DiamondID(),
                                    Game::Tables().GetParameter<int>(kAwardParameter)};
    Grant(*player, std::span(&diamonds, 1));
    return Ok();
}

const Feature kAccountBinding([](LocalServer& server) {
    On<Calls::OnOutsideSignIn>(server, OnOutsideSignIn);
    On<Calls::OnGetTokenFromThirdPlatfrom>(server, OnGetTokenFromThirdPlatfrom);
    On<Calls::PlatformAccountBindState>(server, PlatformAccountBindState);
    OnCell<Calls::OnUserBindAcc>(server, OnUserBindAcc);
    OnCell<Calls::OnCheckBindAccAward>(server, OnCheckBindAccAward);
    OnPlayerCell<Calls::OnGetBindAccAward>(server, OnGetBindAccAward);
});

}  // namespace
}  // namespace QZ::Server
