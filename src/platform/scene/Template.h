// A tree of objects and components written in XML, from which any number of instances are made. See docs/engine.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/base/Signal.h"
#include "platform/scene/Markup.h"
#include "platform/scene/SceneObject.h"

namespace platform {

class Template : public Asset {
public:
    Template(std::string_view xml, std::string file) : Template(Markup::Parse(xml, std::move(file))) {}
    explicit Template(Markup source) : mSource(std::move(source)) {}

    // The instance is whole and bound before anything in it wakes. Whatever is unknown or left unbound throws a
    // MarkupError with file and line.
    Ref<SceneObject> Instantiate(const Ref<SceneObject>& parent = {}) const;
    // The children of the root element become roots of the scene.
    void InstantiateAsScene() const;
    // Builds an instance that never wakes and throws it away, to find those errors.
    void Verify() const;

    const Markup& Source() const { return mSource; }
    // The addresses of the assets that its instances take ("kit/panel" for "@kit/panel"). The kit is applied for this
    // as for the first instance, which then finds it done: ask while the template is read ahead.
    std::vector<std::string> AssetAddresses() const;

    // Raised for each component of a new instance, once all is bound and before anything wakes.
    static Signal<Component&>& OnBuilt();

private:
    const Markup& Expanded() const;

    Markup mSource;
    mutable std::optional<Markup> mExpanded;
};

}  // namespace platform
