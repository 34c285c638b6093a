/*
 * Drives the mail calls of a running server as one logged-in role and checks the replies against
 * the role's saved record. The fixture lays item and weapon rows, makes a role, logs it in and
 * keeps the key that came with the entry messages. Ask puts the role and that key into a call,
 * while claims go through CellCall without them. Console commands create mails and move the clock,
 * and the tests then read the list back, newest first. A test that logs in again must refresh both
 * the client and the key before it asks anything more.
 */
#include "protocol/Mail.h"

#include <fmt/format.h>

#include "player/records/EmailRecords.h"
#include "server/state/Mailboxes.h"
#include "server/state/Rewards.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using Game::EmailData;
using Game::EmailList;
namespace TableDef = Game::TableDef;
using Game::TABEquip;

namespace Calls = Game::Calls;
using Calls::ReplyOf;

class MailTest : public PlayerServer {
protected:
    MailTest() {
        for (const char* item : {"特殊物品_金币", "特殊物品_钻石", "通用物品_体力_炖菜", "berry"})
            Row(TableDef::ITEM, item);
        // Each weapon has a Work of its own, so the piece that a claim pays shows which class it
        // was paid for: the role made below gets the sword, Work 1.
        const std::pair<const char*, int> weapons[] = {{"装备_旅人_长剑", 1},
                                                       {"装备_旅人_法杖", 2},
                                                       {"装备_旅人_战锤", 3},
                                                       {"装备_旅人_双匕", 4},
                                                       {"装备_旅人_长弓", 5}};
        for (const auto& [name, work] : weapons) Row(TableDef::EQUIP, name, {{TABEquip::Work, work}});
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
        // The key comes in the first OnEmail of the entry messages. If the login sent none, at(0)
        // throws, so the fixture fails here and no test runs with a key of zero.
        mKey = Game::Calls::Read<Calls::OnEmail>(Named(mEntry, Calls::OnEmail::kFunction).at(0)).NKey;
        // After the welcome mail, which the server sent as it started.
        Command("clock +1m");
    }

    // With the role and the key of its login.
    template <class Declared>
    Message Ask(Declared call) {
        // The call is taken by value and both fields are overwritten, so a test of a wrong role or
        // key has to use mClient->Call itself.
        call.UID = mUID;
        call.NKey = mKey;
        return mClient->Call(call);
    }
    // Without arguments the page starts at the newest mail; with the ids of a mail it goes on
    // after that one. The call must succeed, even for a page with nothing on it, so a request that
    // should be refused goes through Ask.
    std::vector<EmailData> Page(int sysid = 0, int emailid = 0) {
        const Message reply = Ask(Calls::GetEmailList{.sysid = sysid, .emailid = emailid});
        EXPECT_EQ(Result(reply), 1);
        std::vector<EmailData> mails;
        const EmailList list = ReplyOf<Calls::GetEmailList>(reply).list->value();
        // The mails are keyed by their place, 0 to Count - 1, so counting up keeps the server's
        // order and front() is the newest.
        for (int key = 0; key < list.Count; ++key) mails.push_back(list.EmailDic.Get<EmailData>(key).value());
        return mails;
    }
    static std::vector<std::string> Titles(const std::vector<EmailData>& mails) {
        std::vector<std::string> titles;
        for (const EmailData& mail : mails) titles.push_back(mail.Title);
        return titles;
    }
    // The oldest mail closes the list, but only the first page is read, so this holds while the
    // role has at most ten mails. With the thirteen of the paging test it would return 信3. An
    // empty list must not come here, since back() needs an element.
    EmailData Welcome() {
        const auto all = Page();
        return all.back();
    }
    // Reads the saved record anew at each call, so an amount from before a claim has to be kept in
    // a local.
    int Gold() { return Saved(mUID).Gold; }

    int mUID = 0;
    int mKey = 0;
    // Not owned here: the object belongs to mClients. The tests set this again after each further
    // LogIn.
    TestClient* mClient = nullptr;
};

