// What proves an account besides its password: the text-message codes, the code that a device keeps for its next
// login, the tokens of the outside sign-in services, and the names bound to accounts. Codes live in memory; what is
// kept is a salted digest.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/util/DateTime.h"
#include "server/state/Digest.h"

namespace QZ::Server {

struct Account;
class Database;
class LocalServer;

// Why a text-message code was asked for.
enum class CodePurpose { Password = 1, Login = 2 };

// The outside sign-in services, as the login names them; Apple has no login type of its own.
enum class Outside { Platform = 1, WeChat = 2, QQ = 3, Apple = 4 };

// A phone's number, which only the phone's code proves.
bool IsPhone(std::string_view text);
// The open id that an outside service's account text stands for, as the login names it: "WeChat-" or "QQ-" and the
// id, or the game platform's id alone. None for a text that is not of the service.
std::optional<std::string> OpenIdOf(int service, std::string_view account);

class Proofs {
public:
    static constexpr int kCodeMinutes = 5;
    static constexpr int kKeptCodeDays = 14;
    // A code dies after so many wrong tries.
    static constexpr int kCodeTries = 5;
    // Codes for one phone leave at most once a minute, and so many times an hour.
    static constexpr int kCodesAnHour = 5;

    enum class CodeCheck { Right, Wrong, Expired };

    explicit Proofs(LocalServer& server);

    // A new six-digit code for the phone, which replaces any earlier one of that purpose. Only the terminal sees it.
    // None while the phone has had its codes for now.
    std::optional<std::string> NewCode(std::string_view phone, CodePurpose purpose);
    CodeCheck Check(std::string_view phone, CodePurpose purpose, std::string_view code) const;
    // A wrong try at the phone's code, which dies with its last.
    void Miss(std::string_view phone, CodePurpose purpose);
    // A right code is used up.
    void Forget(std::string_view phone, CodePurpose purpose);

    // The code of the last login by text message, which the device may send again for a while. Its digest is made
    // off the loop, with `CodeDigest`.
    static Digest CodeDigest(std::string_view code);
    void KeepLoginCode(int account, const Digest& code);
    std::vector<Digest> KeptLoginCodes(int account);

    // A stand-in outside service signed the player in: the token that proves it, kept for as long as a login code.
    std::string IssueToken(Outside service, std::string_view openId);
    std::vector<Digest> TokensOf(Outside service, std::string_view openId);
    bool Vouches(Outside service, std::string_view openId, std::string_view token);

    // A name bound to an account, which then logs in by it and the account's password. `kind` is the client's.
    void Bind(int account, std::string_view name, int kind);
    std::optional<int> AccountOfName(std::string_view name);
    // Whether the name is the account's own or the one bound to it. An outside sign-in's account has no name that
    // its player knows until one is bound, so it goes by none.
    bool Names(const Account& account, std::string_view name);
    // None while nothing is bound.
    std::optional<int> BoundKind(int account);
    // Empty while nothing is bound.
    std::string BoundName(int account);
    bool HasClaimedBindAward(int account);
    void ClaimBindAward(int account);

private:
    struct Code {
        std::string Text;
        QZBase::DateTime Expires;
        int WrongTries = 0;
    };

    static std::string CodeKey(std::string_view phone, CodePurpose purpose);
    // Whether the phone may have another code now, which it then has.
    bool MaySend(std::string_view phone);

    LocalServer& mServer;
    Database& mDatabase;
    std::map<std::string, Code, std::less<>> mCodes;
    // When each phone was sent its codes of the last hour.
    std::map<std::string, std::vector<QZBase::DateTime>, std::less<>> mSent;
};

}  // namespace QZ::Server
