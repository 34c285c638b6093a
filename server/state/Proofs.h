// What proves an account besides its password: the text-message codes, the code that a device keeps for its next
// login, the tokens of the outside sign-in services, and the names bound to accounts. Codes live in memory; what is
// kept is a salted digest.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/util/DateTime.h"

namespace QZ::Server {

struct Account;
class Database;
class LocalServer;

// Why a text-message code was asked for.
enum class CodePurpose { Password = 1, Login = 2 };

// The outside sign-in services, as the login names them; Apple has no login type of its own.
enum class Outside { Platform = 1, WeChat = 2, QQ = 3, Apple = 4 };

class Proofs {
public:
    static constexpr int kCodeMinutes = 5;
    static constexpr int kKeptCodeDays = 14;

    enum class CodeCheck { Right, Wrong, Expired };

    explicit Proofs(LocalServer& server);

    // A new six-digit code for the phone, which replaces any earlier one of that purpose. Only the terminal sees it.
    std::string NewCode(std::string_view phone, CodePurpose purpose);
    CodeCheck Check(std::string_view phone, CodePurpose purpose, std::string_view code) const;
    // A right code is used up.
    void Forget(std::string_view phone, CodePurpose purpose);

    // The code of the last login by text message, which the device may send again for a while.
    void KeepLoginCode(int account, std::string_view code);
    bool IsKeptLoginCode(int account, std::string_view code);

    // A stand-in outside service signed the player in: the token that proves it, kept for as long as a login code.
    std::string IssueToken(Outside service, std::string_view openId);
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
    };

    static std::string CodeKey(std::string_view phone, CodePurpose purpose);

    LocalServer& mServer;
    Database& mDatabase;
    std::map<std::string, Code, std::less<>> mCodes;
};

}  // namespace QZ::Server
