// The two columns of the parameter table that hold a value: its type code and its text.
#pragma once

#include "tables/store/GSDBField.h"

namespace QZ::Game {

class SqlTabParameterDBtype : public GSDBFieldString {
public:
    using GSDBFieldString::GSDBFieldString;
    TabCell Pack(std::string_view text, const TabCell& watched) const override;
};

// Watches the column of the type code, by which its text is read.
class SqlTabParameterData : public GSDBFieldString {
public:
    using GSDBFieldString::GSDBFieldString;
    TabCell Pack(std::string_view text, const TabCell& watched) const override;
    std::vector<RowLink> Links(const TabCell& cell, const TabCell& watched) const override;
};

}  // namespace QZ::Game
