/*
 * Parses a source with pugixml and turns byte offsets of the parsed tree back into lines of the
 * source's text, which it keeps for that purpose.
 */
#include "tools/packer/XmlSource.h"

#include <fmt/format.h>

namespace packer {

XmlSource::XmlSource(SourcePtr source) : mSource(std::move(source)) {
    const std::string& text = mSource->Text;
    // Naming UTF-8 keeps the parser from converting the text, so its offsets remain offsets into
    // Text.
    const auto result = mDocument.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) throw SourceError(mSource->AtOffset(result.offset), fmt::format("bad XML: {}", result.description()));

    // The parser lets these two faults pass.
    if (const pugi::xml_node second = Root().next_sibling())
        throw SourceError(PlaceOf(second), "a second root element");
    ForEachElement(Root(), [&](pugi::xml_node element) {
        for (auto attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
            // A lookup by name finds the first match, so a repeated attribute is not equal to what
            // it finds.
            if (element.attribute(attribute.name()) == attribute) continue;
            throw SourceError(PlaceOf(element, attribute), fmt::format("\"{}\" is given twice", attribute.name()));
        }
    });
}

Place XmlSource::PlaceOf(pugi::xml_node element) const { return mSource->AtOffset(element.offset_debug()); }

// The parser works in place, so the names lie as far apart in its buffer as in the text.
Place XmlSource::PlaceOf(pugi::xml_node element, pugi::xml_attribute attribute) const {
    return mSource->AtOffset(element.offset_debug() + (attribute.name() - element.name()));
}

void ForEachElement(pugi::xml_node root, const std::function<void(pugi::xml_node)>& visit) {
    visit(root);
    // The next sibling is read after the visit, so `visit` must not remove the element it is
    // given.
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) ForEachElement(child, visit);
    }
}

}  // namespace packer
