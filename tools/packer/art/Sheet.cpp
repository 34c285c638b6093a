/*
 * Indexes the elements of one SVG source by id and lists its sprites, falling back on shared
 * sheets for names that it lacks. The constructor does all the work, and the lookups only read.
 * Each Element holds the address of the XmlSource inside its Sheet, so it is valid only while that
 * Sheet lives and stays in place; mShared keeps the shared ones alive.
 */
#include "tools/packer/art/Sheet.h"

#include <algorithm>

#include <fmt/format.h>

namespace packer {

Sheet::Sheet(SourcePtr source, std::vector<std::shared_ptr<const Sheet>> shared)
    : mXml(std::move(source)), mShared(std::move(shared)), mHash(File().Hash) {
    if (!Root().Is("svg")) throw SourceError(Root().Where(), "the root element must be <svg>");
    for (const auto& sheet : mShared) {
        mHash += sheet->Hash();
        mDefaults.insert(mDefaults.end(), sheet->mDefaults.begin(), sheet->mDefaults.end());
    }
    ForEachElement(mXml.Root(), [this](pugi::xml_node node) { Index(node); });
    DeclareSprites();
}

void Sheet::Index(pugi::xml_node node) {
    const Element element{&mXml, node};
    const std::string_view id = node.attribute("id").value();
    // A <style> goes here even if it has an id, so it can't be found as a part.
    if (element.Is("style") || (id.empty() && element.Is("palette"))) {
        mDefaults.push_back(element);
    } else if (!id.empty()) {
        // Palettes and parts have separate maps, so one of each may share an id. emplace keeps the
        // first entry, whose line the error names.
        const auto [first, added] = (element.Is("palette") ? mPalettes : mParts).emplace(id, element);
        if (added) return;
        throw SourceError(element.Where(),
                          fmt::format("the id \"{}\" is taken in line {}", id, first->second.Where().Line));
    }
}

void Sheet::DeclareSprites() {
    for (const pugi::xml_node node : mXml.Root().children()) {
        const Element element{&mXml, node};
        const std::string id = node.attribute("id").value();
        // An <icon> without an id is passed over, while a <symbol> or <variant> without one is an
        // error below.
        const bool isSprite = element.Is("symbol") || element.Is("variant") || (element.Is("icon") && !id.empty());
        if (!isSprite) continue;
        if (id.empty() || id.find_first_of("/\\\t\n") != std::string::npos) {
            throw SourceError(element.Where(), "a sprite needs an id, without slashes");
        }
        mSprites.push_back({id, element});
    }
    if (mSprites.empty()) mSprites.push_back({File().Relative.stem(), Root()});
}

std::optional<Element> Sheet::FindPart(std::string_view id) const { return Find(&Sheet::mParts, id); }

std::optional<Element> Sheet::FindPalette(std::string_view id) const { return Find(&Sheet::mPalettes, id); }

std::optional<Element> Sheet::Find(platform::StringMap<Element> Sheet::* index, std::string_view id) const {
    if (const auto own = (this->*index).find(id); own != (this->*index).end()) return own->second;
    // Backwards, so that the last shared sheet wins. Each searches its own shared sheets before
    // the next one is tried.
    for (auto sheet = mShared.rbegin(); sheet != mShared.rend(); ++sheet) {
        if (const auto element = (*sheet)->Find(index, id)) return element;
    }
    return std::nullopt;
}

}  // namespace packer