TEST_F(MailTest, EveryCallNeedsTheRoleAndTheKeyOfItsLogin) {
    EXPECT_NE(mKey, 0);
    EXPECT_EQ(ReplyOf<Calls::IsHaveNotRead>(Ask(Calls::IsHaveNotRead{})).Has.Value, 1)
        << "the welcome mail waits unread";
    // Each refused call breaks one thing at a time: first the key, then the role, then both are
    // left out.
    EXPECT_EQ(Result(mClient->Call(Calls::IsHaveNotRead{.UID = mUID, .NKey = mKey + 1})), 0);
    EXPECT_EQ(Result(mClient->Call(Calls::IsHaveNotRead{.UID = mUID + 1, .NKey = mKey})), 0);
    EXPECT_EQ(Result(mClient->Call(Calls::GetEmailList{})), 0);

    const int oldKey = mKey;
    LogIn(mUID);
    mClient = mClients[mUID].get();
    // mEntry now holds the messages of the second login, so its first OnEmail carries the new key.
    mKey = Game::Calls::Read<Calls::OnEmail>(Named(mEntry, Calls::OnEmail::kFunction).at(0)).NKey;
    EXPECT_NE(mKey, oldKey) << "each login has a key of its own";
    // Sent by the new client for the right role, so only the outdated key can be the cause of the
    // refusal.
    EXPECT_EQ(Result(mClient->Call(Calls::IsHaveNotRead{.UID = mUID, .NKey = oldKey})), 0);
    EXPECT_EQ(Result(Ask(Calls::IsHaveNotRead{})), 1);
}

// Twelve mails and the welcome make thirteen: ten on the first page, 信12 to 信3, and three on the
// second.
TEST_F(MailTest, PagesFollowTheLastMailShownNewestFirst) {
    for (int i = 1; i <= 12; ++i) {
        Command(fmt::format("mail {} - 信{}|第{}封", mUID, i, i));
        // Gives each mail a minute of its own, so that the order expected below follows from the
        // times.
        Command("clock +1m");
    }
    EXPECT_THAT(Names(Settle(*mClient)), testing::Contains(Calls::OnEmailUpdate::kFunction));
    const auto first = Page();
    ASSERT_EQ(first.size(), 10U);
    EXPECT_EQ(first.front().Title, "信12");
    EXPECT_EQ(first.front().Info, "") << "a page carries no texts";
    // The next page is asked for by both ids of the last mail shown, because a system mail not yet
    // read has an EmailID of 0 and is known by its SysID alone.
    const auto second = Page(first.back().SysID, first.back().EmailID);
    EXPECT_THAT(Titles(second), ElementsAre("信2", "信1", "欢迎来到余烬之路"));
    // Going on after the oldest mail succeeds with an empty page, whereas an id that the role does
    // not have is refused.
    EXPECT_THAT(Page(second.back().SysID, second.back().EmailID), IsEmpty());
    EXPECT_EQ(Result(Ask(Calls::GetEmailList{.emailid = 999999})), 0) << "a mail that is not the role's";
}

// A mail to all is listed with EmailID 0 until the role reads it. Reading makes an entry of the
// role's own, which has an EmailID and keeps the SysID.
TEST_F(MailTest, ReadingASystemMailGivesItAnIdOfTheRolesOwnThatStays) {
    Command("mail all - 全服公告|大家好");
    const EmailData system = Page().front();
    ASSERT_EQ(system.EmailID, 0);
    ASSERT_NE(system.SysID, 0);
    const auto info = ReplyOf<Calls::GetEmailInfo>(Ask(Calls::GetEmailInfo{.sysid = system.SysID}));
    EXPECT_EQ(*info.info, "大家好");
    const int emailid = info.emailid;
    EXPECT_NE(emailid, 0);
    // Asking by SysID again must find the entry made before; a new id here would mean that each
    // reading adds another.
    EXPECT_EQ(ReplyOf<Calls::GetEmailInfo>(Ask(Calls::GetEmailInfo{.sysid = system.SysID})).emailid.Value, emailid);
    const EmailData listed = Page().front();
    EXPECT_EQ(std::tuple(listed.EmailID, listed.SysID, listed.IsRead), std::tuple(emailid, system.SysID, 1));

    // This role is made after the mail was sent and never logs in. It has the mail to all even so,
    // but no welcome, which only a first entry brings, hence the single mail.
    const int other = MakeRole("暮影");
    const auto others = mServer.With([other](LocalServer& server) { return server.State<Mailboxes>().All(other); });
    ASSERT_EQ(others.size(), 1U);
    EXPECT_EQ(std::tuple(others[0].EmailID, others[0].IsRead), std::tuple(0, 0)) << "another role's stays unread";
}

