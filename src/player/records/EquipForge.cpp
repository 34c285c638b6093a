/*
 * Turns a piece's stored fields and the game parameters into the forge's levels, rates, cost keys
 * and steps. A level's rate list serves two purposes: Rate takes a chance from it, and
 * StepsOfLevel derives the number of steps from its length. Advance compares against that number
 * and writes the outcome through Set. Nothing here rolls a chance, takes payment or holds Advance
 * at MaxLevel; that is left to the caller.
 */
#include "player/records/EquipForge.h"

#include <vector>

#include <fmt/format.h>

#include "tables/store/GameTableManager.h"

namespace QZ::Game::EquipForge {

int Level(const EquipItem& piece, ForgeLine line) {
    switch (line) {
        case ForgeLine::Refine:
            return piece.AppendLv;
        case ForgeLine::Quality:
            return piece.Quality;
        case ForgeLine::Grade:
            return piece.Grade;
    }
    return 0;
}

int SubStep(const EquipItem& piece, ForgeLine line) {
    switch (line) {
        case ForgeLine::Refine:
            return 0;
        case ForgeLine::Quality:
            return piece.SubQuality;
        case ForgeLine::Grade:
            return piece.SubGrade;
    }
    return 0;
}

int MaxLevel(ForgeLine line) {
    switch (line) {
        case ForgeLine::Refine:
            return Tables().GetParameter<int>("装备_最大精炼");
        case ForgeLine::Quality:
            return kTopQuality;
        case ForgeLine::Grade:
            return Tables().GetParameter<int>("装备_最大档次");
    }
    return 0;
}

// Refining has a single list for all its levels, so the level is ignored there, while quality and
// grade have one list per level: quality 3 reads "装备_3品强化几率".
std::string RateKey(ForgeLine line, int level) {
    switch (line) {
        case ForgeLine::Refine:
            return "装备_精炼几率";
        case ForgeLine::Quality:
            return fmt::format("装备_{}品强化几率", level);
        case ForgeLine::Grade:
            return fmt::format("装备_{}档强化几率", level);
    }
    return "";
}

namespace {

std::vector<int> RateList(ForgeLine line, int level) {
    return Tables().GetParameter<std::vector<int>>(RateKey(line, level)).value_or(std::vector<int>());
}

}  // namespace

int Rate(ForgeLine line, int level, int step) {
    const std::vector<int> rates = RateList(line, level);
    // Refining at level 4 reads element 8 of the shared list; quality at step 2 reads element 4 of
    // its level's list.
    const int at = 2 * (line == ForgeLine::Refine ? level : step);
    return at >= 0 && at < static_cast<int>(rates.size()) ? rates[at] : 0;
}

int NextRate(const EquipItem& piece, ForgeLine line) { return Rate(line, Level(piece, line), SubStep(piece, line)); }

int StepsOfLevel(ForgeLine line, int level) {
    if (line == ForgeLine::Refine) return 1;
    // Rounds up, so a last step that lacks its odd element still counts: 10 numbers give 5 steps,
    // and so do 9.
    return static_cast<int>(RateList(line, level).size() + 1) / 2;
}

// The reverse of RateKey: refining has a key for each level, the other two share one key across
// their levels.
std::string CostKey(ForgeLine line, int level) {
    switch (line) {
        case ForgeLine::Refine:
            return fmt::format("装备_精炼消耗_{}", level);
        case ForgeLine::Quality:
            return "装备_品质强化消耗";
        case ForgeLine::Grade:
            return "装备_档次强化消耗";
    }
    return "";
}

int TopPrice(ForgeLine line) {
    switch (line) {
        case ForgeLine::Refine:
            return Tables().GetParameter<int>("装备_一键培养_精炼消耗");
        case ForgeLine::Quality:
            return Tables().GetParameter<int>("装备_一键培养_提品消耗");
        case ForgeLine::Grade:
            return Tables().GetParameter<int>("装备_一键培养_提档消耗");
    }
    return 0;
}

namespace {

void Set(EquipItem& piece, ForgeLine line, int level, int step) {
    switch (line) {
        case ForgeLine::Refine:
            piece.AppendLv = level;
            break;
        case ForgeLine::Quality:
            piece.Quality = level;
            piece.SubQuality = step;
            break;
        case ForgeLine::Grade:
            piece.Grade = level;
            piece.SubGrade = step;
            break;
    }
}

}  // namespace

void Advance(EquipItem& piece, ForgeLine line) {
    const int level = Level(piece, line);
    const int step = SubStep(piece, line) + 1;
    // A list of 6 numbers makes 3 steps: step 1 goes to step 2, and step 2 goes to the next level
    // at step 0. Refining has one step, so each success raises the level. A missing list counts 0
    // steps and also raises the level at once.
    if (step < StepsOfLevel(line, level)) return Set(piece, line, level, step);
    Set(piece, line, level + 1, 0);
}

void RaiseToTop(EquipItem& piece, ForgeLine line) { Set(piece, line, MaxLevel(line), 0); }

int OpenLevel(std::string_view key, int fallback) {
    const int level = Tables().GetParameter<int>(key);
    return level < 1 ? fallback : level;
}

}  // namespace QZ::Game::EquipForge
