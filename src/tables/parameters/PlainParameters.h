// Parameters that are a number, a text, or a list of either.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "tables/parameters/ParameterType.h"

namespace QZ::Game {

// `T` is int, float or std::string. What is not a number reads as 0.
template <class T>
class PlainParameter : public ISqlTabParameterDataGUI {
public:
    using Value = T;

    std::any ConvertValue(const CellText& data) const override { return data.As<T>(); }
};

using SqlTabParameterDataTypeInt = PlainParameter<int>;
using SqlTabParameterDataTypeFloat = PlainParameter<float>;
using SqlTabParameterDataTypeString = PlainParameter<std::string>;

// a|b|..., empty parts included. An empty text gives no value, not an empty list.
template <class T>
class SqlTabParameterDataTypeCommonList : public ISqlTabParameterDataGUI {
public:
    using Value = std::vector<T>;

    static Value ConvertToList(const CellText& data) {
        Value list;
        for (const CellText& part : data.Split('|')) list.push_back(part.As<T>());
        return list;
    }
    static std::string BuildString(const Value& list) { return JoinList(list); }

    std::any ConvertValue(const CellText& data) const override {
        return data.Empty() ? std::any() : std::any(ConvertToList(data));
    }
};

using SqlTabParameterDataTypeIntList = SqlTabParameterDataTypeCommonList<int>;
using SqlTabParameterDataTypeFloatList = SqlTabParameterDataTypeCommonList<float>;
using SqlTabParameterDataTypeStringList = SqlTabParameterDataTypeCommonList<std::string>;

// These differ from a list of integers only in the name that an editor shows.
using SqlTabParameterDataTypeQualityDrop = SqlTabParameterDataTypeIntList;
using SqlTabParameterDataTypeEnhanceProbability = SqlTabParameterDataTypeIntList;

}  // namespace QZ::Game
