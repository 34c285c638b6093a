// The forbidden words of nicknames, as their resource lists them: cells of rows of a table, a word in each "Data".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QZ::Game::CheckWords {

// In file order, without empty ones; none for a text that is no such document.
std::vector<std::string> Read(std::string_view xml);
// The first word that occurs in the text, by plain substring search; null for none.
const std::string* Find(const std::vector<std::string>& words, std::string_view text);

}  // namespace QZ::Game::CheckWords
