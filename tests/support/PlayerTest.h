// A fixture with a role logged in over a real link, to a server that does only what the test scripts.
#pragma once

#include <functional>

#include "player/MyUserData.h"
#include "protocol/Declaration.h"
#include "server/core/DeclaredCalls.h"
#include "tests/support/GameTest.h"
#include "tests/support/TestServer.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

class PlayerTest : public GameTest {
protected:
    static constexpr int kUID = 7;

    explicit PlayerTest(Language language = Language::Chinese);

    static MyUserData& User() { return *API().MyUser; }

    // Returns when the game has taken the push.
    void Push(const std::string& name, const KeyValues& values = {});
    // From now on the server gives this reply to that function of the player's cell, or of another group.
    void Script(const std::string& function, const Server::Message& reply, const std::string& group = "");
    // The last call of a scripted function.
    std::optional<Server::Message> LastRequest(const std::string& function);
    // The same for a declared call, whose group is its declaration's, and whose request is read by it.
    template <class Declared>
    void Script(const Server::Message& reply) {
        Script(std::string(Declared::kFunction), reply, GroupOf<Declared>());
    }
    template <class Declared>
    std::optional<Declared> LastRequest() {
        const auto request = LastRequest(std::string(Declared::kFunction));
        return request ? std::optional(Calls::Read<Declared>(*request)) : std::nullopt;
    }
    template <class Declared>
    static std::string GroupOf() {
        if constexpr (Calls::ToGroup<Declared>) return std::string(Declared::kGroup);
        return "";
    }

    // From now on the server logs the role in again after a reconnect, as `onLogin` adds to its entry.
    void AnswerRoleLogin(std::function<void(Server::Call&)> onLogin = {});

    // Signs the player on to the empire service as a member of this empire, 0 for none.
    void SignOnToEmpire(int countryid);

    // Opens a screen beside the others and gives it a second to settle; empty when it did not open.
    template <class View>
    Ref<View> Open(std::string_view key) {
        API().ViewMgr->Open(key, ViewParams::NotCloseOher());
        RunSeconds(1);
        return API().ViewMgr->TryGetView<View>(key);
    }

    // Has these events noted in `mEvents`.
    void Watch(std::initializer_list<const char*> events);
    // What the message line shows, which is then empty.
    std::vector<std::string> TakeMessages();

    std::vector<std::string> mEvents;

private:
    // These two belong to the server's thread.
    std::map<std::string, Server::Message> mReplies;
    std::map<std::string, Server::Message> mRequests;
    int mPushesTaken = 0;

protected:
    TestServer mServer{[](Server::LocalServer&) {}};
};

}  // namespace QZ::Game
