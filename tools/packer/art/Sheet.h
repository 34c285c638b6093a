// An SVG source: the sprites that it declares, and the parts and palettes that they can use.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Strings.h"
#include "tools/packer/XmlSource.h"

namespace packer {

// An element together with the file that it is in.
struct Element {
    const XmlSource* File = nullptr;
    pugi::xml_node Node;

    Place Where() const { return File->PlaceOf(Node); }
    bool Is(std::string_view name) const { return Node.name() == name; }
};

class Sheet {
public:
    struct Sprite {
        std::string Name;
        Element Declaration;
    };

    // It can also use what the `shared` sheets hold; a later one hides an earlier one's names.
    Sheet(SourcePtr source, std::vector<std::shared_ptr<const Sheet>> shared);

    const Source& File() const { return mXml.File(); }
    Element Root() const { return {&mXml, mXml.Root()}; }
    // Covers the shared sheets too.
    const std::string& Hash() const { return mHash; }

    // A file that declares no sprites is one picture, named as the file.
    bool IsOnePicture() const { return mSprites.front().Declaration.Node == mXml.Root(); }
    const std::vector<Sprite>& Sprites() const { return mSprites; }

    std::optional<Element> FindPart(std::string_view id) const;
    std::optional<Element> FindPalette(std::string_view id) const;
    // The <style> elements and the palettes without an id, which hold for every sprite; the shared ones first.
    const std::vector<Element>& Defaults() const { return mDefaults; }

private:
    void Index(pugi::xml_node node);
    void DeclareSprites();
    std::optional<Element> Find(platform::StringMap<Element> Sheet::* index, std::string_view id) const;

    XmlSource mXml;
    std::vector<std::shared_ptr<const Sheet>> mShared;
    std::string mHash;
    std::vector<Sprite> mSprites;
    platform::StringMap<Element> mParts;
    platform::StringMap<Element> mPalettes;
    std::vector<Element> mDefaults;
};

}  // namespace packer
