/*
 * Plays a script line by line. A line is cut into words, the words are fitted to the class played,
 * and the first then picks the step that gets the rest as its arguments. Whatever goes wrong on a
 * line is thrown, and RunScript turns it into a report with a dump of the screens and plays no
 * further line.
 */
#include "tools/playtest/Runner.h"

#include <cmath>
#include <istream>
#include <optional>
#include <ostream>

#include "platform/assets/MissingContent.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "tools/playtest/Phrasebook.h"

namespace playtest {
namespace {

// Quotes hold spaces and # together in one word and stay in it until Arguments::Text takes them
// out. So: say "a  b" # note gives two words, say and "a  b", while the # in a#b is kept.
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
    // Blanks in a row leave empty words behind. A written "" is still two quote marks here, and so
    // counts as an argument.
    std::erase(words, "");
    return words;
}

// The classes whose pieces the game has, as the creation's ribbon and the pieces' tips name them; the ribbon's first
// comes first.
constexpr std::string_view kClasses[] = {"射手", "战士", "法师", "刺客", "圣骑"};

bool IsClass(std::string_view name, const std::string& played) { return AsShown(name) == AsShown(played); }

// Each "{射手:107847,战士:101705}" in the word as the entry of the class played.
std::string OfClass(std::string word, const std::string& played) {
    for (std::size_t open = word.find('{'); open != std::string::npos; open = word.find('{', open + 1)) {
        const std::size_t close = word.find('}', open);
        if (close == std::string::npos) break;
        const std::string_view inside = std::string_view(word).substr(open + 1, close - open - 1);
        if (inside.find(':') == std::string_view::npos) continue;
        std::optional<std::string> value;
        for (const std::string& entry : platform::Split(inside, ",")) {
            const std::size_t colon = entry.find(':');
            if (colon != std::string::npos && IsClass(entry.substr(0, colon), played)) value = entry.substr(colon + 1);
        }
        if (!value) throw Failure(fmt::format("{{{}}} names nothing for the class {}", inside, played));
        word.replace(open, close - open + 1, *value);
    }
    return word;
}

std::vector<std::string> ForClass(const std::vector<std::string>& words, const std::string& named) {
    const std::string played = named.empty() ? std::string(kClasses[0]) : named;
    std::vector<std::string> expanded;
    for (const std::string& word : words) {
        // Such a word becomes one word for each class but the one played, so with 射手 played it
        // makes four. Nothing else in it is expanded.
        if (word.find("{other-class}") == std::string::npos) {
            expanded.push_back(OfClass(platform::ReplaceAll(word, "{class}", played), played));
            continue;
        }
        for (const std::string_view other : kClasses) {
            if (!IsClass(other, played))
                expanded.push_back(platform::ReplaceAll(word, "{other-class}", std::string(other)));
        }
    }
    return expanded;
}

void RunLine(std::string_view line, Playthrough& play) {
    const auto words = ForClass(WordsOf(line), play.Class);
    if (words.empty()) return;
    const auto step = std::ranges::find(AllSteps(), words.front(), &Step::Name);
    if (step == AllSteps().end()) throw Failure("there is no such step");

    const Arguments arguments{{words.begin() + 1, words.end()}};
    const std::size_t count = arguments.Words.size();
    // Counted after the expansion, so the words that {other-class} adds count too.
    if (count < step->FewestWords || count > step->MostWords) {
        throw Failure(fmt::format("usage: {} {}", step->Name, step->Usage));
    }
    step->Run(play, arguments);
    // Looked at after every step, so that the report names the line during which the error came
    // up.
    if (platform::TakeScriptErrorCount() > 0) throw Failure("there was a script error");
    if (const auto missing = platform::TakeMissingContent(); !missing.empty())
        throw Failure(fmt::format("the content lacks {}", fmt::join(missing, ", ")));
}

}  // namespace

std::string Arguments::Text(std::size_t first) const {
    // Words are joined by one space whatever stood between them; spaces inside quotes are kept.
    return platform::ReplaceAll(fmt::format("{}", fmt::join(std::span(Words).subspan(first), " ")), "\"", "");
}

float Arguments::Number(std::size_t index) const {
    const float number = Signed(index);
    if (!(number >= 0)) throw Failure(Words[index] + " is not a number of 0 or more");
    return number;
}

// The index is not checked here: a step may ask only for words that its FewestWords ensures, or
// that it has counted.
float Arguments::Signed(std::size_t index) const {
    const auto number = platform::ParseFloat(Words[index]);
    if (!number || !std::isfinite(*number)) throw Failure(Words[index] + " is not a number");
    return *number;
}

bool RunScript(std::istream& script, std::string_view scriptName, Playthrough& play, std::ostream& errors) {
    std::string line;
    // Blank lines and comments are counted too, so the number reported is that of the line in the
    // script. A script without steps passes.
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
