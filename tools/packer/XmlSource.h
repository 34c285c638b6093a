// A source parsed as XML, whose elements know their lines.
#pragma once

#include <functional>

#include <pugixml.hpp>

#include "tools/packer/Source.h"

namespace packer {

class XmlSource {
public:
    // Throws SourceError unless the text is well-formed and has one root.
    explicit XmlSource(SourcePtr source);

    const Source& File() const { return *mSource; }
    pugi::xml_node Root() const { return mDocument.document_element(); }

    Place PlaceOf(pugi::xml_node element) const;
    Place PlaceOf(pugi::xml_node element, pugi::xml_attribute attribute) const;

private:
    SourcePtr mSource;
    pugi::xml_document mDocument;
};

// Visits `root` and every element below it, parents first.
void ForEachElement(pugi::xml_node root, const std::function<void(pugi::xml_node)>& visit);

}  // namespace packer
