#include "tools/playtest/Runner.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "platform/assets/MissingContent.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace playtest {
namespace {

std::vector<std::string> WordsOf(std::string_view line) {
    std::vector<std::string> words(1);
    bool quoted = false;
    for (const char character : line) {
        if (character == '"') quoted = !quoted;
        if (!quoted && character == '#' && words.back().empty()) break;
        if (!quoted && (character == ' ' || character == '\t' || character == '\r')) {
            words.emplace_back();
        } else {
            words.back() += character;
        }
    }
    if (quoted) throw Failure("a quote is not closed");
    std::erase(words, "");
    return words;
}

void RunLine(std::string_view line, Playthrough& play) {
    const auto words = WordsOf(line);
    if (words.empty()) return;
    const auto step = std::ranges::find(AllSteps(), words.front(), &Step::Name);
    if (step == AllSteps().end()) throw Failure("there is no such step");

    const Arguments arguments{{words.begin() + 1, words.end()}};
    const std::size_t count = arguments.Words.size();
    if (count < step->FewestWords || count > step->MostWords) {
        throw Failure(fmt::format("usage: {} {}", step->Name, step->Usage));
    }
    step->Run(play, arguments);
    if (platform::TakeScriptErrorCount() > 0) throw Failure("there was a script error");
    if (const auto missing = platform::TakeMissingContent(); !missing.empty())
        throw Failure(fmt::format("the content lacks {}", fmt::join(missing, ", ")));
}

}  // namespace

std::string Arguments::Text(std::size_t first) const {
    return platform::ReplaceAll(fmt::format("{}", fmt::join(std::span(Words).subspan(first), " ")), "\"", "");
}

float Arguments::Number(std::size_t index) const {
    const float number = Signed(index);
    if (!(number >= 0)) throw Failure(Words[index] + " is not a number of 0 or more");
    return number;
}

float Arguments::Signed(std::size_t index) const {
    const auto number = platform::ParseFloat(Words[index]);
    if (!number || !std::isfinite(*number)) throw Failure(Words[index] + " is not a number");
    return *number;
}

bool RunScript(std::istream& script, std::string_view scriptName, Playthrough& play, std::ostream& errors) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            RunLine(line, play);
        } catch (const std::exception& error) {
            errors << fmt::format("{}:{}: {}: {}\n", scriptName, number, platform::Trim(line), error.what());
            errors << Dump(play.Played);
            return false;
        }
    }
    return true;
}

}  // namespace playtest
