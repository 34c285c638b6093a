// Runs a script: one step on each line, its words parted by spaces or held together by double quotes; "#" begins a
// comment. In a word, "{class}" is the class played, "{射手:3,战士:4}" that class's entry, and a word that holds
// "{other-class}" is one word for each of the other classes. docs/playtest.md lists the steps.
#pragma once

#include <iosfwd>
#include <random>
#include <span>

#include "tools/playtest/Subject.h"
#include "tools/playtest/player/Player.h"

namespace playtest {

// What the steps work with.
struct Playthrough {
    Player& Hands;
    Subject& Played;
    std::ostream& Output;
    std::mt19937 Random;
    // Whom the last login step logged in.
    std::string Name;
    // The class that a login makes where it names none, and that "{class}" stands for in a step's words; none: the
    // creation's first, the archer.
    std::string Class;
};

// The words after a step's name.
struct Arguments {
    // Quotes are kept, since they tell a text from a path.
    std::vector<std::string> Words;

    // The words from that one on, without their quotes.
    std::string Text(std::size_t first) const;
    // Throws unless it is a number that is not negative.
    float Number(std::size_t index) const;
    // A number that may be below 0.
    float Signed(std::size_t index) const;
};

struct Step {
    std::string_view Name;
    std::string_view Usage;
    std::size_t FewestWords;
    std::size_t MostWords;
    // It fails by throwing.
    void (*Run)(Playthrough& play, const Arguments& arguments);
};

std::span<const Step> AllSteps();
// The open screens with their visible texts and tappable paths.
std::string Dump(const Subject& subject);

// Stops at the first step that fails or causes a script error, and writes that step and a dump to `errors`.
[[nodiscard]] bool RunScript(std::istream& script, std::string_view scriptName, Playthrough& play,
                             std::ostream& errors);

}  // namespace playtest
