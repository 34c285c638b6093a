// The request that the guide to adding one walks through: declared once, answered by the server, sent by a client.
#include "protocol/Declaration.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;

// protocol/: the call once, for client, server and tests alike.
struct OnPolishGem : Calls::PlayerCall<"OnPolishGem"> {
    Calls::Key<int, "BagPos"> BagPos;
    struct Reply {
        Calls::Key<int, "Shine"> Shine;
    };
    static constexpr Calls::Errors kErrors{{10011, "宝石不存在"}};
};

// server/handlers/: the server answers the same declaration.
Message Polish(const OnPolishGem& call, Player& player) {
    const auto gem = player->ItemBag.GetByPos(call.BagPos);
    Require(gem && gem->IsValid(), 10011);
    return Ok(OnPolishGem::Reply{.Shine = gem->Count});
}

class PolishGemExample : public PlayerServer {
protected:
    PolishGemExample() {
        Row(Game::TableDef::ITEM, "ruby");
        mServer.With([](LocalServer& server) {
            OnPlayerCell<OnPolishGem>(server, Polish);
            return 0;
        });
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(PolishGemExample, TheServerAnswersTheDeclaredCall) {
    const Message missing = mClient->CellCall(OnPolishGem{.BagPos = 0});
    EXPECT_EQ(Result(missing), 0);
    EXPECT_TRUE(OnPolishGem::kErrors.Has(missing.Get<int>("ErrNo")));

    Command(fmt::format("grant {} item ruby 3", mUID));
    Settle(*mClient);
    const Message polished = mClient->CellCall(OnPolishGem{.BagPos = 0});
    EXPECT_EQ(Result(polished), 1);
    EXPECT_EQ(Calls::ReplyOf<OnPolishGem>(polished).Shine, 3);
}

}  // namespace
}  // namespace QZ::Server
