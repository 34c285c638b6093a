/*
 * Plays a logged-in role against a server in the same program, over a real connection. The
 * constructor writes the same id and cell key into the player's record and into the server's
 * session, in place of a login exchange. After that a test pushes messages, scripts replies and
 * reads back requests. The replies and requests are touched only in work that the server runs,
 * while the count of pushes taken belongs to the game's side.
 */
#include "tests/support/PlayerTest.h"

#include "foundation/events/NotifyManager.h"
#include "network/calls/NetManager.h"
#include "platform/routines/Time.h"
#include "platform/ui/Text.h"
#include "player/records/CountryUserData.h"
#include "protocol/Empires.h"
#include "protocol/Login.h"
#include "shell/GameStart.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr char kCellKey[] = "cell key";
// Follows each push of a test. Pushes are taken in order, so it tells that the one before it is done.
constexpr char kMarker[] = "Marker";

}  // namespace

PlayerTest::PlayerTest(Language language) {
    StartGame(language);
    User().SetFromCreateRole(kUID, "1", kCellKey, "db key", "Ada", UserWork::战士, "s1", 0, "", 10);
    API().NetMgr->RegNetMsg(kMarker, this, [this](const GNetMessage&) { ++mPushesTaken; });
    // It is also the login server, which the login screen links to.
    API().MainObj->ServerIP = Server::LocalServer::kAddress;
    API().MainObj->ServerPort = mServer.Port();
    Finish(API().NetMgr->CheckIPPort(Server::LocalServer::kAddress, mServer.Port()));

    // Polled until the server has a session to mark. Running it again is harmless, as it writes
    // the same values.
    const auto logIn = [](Server::LocalServer& server) {
        for (Server::Session* session : server.Sessions()) {
            session->UID = kUID;
            session->GCUKey = kCellKey;
        }
        return server.SessionOf(kUID) != nullptr;
    };
    EXPECT_TRUE(Eventually([&] { return API().NetMgr->IsConnected() && mServer.With(logIn); }));
}

void PlayerTest::Push(const std::string& name, const KeyValues& values) {
    // Read before anything is sent, so that the marker's arrival shows as a higher count.
    const int taken = mPushesTaken;
    mServer.With([&](Server::LocalServer& server) {
        server.SessionOf(kUID)->Push(name, values);
        server.SessionOf(kUID)->Push(kMarker);
    });
    // Any unit of work sends what has been pushed.
    mServer.Command("help");
    ASSERT_TRUE(Eventually([&] {
        // In frames of no time, so that the game's time stands still however long the push takes: a push is heard
        // only from the frame after the one in which it came.
        platform::Time::Advance(0);
        API().NetMgr->OnUpdate();
        // A push may end the game; the wait then stops at once rather than at its limit.
        return mPushesTaken > taken || !GlobalAPI::IsGameRunning;
    }));
}

void PlayerTest::Script(const std::string& function, const Server::Message& reply, const std::string& group) {
    const auto answer = [this](Server::Call& call) {
        mRequests.insert_or_assign(call.Function, call.Request);
        // Looked up at each call, so a reply scripted later takes effect without another handler.
        return mReplies.at(call.Function);
    };
    mServer.With([&](Server::LocalServer& server) {
        const bool isNew = mReplies.insert_or_assign(function, reply).second;
        // The handler is set up once for each function name, whatever its group; scripting the
        // name again only swaps the stored reply.
        if (isNew) group.empty() ? server.OnCell(function, answer) : server.On(group, function, answer);
    });
}

std::optional<Server::Message> PlayerTest::LastRequest(const std::string& function) {
    // The request is copied out within the server's work, so the caller's copy does not change
    // when the next call comes.
    return mServer.With([&](Server::LocalServer&) {
        return mRequests.contains(function) ? std::optional(mRequests.at(function)) : std::nullopt;
    });
}

void PlayerTest::AnswerRoleLogin(std::function<void(Server::Call&)> onLogin) {
    mServer.With([&](Server::LocalServer& server) {
        Server::On<Calls::OnRoleLogin>(server, [](Server::Call& call) {
            // A new session does not carry the identity that the constructor wrote into the first
            // one. Without it `SessionOf(kUID)`, and so `Push`, would not find the player.
            call.From.UID = kUID;
            call.From.GCUKey = kCellKey;
            return Server::Ok(
                Calls::RoleKeys{.UID = kUID, .GDUKey = "d", .GCUKey = kCellKey, .Nick = "Ada", .Sid = "s1"});
        });
        // `onLogin` is captured by value because the handler runs long after this method has
        // returned.
        Server::OnCell<Calls::OnLogin>(server, [onLogin](Server::Call& call) {
            if (onLogin) onLogin(call);
            return Server::Ok();
        });
        return true;
    });
}

void PlayerTest::SignOnToEmpire(int countryid) {
    // The reply is in place before the push, so that it is ready if the game asks for its data on
    // hearing it.
    Script<Calls::GetSelfData>(
        Server::Ok(Calls::MemberReply{.Data = CountryUserData{.UID = kUID, .CountryID = countryid, .JoinLv = 1}}));
    Push("OnCountry", {{"NKey", 41}});
    RunSeconds(0.2f);
}

void PlayerTest::Watch(std::initializer_list<const char*> events) {
    // The handler keeps the pointer and not the text, so the names must outlive the test, as
    // string literals do.
    for (const char* event : events) API().NotifyMgr->Reg(event, [this, event] { mEvents.emplace_back(event); });
}

std::vector<std::string> PlayerTest::TakeMessages() {
    const auto view = API().ViewMgr->GetOpenViewByKey(ViewList::SysMessageView);
    if (!view) return {};
    const auto line = view->Object().FindDescendant("Root");
    const auto attributeLine = view->Object().FindDescendant("Mask");
    std::vector<std::string> messages;
    // The texts are read before the wait, which runs until both layers are empty. Those of "Root"
    // come first, then those of "Mask", whatever order they were shown in.
    for (const auto& layer : {line, attributeLine}) {
        for (const auto& text : layer->GetAllInChildren<Text>()) messages.push_back(text->GetText());
    }
    EXPECT_TRUE(RunUntil([&] { return line->ChildCount() + attributeLine->ChildCount() == 0; }, 30));
    return messages;
}

}  // namespace QZ::Game
