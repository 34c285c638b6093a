/*
 * Decides what can be claimed from a mail and by which class, and parses the texts that go with
 * mails. The parsers skip a malformed entry and keep the rest. `ListName` writes the form that
 * `ParseEmailNames` reads back, own id first, whereas `IsThis` takes the system id first.
 */
#include "player/records/EmailRecords.h"

#include <fmt/format.h>

#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

bool EmailData::IsThis(int sysid, int emailid) const {
    if (EmailID != 0) return EmailID == emailid;
    // The test for 0 keeps a mail with neither id from matching a `sysid` of 0.
    return SysID != 0 && SysID == sysid;
}

bool EmailData::CanGetItem(QZBase::DateTime now, bool& isTimeOver) const {
    isTimeOver = false;
    if (IsValid == 0 || Getting != 0 || ItemStr.empty()) return false;
    const auto close = QZBase::DateTime::Parse(CloseDate);
    if (!close) return false;
    isTimeOver = true;
    // At the exact closing moment the claim is already refused.
    return *close > now;
}

std::vector<GSDBCommonDropList::DropVo> EmailData::GetItemByMyWork(int myWork) const {
    std::vector<GSDBCommonDropList::DropVo> list;
    if (ItemStr.empty()) return list;
    for (const std::string& entry : platform::Split(ItemStr, "|")) {
        const auto parts = platform::Split(entry, ":");
        if (parts.size() != 3) continue;
        const int work = TableDef::GetTableInt(TableDef::EQUIP, QZBase::StringEx::ToInt(parts[1]), TABEquip::Work);
        // A `Work` of 0 lets every class have the entry.
        if (work != 0 && work != myWork) continue;
        GSDBCommonDropList::DropVo drop;
        // `Init` takes five parts, with the count in both of the last two: "1:20:3" becomes
        // "1:20:100000:3:3". An entry that it rejects is left out.
        if (drop.Init(CellText(fmt::format("{}:{}:100000:{}:{}", parts[0], parts[1], parts[2], parts[2]))))
            list.push_back(std::move(drop));
    }
    return list;
}

std::string EmailData::ListName() const { return fmt::format("{}-{}", EmailID, SysID); }

std::vector<std::pair<int, int>> ParseEmailNames(std::string_view names) {
    std::vector<std::pair<int, int>> ids;
    for (const std::string& name : platform::Split(names, "|", platform::EmptyPieces::Drop)) {
        const auto parts = platform::Split(name, "-");
        if (parts.size() != 2) continue;
        const auto emailid = platform::ParseInt(parts[0]);
        const auto sysid = platform::ParseInt(parts[1]);
        if (emailid && sysid) ids.emplace_back(*emailid, *sysid);
    }
    return ids;
}

std::vector<std::pair<std::string, std::string>> ParseReplaceDic(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (text.empty()) return pairs;
    for (const std::string& entry : platform::Split(text, "|")) {
        auto parts = platform::Split(entry, "_");
        // A value that contains "_" makes more than two parts, which drops the pair. Repeated keys
        // all stay, in the order of the text.
        if (parts.size() == 2) pairs.emplace_back(std::move(parts[0]), std::move(parts[1]));
    }
    return pairs;
}

}  // namespace QZ::Game
