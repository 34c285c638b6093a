#include "foundation/util/CheckWords.h"

#include "foundation/util/XMLTools.h"

namespace QZ::Game::CheckWords {

std::vector<std::string> Read(std::string_view xml) {
    XmlDocFile document;
    document.FileName = "CheckWord";
    std::vector<std::string> words;
    if (!document.InitData(xml)) return words;
    for (const XmlNode cell : document.GetNodeList("Table/Row/Cell")) {
        const std::optional<std::string> word = XMLTools::ChildStr(cell, "Data");
        if (word && !word->empty()) words.push_back(*word);
    }
    return words;
}

const std::string* Find(const std::vector<std::string>& words, std::string_view text) {
    for (const std::string& word : words) {
        if (text.find(word) != std::string_view::npos) return &word;
    }
    return nullptr;
}

}  // namespace QZ::Game::CheckWords