TEST_F(MailTest, ANewRoleIsWelcomedOnceAndAClaimPaysTheAttachmentsOfItsClass) {
    const EmailData welcome = Welcome();
    EXPECT_EQ(welcome.Title, "欢迎来到余烬之路");
    LogIn(mUID);
    mClient = mClients[mUID].get();
    mKey = Game::Calls::Read<Calls::OnEmail>(Named(mEntry, Calls::OnEmail::kFunction).at(0)).NKey;
    ASSERT_EQ(Page().size(), 1U) << "only the first entry brings it";

    const int gold = Gold();
    // The claim names only the mail; the role is that of the client's own session.
    const Message claim = mClient->CellCall(Calls::OnGetItemFromEmail{.emailid = welcome.EmailID});
    ASSERT_EQ(Result(claim), 1);
    EXPECT_TRUE(ReplyOf<Calls::OnGetItemFromEmail>(claim).itemobj->has_value());
    const PlayerRecord record = Saved(mUID);
    EXPECT_EQ(record.Gold, gold + 2000);
    EXPECT_EQ(record.Diamond, 50);
    EXPECT_EQ(CountItems(record, Key("通用物品_体力_炖菜")), 2);
    // One piece at place 0 and none at place 1 show that a single weapon of the mail was paid out.
    ASSERT_TRUE(record.EquipBag.GetByPos(0));
    EXPECT_EQ(record.EquipBag.GetByPos(0)->EquipID, Key("装备_旅人_长剑")) << "the warrior's weapon alone";
    EXPECT_FALSE(record.EquipBag.GetByPos(1));
    // A claim marks the mail as read too, though it was never opened.
    EXPECT_EQ(std::tuple(Welcome().Getting, Welcome().IsRead), std::tuple(1, 1));
    EXPECT_EQ(Result(mClient->CellCall(Calls::OnGetItemFromEmail{.emailid = welcome.EmailID})), 0);
    EXPECT_EQ(Gold(), gold + 2000);

    Command(fmt::format("mail {} 1:berry:3 晚了", mUID));
    // The id is taken before the clock moves, so the refusal concerns a mail that was really
    // there.
    const int late = Page().front().EmailID;
    Command("clock +31d");
    EXPECT_EQ(Result(mClient->CellCall(Calls::OnGetItemFromEmail{.emailid = late})), 0) << "expired";
    EXPECT_EQ(CountItems(Saved(mUID), Key("berry")), 0);
}

TEST_F(MailTest, ClaimAllNamesWhatItClaimedAndDeleteTakesOnlyWhatIsDone) {
    Command("mail all 1:berry:1 全服");
    Command("clock +1m");
    Command(fmt::format("mail {} 1:berry:3|1:特殊物品_金币:10 浆果", mUID));
    Command(fmt::format("mail {} - 通知|没有附件", mUID));
    // Newest first: 0 is the notice, 1 the berries with gold, 2 the mail to all, 3 the welcome.
    // The last three carry attachments.
    const auto mails = Page();
    ASSERT_EQ(mails.size(), 4U);
    const Message all = mClient->CellCall(Calls::OnGetItemFromEmails{});
    ASSERT_EQ(Result(all), 1);
    const auto names = Game::ParseEmailNames(ReplyOf<Calls::OnGetItemFromEmails>(all).abortid.Value);
    ASSERT_EQ(names.size(), 3U) << "the berries, the mail to all and the welcome";
    // A name is a pair of EmailID and SysID, and a mail sent to one role has a SysID of 0.
    EXPECT_EQ(names[0], std::pair(mails[1].EmailID, 0));
    EXPECT_NE(names[1].first, 0) << "a system mail is claimed through a copy of the role's own";
    EXPECT_EQ(names[1].second, mails[2].SysID);
    // Three from the role's own mail and one from the mail to all.
    EXPECT_EQ(CountItems(Saved(mUID), Key("berry")), 4);
    EXPECT_EQ(mClient->CellCall(Calls::OnGetItemFromEmails{}).Get<int>("Result"),
              Calls::OnGetItemFromEmails::kNothingToClaim)
        << "nothing left to claim";

    // The notice is still unread, so it stays; the claimed ones go, the system mail with them for good.
    const auto deleted =
        Game::ParseEmailNames(ReplyOf<Calls::OnDeleteEmail>(Ask(Calls::OnDeleteEmail{})).abortid.Value);
    EXPECT_EQ(deleted.size(), 3U);
    EXPECT_THAT(Titles(Page()), ElementsAre("通知"));
    // Opening the notice is enough to finish it, as it has nothing to claim, so the next delete
    // takes it.
    Ask(Calls::GetEmailInfo{.emailid = mails[0].EmailID});
    EXPECT_EQ(Game::ParseEmailNames(ReplyOf<Calls::OnDeleteEmail>(Ask(Calls::OnDeleteEmail{})).abortid.Value).size(),
              1U);
    EXPECT_THAT(Page(), IsEmpty());
    EXPECT_EQ(ReplyOf<Calls::IsHaveNotRead>(Ask(Calls::IsHaveNotRead{})).Has.Value, 0);
}

