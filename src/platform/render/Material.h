// A way of drawing other than the plain one, with its properties. docs/engine.md lists them.
#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/Asset.h"
#include "platform/base/Math.h"
#include "platform/base/Strings.h"

namespace platform {

enum class Effect { Plain, Gray, Silhouette, Hole, Scroll, Outline, Glow, Blur };

class Material : public Asset {
public:
    // The one that everybody shares; null for an unknown name.
    static std::shared_ptr<Material> Find(std::string_view name);
    // For properties of one's own.
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    Effect GetEffect() const { return mEffect; }

    // A property that was never set is zero.
    Vec4 GetVector(std::string_view property) const;
    float GetFloat(std::string_view property) const { return GetVector(property).x; }
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, Vec4 value);
    void SetFloat(std::string_view property, float value) { SetVector(property, Vec4(value, 0, 0, 0)); }
    void SetColor(std::string_view property, Color value);

private:
    Effect mEffect = Effect::Plain;
    StringMap<Vec4> mProperties;
};

// A material's name, or "none".
void ReadValue(std::string_view text, std::shared_ptr<Material>& material);

}  // namespace platform
