// The base of everything that is drawn. Under a Canvas a graphic is drawn in tree order and can be hit by the pointer;
// anywhere else it is part of the world, which cameras draw by sorting order, then from far to near.
#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// A component with this interface reworks the mesh of the graphic on its object, each time that is built.
// It calls Graphic::MarkDirty when its own settings change.
class MeshModifier {
public:
    virtual void ModifyMesh(Mesh& mesh) = 0;

protected:
    ~MeshModifier() = default;
};

// A component with this interface can let the pointer through the graphics on and below its object.
class HitFilter {
public:
    virtual bool AcceptsHit(Vec2 screenPoint) = 0;

protected:
    ~HitFilter() = default;
};

class Graphic : public Component {
public:
    // Multiplies the mesh's colours. Changing it rebuilds nothing.
    Color GetColor() const { return mColor; }
    void SetColor(Color color) { mColor = color; }
    void SetAlpha(float alpha) { mColor.A = alpha; }

    // Null for the plain look.
    const std::shared_ptr<Material>& GetMaterial() const { return mMaterial; }
    void SetMaterial(std::shared_ptr<Material> material) { mMaterial = std::move(material); }
    bool IsAdditive() const { return mAdditive; }
    void SetAdditive(bool additive) { mAdditive = additive; }

    // Under a canvas, 0 stands for the canvas's order; any other sorts this graphic among the canvases.
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order);

    // Whether the pointer stops at its rectangle, even where it is transparent.
    bool IsHitTarget() const { return mHitTarget; }
    void SetHitTarget(bool hitTarget) { mHitTarget = hitTarget; }

    // Built when it is asked for, so a graphic that nobody draws costs nothing.
    const Mesh& GetMesh();
    void MarkDirty();
    bool IsDirty() const { return mDirty; }
    // Around the mesh, in the world's x and y.
    Rect WorldBounds();

    // Told before each drawing: how many pixels one unit of this object covers.
    virtual void SetPixelScale(float /*scale*/) {}

    void Declare(Fields& fields) override;
    void OnFieldsChanged() override;

protected:
    // Fills the emptied mesh. It must not change the tree.
    virtual void BuildMesh(Mesh& mesh) = 0;
    void OnResized() override { MarkDirty(); }

private:
    Mesh mMesh;
    std::shared_ptr<Material> mMaterial;
    Color mColor;
    int mSortingOrder = 0;
    int mAnnouncedOrder = 0;
    bool mAdditive = false;
    bool mHitTarget = false;
    bool mDirty = true;
};

// Around a rectangle of the object's space, in the world's x and y.
Rect WorldRectOf(const SceneObject& object, const Rect& localRect);

}  // namespace platform
