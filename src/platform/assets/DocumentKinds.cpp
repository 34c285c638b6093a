/*
 * Chooses a factory by the root element of a parsed document.
 */
#include "platform/assets/DocumentKinds.h"

#include "platform/scene/Template.h"

namespace platform {
namespace {

StringMap<DocumentFactory>& Factories() {
    // Made on first use, so that static initializers in other files can register whatever order
    // they run in.
    static StringMap<DocumentFactory> factories;
    return factories;
}

}  // namespace

bool RegisterDocumentKind(std::string rootElement, DocumentFactory make) {
    // False for a name already taken, whose first factory stays.
    return Factories().emplace(std::move(rootElement), std::move(make)).second;
}

std::shared_ptr<Asset> MakeDocumentAsset(std::string_view xml, std::string file) {
    Markup root = Markup::Parse(xml, std::move(file));
    const auto factory = Factories().find(root.Element);
    if (factory == Factories().end()) return std::make_shared<Template>(std::move(root));
    return root.Place.Blame([&] { return factory->second(root); });
}

}  // namespace platform
