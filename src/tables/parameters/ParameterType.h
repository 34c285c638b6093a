// What the value types of the parameter table share. Each turns a row's text into the value that the game asks for,
// and keeps no state, so one instance serves every row and thread.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "tables/values/CellText.h"

namespace QZ::Game {

class ISqlTabParameterDataGUI {
public:
    virtual ~ISqlTabParameterDataGUI() = default;

    // The text to keep after an edit.
    virtual std::string GUIValue(const std::string& /*oldVal*/, const std::string& newVal) const { return newVal; }
    // A new value of the type's `Value`, or none. Never fails.
    virtual std::any ConvertValue(const CellText& data) const = 0;
};

// What an empty text converts to.
enum class WhenEmpty { EmptyList, NoValue };

// Records separated by "|".
template <CellRecord Record, KeepEntries kKeep = KeepEntries::NotEmpty, WhenEmpty kWhenEmpty = WhenEmpty::EmptyList>
class RecordListParameter : public ISqlTabParameterDataGUI {
public:
    using VO = Record;
    using Value = std::vector<Record>;

    static Value AnalyzeData(const CellText& text) { return ReadList<Record>(text, kKeep); }
    static std::string BuildCacheString(const Value& list) { return JoinList(list); }

    std::any ConvertValue(const CellText& data) const override {
        if (kWhenEmpty == WhenEmpty::NoValue && data.Empty()) return {};
        return AnalyzeData(data);
    }
};

}  // namespace QZ::Game