TEST_F(MailTest, AFullEquipmentBagTakesNoMorePiecesAndWhatItCannotTakeWaitsInItsMail) {
    // 70 pieces in 72 places, one slot left empty by a sale among them.
    PlayerRecord record = Saved(mUID);
    const int staff = Key("装备_旅人_法杖");
    for (int i = 0; i < 71; ++i)
        record.EquipBag.AddItemToBag(std::make_shared<Game::EquipItem>(Game::EquipItem::MakeClnEquip(staff)));
    record.EquipBag.SetByPos(10, nullptr);
    Save(mUID, record);
    const auto pieces = [this] { return Saved(mUID).EquipBag.ValidCount(); };

    // Three pieces for two free places: the mail is refused as a whole, and no part of it is paid.
    Command(fmt::format("mail {} 2:装备_旅人_长剑:3 三把剑", mUID));
    const EmailData swords = Page().front();
    const Message refused = mClient->CellCall(Calls::OnGetItemFromEmail{.emailid = swords.EmailID});
    EXPECT_EQ(std::tuple(Result(refused), refused.Get<int>("ErrNo")), std::tuple(0, 10011));
    EXPECT_EQ(pieces(), 70);
    EXPECT_EQ(Page().front().Getting, 0) << "the mail keeps its pieces";

    // Claiming all takes the mails that fit, the welcome's sword and the berries, and leaves the three swords.
    Command(fmt::format("mail {} 1:berry:2 浆果", mUID));
    const Message all = mClient->CellCall(Calls::OnGetItemFromEmails{});
    ASSERT_EQ(Result(all), 1);
    EXPECT_EQ(Game::ParseEmailNames(ReplyOf<Calls::OnGetItemFromEmails>(all).abortid.Value).size(), 2U);
    // The welcome's sword brings 70 to 71. The three swords would not fit before it or after it,
    // so the result does not hang on the order of claiming.
    EXPECT_EQ(pieces(), 71);
    EXPECT_EQ(CountItems(Saved(mUID), Key("berry")), 2);

    // What the bag cannot take of an award is neither given nor listed, even in a bag of more slots than places.
    record = Saved(mUID);
    // This record is only a local copy from here on. With 80 slots the limit is still 72 pieces:
    // of three staffs one is given and listed, 71 + 1, and the second grant adds none.
    record.EquipBag.SetMaxCount(80);
    const Game::DropResult drop{Game::DropKind::Equip, staff, 3};
    int listed = 0;
    Grant(record, std::span(&drop, 1)).ForAllEquipItem([&listed](const auto&) { ++listed; });
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(record.EquipBag.ValidCount(), 72);
    EXPECT_EQ(EquipmentRoom(record), 0);
    Grant(record, std::span(&drop, 1));
    EXPECT_EQ(record.EquipBag.ValidCount(), 72);
}

