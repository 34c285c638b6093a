/*
 * Turns a line from the operator into the run of a command. The console keeps its commands under
 * the first word of their usage; Execute looks up the line's first word and hands over the rest as
 * Arguments. Those are used up from the left, and a missing or malformed one throws the usage.
 */
#include "server/core/Console.h"

#include <utility>

#include <fmt/format.h>

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZ::Server {

Arguments::Arguments(std::string_view text, std::string usage)
    : mRest(platform::Trim(text)), mUsage(std::move(usage)) {}

// Rest empties mRest and throws if nothing is left; what follows the word is then put back. "grant
// 5 2" gives "grant" and leaves "5 2".
std::string Arguments::Word() {
    const std::string rest = Rest();
    const std::string word = rest.substr(0, rest.find_first_of(" \t"));
    mRest = platform::Trim(rest.substr(word.size()));
    return word;
}

int Arguments::Int() {
    const auto number = platform::ParseInt(Word());
    if (!number) Reject();
    return *number;
}

std::optional<int> Arguments::IntOr(std::string_view word) {
    const std::string next = Word();
    if (next == word) return std::nullopt;
    const auto number = platform::ParseInt(next);
    if (!number) Reject();
    return number;
}

std::string Arguments::Rest() {
    if (AtEnd()) Reject();
    return std::exchange(mRest, {});
}

void Console::Add(std::string usage, std::string summary, Command command) {
    const std::string name = Arguments(usage, usage).Word();
    if (!mCommands.try_emplace(name, Entry{std::move(usage), std::move(summary), std::move(command)}).second)
        throw std::logic_error(fmt::format("There are two commands named {}", name));
}

std::string Console::Execute(std::string_view line) const {
    Arguments words(line, "COMMAND [ARGUMENTS]");
    const std::string name = words.Word();
    const auto command = mCommands.find(name);
    if (command == mCommands.end()) throw CommandError(fmt::format("unknown command {}; try help", name));
    // Rest would reject an empty remainder with the usage of the console, not of the command.
    Arguments arguments(words.AtEnd() ? "" : words.Rest(), command->second.Usage);
    return command->second.Run(arguments);
}

std::string Console::Help() const {
    std::string text;
    for (const auto& [name, command] : mCommands) text += fmt::format("{:<40} {}\n", command.Usage, command.Summary);
    return text;
}

}  // namespace QZ::Server
