/*
 * Checks the choice a player makes when a companion is drawn who is already owned. Drawn
 * duplicates wait in the saved record under a key; the call names that key and either puts the new
 * one in the owned one's place or turns her into an item. Either answer uses up the waiting entry.
 */
#include "protocol/Companions.h"

#include "server/state/Rewards.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using Game::HelperItem;
using Game::HelperReplaceInfo;

class Companions : public PlayerServer {
protected:
    Companions() {
        Row(Game::TableDef::ITEM, "token");
        mUID = MakeRole("晨星");
        PlayerRecord record = Saved(mUID);
        record.HelperBag.SetMaxCount(3);
        const auto lyra = std::make_shared<HelperItem>();
        lyra->HelperID = Key("lyra");
        lyra->Level = 30;
        record.HelperBag.SetByPos(2, lyra);
        // A separate copy, not the same pointer, so the test proves that the replacement reaches
        // both the bag and the formation.
        record.HelperEquip.AllList[0].ItemData = std::make_shared<HelperItem>(*lyra);
        for (const int key : {77, 78}) {
            HelperItem drawn;
            drawn.HelperID = Key("lyra");
            drawn.Quality = key == 77 ? 4 : 1;
            // Declining this duplicate is worth 5 tokens.
            drawn.ReplaceInfo = HelperReplaceInfo{key, 5, Key("token"), static_cast<int>(Game::DropKind::Item)};
            record.PendingReplacements.Set(key, drawn);
        }
        Save(mUID, record);
        mClient = &LogIn(mUID);
    }

    Message Decide(int key, bool replace) {
        return mClient->CellCall(Game::Calls::OnReplaceHelperData{.ReplaceKey = key, .Replace = std::uint8_t{replace}});
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Companions, ADuplicateReplacesTheOwnedOneWhereSheIsOrBecomesHerMaterial) {
    EXPECT_EQ(Result(Decide(77, true)), 1);
    PlayerRecord record = Saved(mUID);
    EXPECT_EQ(record.HelperBag.GetByPos(2)->Quality, 4);
    // The level is that of the drawn one, which was never set; the 30 levels of the old one are
    // not carried over.
    EXPECT_EQ(record.HelperBag.GetByPos(2)->Level, 0);
    EXPECT_FALSE(record.HelperBag.GetByPos(2)->ReplaceInfo);
    EXPECT_EQ(record.HelperEquip.AllList[0].ItemData->Quality, 4);
    EXPECT_THAT(Keys(Named(Settle(*mClient), "OnUserBag").at(0)), ElementsAre("HBag", "HEquip"));
    // The first answer removed the entry, so its key is unknown now.
    EXPECT_EQ(Decide(77, true).Get<int>("ErrNo"), 10010);

    EXPECT_EQ(Result(Decide(78, false)), 1);
    record = Saved(mUID);
    EXPECT_EQ(CountItems(record, Key("token")), 5);
    EXPECT_EQ(record.HelperBag.GetByPos(2)->Quality, 4);
    EXPECT_THAT(record.PendingReplacements.GetAllKey(), IsEmpty());
}

}  // namespace
}  // namespace QZ::Server
