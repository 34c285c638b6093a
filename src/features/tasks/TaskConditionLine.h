// What a line of a task's condition says: the verb, the target and the progress, and whether it is met. The
// adventure's task strip and the story's task screen show these lines alike.
#pragma once

#include <string>
#include <string_view>

#include "tables/declarations/Enums.h"

namespace QZ::Game::TaskConditionLine {

struct Texts {
    std::string Kind;
    std::string Condition;
    std::string Progress;
    bool Complete = false;
    bool operator==(const Texts&) const = default;
};

// What a line of that type shows; `count` is done, `needcount` needed. Possessions are looked up in the bags.
Texts MakeTexts(TaskConditionType type, const std::string& sys, int count, int needcount);

std::string GetNPCName(std::string_view key);
std::string GetEventName(std::string_view key);
std::string GetItemName(std::string_view key);
std::string GetEquipName(std::string_view key);
std::string GetPetName(std::string_view key);
std::string GetHelperName(std::string_view key);
// The verb and the name of an event kind given as its number in text; "$n$" in the name is `count`.
std::string GetEventKindLabel(std::string_view sysname);
std::string GetEventKindName(std::string_view sysname, int count);

}  // namespace QZ::Game::TaskConditionLine
