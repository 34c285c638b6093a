/*
 * Turns a table of named looks into shared materials, which Find hands out and ReadValue looks up
 * for a text field. A property is stored as four floats whatever its kind, and the float and
 * colour accessors convert to and from that. Setting a property on a shared material changes it
 * for all its holders, so Copy comes first for values of one's own.
 */
#include "platform/render/Material.h"

#include "platform/scene/FieldValues.h"

namespace platform {
namespace {

struct Definition {
    std::string_view Name;
    Effect Look;
    StringMap<Vec4> Properties;
};

std::vector<Definition> Definitions() {
    return {
        {"UIGray", Effect::Gray, {}},
        {"UIPureColor", Effect::Silhouette, {{"_Color", {0, 0, 0, 1}}}},
        {"RectMask", Effect::Hole, {}},
        {"ScrollingLine", Effect::Scroll, {{"_RepeatX", {1, 0, 0, 0}}}},
        {"UIOutLight", Effect::Glow, {{"_OutlineColor", {1, 0.85f, 0.45f, 1}}, {"_OutlineWidth", {14, 0, 0, 0}}}},
        {"QZ/ImageOutLine", Effect::Outline, {{"_OutlineColor", {1, 1, 1, 1}}, {"_OutlineWidth", {6, 0, 0, 0}}}},
        {"QZ/QZBlurBox", Effect::Blur, {{"_BlurSize", {0.5f, 0, 0, 0}}}},
    };
}

}  // namespace

std::shared_ptr<Material> Material::Find(std::string_view name) {
    // Built once, at the first call; later calls only search it.
    static const auto kShared = [] {
        StringMap<std::shared_ptr<Material>> materials;
        for (Definition& definition : Definitions()) {
            const auto material = std::make_shared<Material>();
            material->Name = definition.Name;
            material->mEffect = definition.Look;
            material->mProperties = std::move(definition.Properties);
            materials[material->Name] = material;
        }
        return materials;
    }();
    const auto found = kShared.find(name);
    return found == kShared.end() ? nullptr : found->second;
}

// A colour that was never set thus reads as transparent black, and a float as 0.
Vec4 Material::GetVector(std::string_view property) const {
    const auto found = mProperties.find(property);
    return found == mProperties.end() ? Vec4(0) : found->second;
}

Color Material::GetColor(std::string_view property) const {
    const Vec4 value = GetVector(property);
    return {value.r, value.g, value.b, value.a};
}

void Material::SetVector(std::string_view property, Vec4 value) { mProperties[std::string(property)] = value; }

void Material::SetColor(std::string_view property, Color value) {
    SetVector(property, {value.R, value.G, value.B, value.A});
}

// The lookup runs first, so `material` is already null when a bad name is reported. The table has
// no entry called "none", which lets that word mean null without an error.
void ReadValue(std::string_view text, std::shared_ptr<Material>& material) {
    material = Material::Find(text);
    if (!material && text != "none") ThrowBadValue(text, "the name of a material");
}

}  // namespace platform
