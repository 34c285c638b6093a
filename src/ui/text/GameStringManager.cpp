/*
 * Reads the string document into a dictionary and answers lookups from it; until OnInit has run,
 * Get gives back the keys.
 */
#include "ui/text/GameStringManager.h"

#include "app/resources/LoadManager.h"
#include "foundation/util/XMLTools.h"

namespace QZ::Game {

void GameStringManager::OnInit() {
    mConfigFile = LoadManager::ResLoadXMl("qzdata/string");
    OnInitConfig();
}

void GameStringManager::OnInitConfig() {
    // Without a document the strings already held stay.
    if (!mConfigFile) return;
    mDic.clear();
    for (const XmlNode cell : mConfigFile->GetNodeList("GameString/Cell")) {
        const auto key = XMLTools::ChildStr(cell, "Key");
        const auto value = XMLTools::ChildStr(cell, "Value");
        // A cell lacking either child is skipped, and the first of two equal keys wins.
        if (key && value) mDic.emplace(*key, *value);
    }
}

std::string GameStringManager::Get(std::string_view key) const {
    const auto found = mDic.find(key);
    return found == mDic.end() ? std::string(key) : found->second;
}

}  // namespace QZ::Game
