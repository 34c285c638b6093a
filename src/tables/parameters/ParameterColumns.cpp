/*
 * Checks the two value columns when a cell is packed. The type code picks the converter, which
 * reads the text only to fill a `CellAudit`; the converted value is dropped and the text is stored
 * unchanged.
 */
#include "tables/parameters/ParameterColumns.h"

#include "tables/parameters/ParameterType.h"
#include "tables/parameters/TabParamDBTypeVO.h"

namespace QZ::Game {

namespace {

const TabParamDBTypeVO* ReadCode(const CellText& code) {
    const TabParamDBTypeVO* type = TabParamDBTypeVO::Find(code.Str());
    code.Expect(type != nullptr, "is not the code of a parameter type");
    return type;
}

CellAudit AuditValue(const TabCell& code, std::string_view data) {
    CellAudit audit;
    // An unknown code is noted in the audit and the text is then not read.
    if (const auto* type = ReadCode({CellToString(code), &audit})) type->CurType.ConvertValue({data, &audit});
    return audit;
}

}  // namespace

TabCell SqlTabParameterDBtype::Pack(std::string_view text, const TabCell&) const {
    ReadStrictly(text, ReadCode);
    return std::string(text);
}

TabCell SqlTabParameterData::Pack(std::string_view text, const TabCell& watched) const {
    AuditValue(watched, text).Enforce();
    return std::string(text);
}

std::vector<RowLink> SqlTabParameterData::Links(const TabCell& cell, const TabCell& watched) const {
    // Collects links without `Enforce`, so complaints about the value are not acted on here.
    return AuditValue(watched, CellToString(cell)).Links;
}

}  // namespace QZ::Game
