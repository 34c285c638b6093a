// A fixture that checks a table of requests against a scripted server: what each sends, shows and plays.
#pragma once

#include "app/sound/AudioManager.h"
#include "app/sound/AudioStyleGroup.h"
#include "protocol/Declaration.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {

using Texts = std::vector<std::string>;

// The call that a request sends: its declaration, or its function and keys where it has none yet.
struct SentCall {
    SentCall(std::string function, KeyValues values) : Function(std::move(function)), Values(std::move(values)) {}
    template <class Declared>
        requires std::is_base_of_v<Calls::Declared, Declared>
    SentCall(const Declared& call) : Function(Declared::kFunction), Values(Calls::Values(call)) {
        if constexpr (Calls::ToGroup<Declared>) Group = Declared::kGroup;
    }

    std::string Function;
    KeyValues Values;
    // Empty for the player's own cell.
    std::string Group{};
};

struct RequestCase {
    std::function<Routine()> Run;
    SentCall Sent;
    // What an unlisted error shows, and one that is listed.
    std::string Unlisted{};
    std::pair<int, std::string> Listed{};
    // What a success shows and plays.
    std::string Done{};
    std::string Sound{};
};

// A record arrives as its bytes.
Bytes Body(const auto& record) { return MemoryStreamEx::ConvertObjToBytes(record); }

#define RUN(call) [=] { return API().MyUser->call; }

class RequestTest : public PlayerTest {
protected:
    static constexpr int kUnlisted = 10099;

    explicit RequestTest(Language language = Language::Chinese) : PlayerTest(language) {}

    void Check(const std::vector<RequestCase>& cases) {
        for (const RequestCase& request : cases) {
            SCOPED_TRACE(request.Sent.Function);
            CheckReply(request, Server::Fail(kUnlisted), request.Unlisted);
            if (const auto& [errNo, text] = request.Listed; errNo != 0) CheckReply(request, Server::Fail(errNo), text);
            CheckReply(request, Server::Ok({{"Succ", 1}}), request.Done, request.Sound);
            CheckSent(request);
        }
    }

    // Runs the request, and gives what it showed.
    Texts Answer(const std::string& function, const Server::Message& reply, Routine request) {
        Script(function, reply);
        Finish(std::move(request));
        return TakeMessages();
    }
    template <class Declared>
    Texts Answer(const Server::Message& reply, Routine request) {
        Script<Declared>(reply);
        Finish(std::move(request));
        return TakeMessages();
    }

private:
    void CheckReply(const RequestCase& request, const Server::Message& reply, const std::string& text,
                    const std::string& sound = "") {
        // Past the throttles.
        RunSeconds(0.6f);
        const auto sources = [] { return API().AudioMgr->AudioGroup->Object().GetAllInChildren<AudioSource>(); };
        for (const auto& source : sources()) source->Stop();

        Script(request.Sent.Function, reply, request.Sent.Group);
        Finish(request.Run());
        Texts heard;
        for (const auto& source : sources()) {
            if (source->IsPlaying()) heard.push_back(source->Clip()->Name);
        }
        EXPECT_EQ(heard, sound.empty() ? Texts() : Texts{API().AudioMgr->GetAudioClipByKey(sound)->Name});
        EXPECT_EQ(TakeMessages(), text.empty() ? Texts() : Texts{text});
    }

    // As the server reads it: a record arrives as its bytes.
    static Value AsReceived(const std::string& key, const Value& value) {
        Bytes bytes;
        Server::Message({{key, value}}).ToStream(bytes);
        Server::Message received;
        QZBase::ByteReader reader(bytes);
        received.FromStream(reader);
        return received.At(key);
    }

    // Values are equal only if their kinds are.
    void CheckSent(const RequestCase& request) {
        Server::Message sent = LastRequest(request.Sent.Function).value();
        for (const auto& [key, value] : request.Sent.Values) {
            EXPECT_TRUE(sent.At(key) == AsReceived(key, value)) << key << " is " << sent.At(key).ToString();
            sent.Set(key, {});
        }
        sent.ForEach([](const std::string& key, const Value&) {
            EXPECT_THAT(key, testing::AnyOf("UID", "GCUKey", testing::StartsWith("__")));
        });
    }
};

}  // namespace QZ::Game
