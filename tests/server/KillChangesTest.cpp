#include <algorithm>
#include <iterator>
#include <regex>
#include <set>

#include <gmock/gmock.h>

#include "platform/base/Files.h"
#include "tests/player/records/RecordsTest.h"
#include "tests/support/TestServer.h"

namespace QZ::Server {
namespace {

using testing::IsEmpty;
using testing::Not;

// The functions that a table of the kill check names, from its "declare -A TABLE=(" to the first ")".
std::set<std::string> Rows(const std::string& script, const std::string& table) {
    const std::string opening = "declare -A " + table + "=(";
    const std::size_t begin = script.find(opening);
    if (begin == std::string::npos) return {};
    const std::size_t end = script.find(')', begin + opening.size());
    const std::string rows = script.substr(begin + opening.size(), end - begin - opening.size());
    static const std::regex kRow(R"(\[(\w+)\]=)");
    std::set<std::string> names;
    for (std::sregex_iterator row(rows.begin(), rows.end(), kRow), last; row != last; ++row) names.insert((*row)[1]);
    return names;
}

// The features read the tables as they are installed: empty ones will do.
class KillChanges : public Game::RecordsTest {};

// After a kill, the check holds each role to the server's last look at it but for what the calls answered since may
// change, by the call's name; a call with no row leaves its role unheld, and a row for a call that the server does not
// answer is dead.
TEST_F(KillChanges, NameEveryCallThatTheServerAnswersAndNoOther) {
    TestServer server;
    const std::set<std::string> answered = server.With([](LocalServer& local) { return local.Routes().Functions(); });
    const std::string script = platform::ReadTextFile(BREAK_SCRIPT).value();
    const std::set<std::string> rows = Rows(script, "changes");
    ASSERT_THAT(rows, Not(IsEmpty())) << "no table of changes in " << BREAK_SCRIPT;

    std::set<std::string> unnamed, dead;
    std::ranges::set_difference(answered, rows, std::inserter(unnamed, unnamed.end()));
    std::ranges::set_difference(rows, answered, std::inserter(dead, dead.end()));
    EXPECT_THAT(unnamed, IsEmpty()) << "calls that the server answers without a row in changes";
    EXPECT_THAT(dead, IsEmpty()) << "rows of changes for calls that the server does not answer";
    std::set<std::string> accountsOnly;
    std::ranges::set_difference(Rows(script, "account_changes"), rows, std::inserter(accountsOnly, accountsOnly.end()));
    EXPECT_THAT(accountsOnly, IsEmpty()) << "rows of account_changes for calls without a row in changes";
}

}  // namespace
}  // namespace QZ::Server
