// The operator's commands, one a line.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace QZ::Server {

// What a command throws to tell the operator what was wrong.
class CommandError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// The words after a command's name, taken from the left. A missing or malformed one throws the command's usage.
class Arguments {
public:
    Arguments(std::string_view text, std::string usage);

    bool AtEnd() const { return mRest.empty(); }
    std::string Word();
    int Int();
    // The next number, or nothing where the next word is `word` instead ("role UID|all").
    std::optional<int> IntOr(std::string_view word);
    // All that is left, spaces included.
    std::string Rest();

    [[noreturn]] void Reject() const { throw CommandError("usage: " + mUsage); }

private:
    std::string mRest;
    std::string mUsage;
};

class Console {
public:
    // Gives what to print, which may be nothing.
    using Command = std::function<std::string(Arguments&)>;

    // The first word of `usage` is the command's name: "grant ROLE ITEM COUNT".
    void Add(std::string usage, std::string summary, Command command);
    std::string Execute(std::string_view line) const;
    std::string Help() const;

private:
    struct Entry {
        std::string Usage;
        std::string Summary;
        Command Run;
    };

    std::map<std::string, Entry> mCommands;
};

}  // namespace QZ::Server
