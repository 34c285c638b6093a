// The sign-in services of other companies, behind the least that the login uses of them: sign the player in, and say
// how it ended. None of them can be had on this device, so each is a stand-in: a small dialog in which the player
// signs in under a name of their choice, refuses or closes it, while the local server plays the service's side.
#pragma once

#include <memory>
#include <string>

#include "ui/views/BaseView.h"

namespace platform {
class InputField;
class Text;
}  // namespace platform

namespace QZ::Game {

enum class OutsideService { Platform = 1, WeChat = 2, QQ = 3, Apple = 4 };

struct OutsideAnswer {
    enum class Outcome { Signed, Refused, Cancelled };

    Outcome Result = Outcome::Cancelled;
    // The user id; for WeChat, the authorisation code that the game's server exchanges for it.
    std::string Id;
    // What proves the id to the game's server; WeChat's comes with the exchange.
    std::string Token;

    // Whether an Apple sign-in succeeded, which it logs either way, never with the id.
    bool AppleSignedIn() const;
};

class OutsideSignIn {
public:
    virtual ~OutsideSignIn() = default;
    // Answers once, on the main thread.
    virtual void SignIn(OutsideService service, Handler<const OutsideAnswer&> answer) = 0;

    // The stand-in, unless `Use` has put another in its place; an empty one puts the stand-in back.
    static OutsideSignIn& Current();
    static void Use(std::shared_ptr<OutsideSignIn> service);
};

// The stand-in's dialog.
class OutsideSignInView : public BaseView {
public:
    struct Request {
        OutsideService Service;
        Handler<const OutsideAnswer&> Answer;
    };

    void Declare(Fields& fields) override;

protected:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;

private:
    void Uix_OnAgree();
    void Uix_OnRefuse();
    void Uix_OnCancel();
    void Finish(const OutsideAnswer& answer);
    Routine Agree(std::string name);

    Ref<platform::Text> TextTitle;
    Ref<platform::InputField> InputName;
    Request mRequest{};
    bool mBusy = false;
    bool mAnswered = true;
};

}  // namespace QZ::Game

namespace QZ::Game {

// The account text of an Apple user id: "user", the part before its first dot and six characters of the next, or
// without a dot its first twelve characters.
std::string GetAppleAccByUser(std::string_view user);

// Switches to the game account that an Apple sign-in has proved, when one is bound to it. `device` and `type` go with
// the question.
Routine CheckChangeAccountLogin(std::string device, int type, std::string account);

}  // namespace QZ::Game
