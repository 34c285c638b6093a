// Which asset an XML document becomes. Its root element decides; one that nobody registered makes a Template.
//
//     const bool kRegistered = RegisterDocumentKind<Skeleton>("Skeleton");
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/scene/Markup.h"

namespace platform {

using DocumentFactory = std::function<std::shared_ptr<Asset>(const Markup& root)>;

bool RegisterDocumentKind(std::string rootElement, DocumentFactory make);

// For an asset that is constructed from the root.
template <class T>
bool RegisterDocumentKind(std::string rootElement) {
    return RegisterDocumentKind(std::move(rootElement), [](const Markup& root) { return std::make_shared<T>(root); });
}

// Throws a MarkupError.
std::shared_ptr<Asset> MakeDocumentAsset(std::string_view xml, std::string file);

}  // namespace platform
