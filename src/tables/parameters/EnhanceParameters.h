// The curves by which levels, grades and refining scale the attributes of companions and equipment.
// The servers repeat this arithmetic: it is single precision, in this order.
#pragma once

#include <span>
#include <string>

#include "tables/parameters/ParameterType.h"

namespace QZ::Game {

class ActorAttr;

// level[,coefficient]. A lookup passes over a point that does not continue the curve: levels must rise, and
// coefficients start at 1 or more and never fall.
struct LevelPoint {
    int Level = 0;
    float Value = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(',', Level, Value); }
};

class STabParamHelperBaseEnhance : public RecordListParameter<LevelPoint, KeepEntries::Usable> {
public:
    // Linear between the points, starting from (0, 1). Above the last point it is 1 again, on purpose.
    static float TryGetEnhanceValue(int level, std::span<const LevelPoint> points);
};

// A type of its own: a reader that asks for `LevelPoint`s gets no value from a row of these.
struct LevelStep : LevelPoint {};

class STabParamHelperAppendEnhance : public RecordListParameter<LevelStep, KeepEntries::Usable> {
public:
    // The coefficient of the last step that the level has reached, or 1.
    static float TryGetEnhanceValue(int level, std::span<const LevelStep> steps);
};

// attribute[,base]
struct RefineBase {
    int AttrKind = 0;
    int Value = 0;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(',', AttrKind, Value); }
};

class STabParamHelperJingLianBase : public RecordListParameter<RefineBase, KeepEntries::All> {
public:
    // Adds the bonus of a refine level to those attributes that are at least 1; with `isTest`, to all that are listed.
    static void TryGetEnhanceValue(int level, std::span<const RefineBase> bases, ActorAttr& attrs, bool isTest = false);
};

}  // namespace QZ::Game
