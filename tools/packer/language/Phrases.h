// The texts of content/language/, each in simplified Chinese and in English.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/packer/Plan.h"

namespace packer {

struct Phrase {
    std::string Chinese;
    std::string English;  // empty when nobody has translated it
};

// A line of one of the pack's other files.
struct KeyedPhrase {
    std::string Key;
    Phrase Speaker;  // in the story only
    Phrase Text;
};

struct Phrases {
    // By the Chinese text without its line breaks, which is how the game looks it up.
    std::map<std::string, Phrase> Interface;
    std::vector<KeyedPhrase> Rules;
    std::vector<KeyedPhrase> Story;
    std::vector<KeyedPhrase> Broadcasts;
    std::vector<Phrase> GivenNames;
    std::vector<Phrase> FamilyNames;
    // Changes when any of these does.
    std::string Digest;
};

// Also takes in the texts that templates and tables show. Faults and missing translations are noted in the plan.
Phrases ReadPhrases(Plan& plan);

}  // namespace packer
