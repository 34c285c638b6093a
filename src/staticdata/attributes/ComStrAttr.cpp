/*
 * Parses a list of attribute triples and hands them to a callback in the order of the text.
 */
#include "staticdata/attributes/ComStrAttr.h"

#include "platform/base/Numbers.h"
#include "staticdata/cache/RowReader.h"

namespace QZ::Game {

ComStrAttr::ComStrAttr(std::string_view text) {
    for (const std::string& entry : platform::Split(text, "|")) {
        const auto fields = FieldsOf(entry, ',', 3);
        const auto percent = platform::ParseInt(fields[0].Str());
        const auto kind = platform::ParseInt(fields[1].Str());
        const auto value = platform::ParseInt(fields[2].Str());
        // All three numbers must parse: `1,3,50` is kept, `1,3,x` is dropped whole. The first is
        // cast as it is, without a check that the enumeration names it.
        if (percent && kind && value) AttrList.push_back({static_cast<DefPercent>(*percent), *kind, *value});
    }
}

void ComStrAttr::ForAll(const Action& action) const {
    if (!action) return;
    for (const Attr& attr : AttrList) action(attr.Percent, attr.AttrKind, attr.AttrValue);
}

}  // namespace QZ::Game