TEST_F(MailTest, WhatAFullBagCannotTakeOfAnAwardWaitsInAMailWithAnotherClasssPiecesSoldIntoIt) {
    // 71 pieces in 72 places; the welcome is claimed, so that the newest mail comes first.
    ASSERT_EQ(Result(mClient->CellCall(Calls::OnGetItemFromEmails{})), 1);
    PlayerRecord record = Saved(mUID);
    // Counting starts at the pieces already there, the welcome's sword, so 70 staffs are added.
    for (int i = record.EquipBag.ValidCount(); i < 71; ++i)
        record.EquipBag.AddItemToBag(
            std::make_shared<Game::EquipItem>(Game::EquipItem::MakeClnEquip(Key("装备_旅人_法杖"))));
    Save(mUID, record);
    Settle(*mClient);
    const auto pieces = [this] { return Saved(mUID).EquipBag.ValidCount(); };

    // Three swords of the warrior's: one takes the last place, and two wait in a mail that the client is told of.
    Command(fmt::format("grant {} equip 装备_旅人_长剑 3", mUID));
    EXPECT_EQ(pieces(), 72);
    EXPECT_THAT(Names(Settle(*mClient)), testing::Contains(Calls::OnEmailUpdate::kFunction));
    const EmailData swords = Page().front();
    // An attachment reads kind:name:count, with 2 for equipment and 1 for items. Of the three
    // swords one was placed, so the count is 2.
    EXPECT_EQ(std::tuple(swords.Title, swords.ItemStr), std::tuple("装备背包已满", "2:装备_旅人_长剑:2"));

    // Two bows, which no mail gives a warrior, are sold into the mail's gold, which a full bag takes.
    Command(fmt::format("grant {} equip 装备_旅人_长弓 2", mUID));
    const EmailData bows = Page().front();
    ASSERT_NE(bows.EmailID, swords.EmailID);
    // The sum depends on the sale price, so the pattern only asks for a whole number above zero.
    EXPECT_THAT(bows.ItemStr, testing::MatchesRegex("1:特殊物品_金币:[1-9][0-9]*"));
    const int gold = Gold();
    ASSERT_EQ(Result(mClient->CellCall(Calls::OnGetItemFromEmail{.emailid = bows.EmailID})), 1);
    // The amount follows the last colon, so the gold gained is compared with what the mail itself
    // promised.
    EXPECT_EQ(Gold() - gold, std::stoi(bows.ItemStr.substr(bows.ItemStr.rfind(':') + 1)));

    // The swords come once the bag has room for both.
    const auto claimSwords = [&] { return mClient->CellCall(Calls::OnGetItemFromEmail{.emailid = swords.EmailID}); };
    EXPECT_EQ(claimSwords().Get<int>("ErrNo"), 10011);
    record = Saved(mUID);
    // Places 3 and 4 hold staffs, as the swords lie at the first and the last place, so no sword
    // is lost: 70 + 2 makes 72 again.
    record.EquipBag.SetByPos(3, nullptr);
    record.EquipBag.SetByPos(4, nullptr);
    Save(mUID, record);
    ASSERT_EQ(Result(claimSwords()), 1);
    EXPECT_EQ(pieces(), 72);
    int kept = 0;
    // The condition callback serves only to visit the pieces and count. The four are the
    // welcome's, the one placed by the grant and the two from the mail.
    Saved(mUID).EquipBag.GetEquipItemByCondition(
        [&kept](int, const auto& piece) { kept += piece->EquipID == Key("装备_旅人_长剑") ? 1 : 0; });
    EXPECT_EQ(kept, 4) << "with the welcome's";
}

TEST_F(MailTest, TheConsoleChecksWhatAMailCarries) {
    // One fault in each command: an unknown item, a count of zero and a role that does not exist.
    EXPECT_THAT(mServer.Command(fmt::format("mail {} 1:nothing:1 坏", mUID)), testing::HasSubstr("error: "));
    EXPECT_THAT(mServer.Command(fmt::format("mail {} 1:berry:0 坏", mUID)), testing::HasSubstr("error: "));
    EXPECT_THAT(mServer.Command("mail 424242 - 给谁"), testing::HasSubstr("error: "));
    Command("mail all 2:装备_旅人_法杖:1 给大家|人人有份");
    EXPECT_THAT(Names(Settle(*mClient)), testing::Contains(Calls::OnEmailUpdate::kFunction));
    const EmailData mail = Page().front();
    // EmailID is still 0, as nobody has opened the mail, and it shows an attachment although the
    // staff belongs to another class than this role's.
    EXPECT_EQ(std::tuple(mail.Title, mail.EmailID, mail.IsHasItem()), std::tuple("给大家", 0, true));
    EXPECT_THAT(mServer.Command(fmt::format("mails {}", mUID)), testing::HasSubstr("给大家"));
}

}  // namespace
}  // namespace QZ::Server
