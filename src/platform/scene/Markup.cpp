#include "platform/scene/Markup.h"

#include <algorithm>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace platform {
namespace {

class Reader {
public:
    Reader(std::string_view xml, std::string file) : mFile(std::make_shared<const std::string>(std::move(file))) {
        for (std::size_t at = 0; (at = xml.find('\n', at)) != std::string_view::npos; ++at) mLineEnds.push_back(at);
    }

    SourcePlace PlaceOf(std::size_t offset) const {
        return {mFile, static_cast<int>(std::ranges::lower_bound(mLineEnds, offset) - mLineEnds.begin()) + 1};
    }

    Markup Read(pugi::xml_node node) const {
        Markup markup{.Element = node.name(), .Place = PlaceOf(node.offset_debug())};
        if (node.type() != pugi::node_element) markup.Place.Fail("text belongs in an attribute");
        for (const pugi::xml_attribute attribute : node.attributes()) {
            if (markup.Find(attribute.name())) markup.Place.Fail(fmt::format("{} is given twice", attribute.name()));
            markup.Attributes.push_back({attribute.name(), attribute.value(), markup.Place});
        }
        for (const pugi::xml_node child : node.children()) markup.Children.push_back(Read(child));
        return markup;
    }

private:
    std::shared_ptr<const std::string> mFile;
    std::vector<std::size_t> mLineEnds;
};

}  // namespace

void SourcePlace::Fail(std::string_view reason) const {
    throw MarkupError(fmt::format("{}:{}: {}", *File, Line, reason));
}

Markup Markup::Parse(std::string_view xml, std::string file) {
    const Reader reader(xml, std::move(file));
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) reader.PlaceOf(result.offset).Fail(result.description());
    return reader.Read(document.document_element());
}

const Markup::Attribute* Markup::Find(std::string_view name) const {
    const auto found = std::ranges::find(Attributes, name, &Attribute::Name);
    return found == Attributes.end() ? nullptr : &*found;
}

void Markup::Set(Attribute attribute) {
    Take(attribute.Name);
    Attributes.push_back(std::move(attribute));
}

std::optional<Markup::Attribute> Markup::Take(std::string_view name) {
    const auto found = std::ranges::find(Attributes, name, &Attribute::Name);
    if (found == Attributes.end()) return std::nullopt;
    Attribute taken = std::move(*found);
    Attributes.erase(found);
    return taken;
}

void Markup::Allow(std::string_view names) const {
    const auto allowed = Split(names, " ");
    for (const Attribute& attribute : Attributes) {
        if (std::ranges::count(allowed, attribute.Name) == 0)
            Place.Fail(fmt::format("<{}> has no {}", Element, attribute.Name));
    }
}

}  // namespace platform
