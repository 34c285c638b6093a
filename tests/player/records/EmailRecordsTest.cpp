/*
 * Mail records are checked from identity to contents: which ids a mail answers to, when its
 * attachments can be claimed, which of them a class receives, and how packed name and placeholder
 * strings are split. Most inputs are literal strings, and the attachment test also adds equipment
 * rows, since class filtering looks items up there.
 */
#include "player/records/EmailRecords.h"

#include "tests/player/records/RecordsTest.h"

namespace QZ::Game {
namespace {

using QZBase::DateTime;
using namespace std::chrono_literals;

class EmailRecordsTest : public RecordsTest {};

TEST_F(EmailRecordsTest, AMailIsKnownByItsOwnIdOnceItHasOne) {
    // IsThis takes the system id first and the mail's own id second. With EmailID 0 the system id
    // decides, so the 9 is ignored; two zeros match nothing.
    const EmailData system{.EmailID = 0, .SysID = 5};
    const EmailData read{.EmailID = 9, .SysID = 5};
    EXPECT_TRUE(system.IsThis(5, 9));
    EXPECT_TRUE(system.IsThis(5, 0));
    EXPECT_FALSE(system.IsThis(0, 0));
    EXPECT_TRUE(read.IsThis(0, 9));
    EXPECT_FALSE(read.IsThis(5, 0)) << "its own id wins over the system mail's";
    EXPECT_FALSE(EmailData{}.IsThis(0, 0));
    EXPECT_EQ(read.ListName(), "9-5");
}

TEST_F(EmailRecordsTest, OnlyAValidUnclaimedMailWithAttachmentsBeforeItsExpiryCanBeClaimed) {
    // A fixed time with expiries one minute either side keeps the result independent of the real
    // clock.
    const DateTime now = *DateTime::Parse("2026-12-28 12:00:00");
    const std::string soon = (now + 1min).ToString();
    const std::string past = (now - 1min).ToString();
    struct Case {
        const char* Name;
        EmailData Mail;
        bool CanGet;
        bool TimeOver;
    };
    // Each later row spoils one field of the first, so a refusal points to a single condition.
    const Case cases[] = {
        {"open", {.ItemStr = "1:a:1", .CloseDate = soon}, true, true},
        {"expired", {.ItemStr = "1:a:1", .CloseDate = past}, false, true},
        {"claimed", {.ItemStr = "1:a:1", .CloseDate = soon, .Getting = 1}, false, false},
        {"void", {.ItemStr = "1:a:1", .CloseDate = soon, .IsValid = 0}, false, false},
        {"no attachments", {.CloseDate = soon}, false, false},
        {"unreadable expiry", {.ItemStr = "1:a:1", .CloseDate = "下个月"}, false, false},
    };
    for (const Case& c : cases) {
        // Starting from the opposite value means the check passes only if CanGetItem writes the
        // flag itself.
        bool timeOver = !c.TimeOver;
        EXPECT_EQ(c.Mail.CanGetItem(now, timeOver), c.CanGet) << c.Name;
        EXPECT_EQ(timeOver, c.TimeOver) << c.Name;
    }
}

TEST_F(EmailRecordsTest, AttachmentsLeaveOutOtherClassesEquipmentAndMalformedEntries) {
    Row(TableDef::EQUIP, "staff", {{TABEquip::Work, 2}});
    Row(TableDef::EQUIP, "coat");
    // "1:broken" has too few parts and "2:coat:1:9" too many, so four entries remain; class 1 also
    // loses the staff, whose Work is 2. The rest keep the mail's order.
    const EmailData mail{.ItemStr = "2:staff:1|1:berry:500|1:broken|2:coat:1:9|2:coat:1|5:unknown_pet:2"};
    const auto warrior = mail.GetItemByMyWork(1);
    ASSERT_EQ(warrior.size(), 3U);
    EXPECT_EQ(warrior[0].MakeStr(), "1:berry:100000:500:500");
    EXPECT_EQ(warrior[1].Kind, DropKind::Equip) << "equipment of every class stays";
    EXPECT_EQ(warrior[2].Kind, DropKind::Pet) << "a row missing from the equipment table stays";
    EXPECT_EQ(mail.GetItemByMyWork(2).size(), 4U);
    EXPECT_THAT(EmailData{}.GetItemByMyWork(1), IsEmpty());
}

TEST_F(EmailRecordsTest, NamesAndPlaceholdersSkipWhatIsNotAPair) {
    // A zero on either side is accepted; a non-number, an empty piece, three parts or a lone
    // number drops just that piece.
    EXPECT_EQ(ParseEmailNames("3-0|x-1|0-7||4-2-1|5"), (std::vector<std::pair<int, int>>{{3, 0}, {0, 7}}));
    // Each piece must split at "_" into exactly two parts, so "bad" and "a_b_c" are dropped.
    EXPECT_EQ(ParseReplaceDic("$Name$_晨星|bad|$Gold$_100|a_b_c"),
              (std::vector<std::pair<std::string, std::string>>{{"$Name$", "晨星"}, {"$Gold$", "100"}}));
}

}  // namespace
}  // namespace QZ::Game
