// The codes by which a row of the parameter table says what kind of value it holds.
#pragma once

#include <any>
#include <span>
#include <string>
#include <string_view>

namespace QZ::Game {

class ISqlTabParameterDataGUI;

struct TabParamDBTypeVO {
    std::string_view DBType;  // the code; case counts
    std::string_view Show;
    const ISqlTabParameterDataGUI& CurType;

    // In the order in which an editor lists them.
    static std::span<const TabParamDBTypeVO> AllList();
    // Null for an unknown code.
    static const TabParamDBTypeVO* Find(std::string_view dbType);
    // None for an unknown code.
    static std::any GetAnalyzeParamValue(std::string_view dbType, std::string_view data);
    // An unknown code is shown as it is.
    static std::string GetParamTypeShow(std::string_view dbType);
};

}  // namespace QZ::Game
