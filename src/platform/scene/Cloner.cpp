// Copies a subtree: first its shape, then, once every part has its counterpart, the fields.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/scene/Fields.h"
#include "platform/scene/Stage.h"

namespace platform {

// Serves for one copy: `CopyShape` fills both tables on its way down the tree, and `CopyComponent`
// reads them once they are complete. A component's reference into the subtree thus comes to point
// into the copy, even when its target is made later than its holder, while one to something
// outside keeps its target.
class Cloner {
public:
    std::shared_ptr<SceneObject> Copy(SceneObject& original) {
        const auto copy = CopyShape(original);
        for (const auto& [from, to] : mComponents) CopyComponent(*from, *to);
        // A loop of its own, so that a component that looks at another one of the copy from this
        // hook finds its fields already copied.
        for (const auto& [from, to] : mComponents) to->OnFieldsChanged();
        return copy;
    }

private:
    std::shared_ptr<SceneObject> CopyShape(SceneObject& original) {
        const auto copy = SceneObject::MakeDetached(original.Name());
        mCounterparts[&original] = copy.get();
        copy->SetActive(original.IsActive());
        CopyFields(Fields(original), Place{&original, sizeof(SceneObject)}, *copy);
        copy->OnFieldsChanged();
        for (const auto& component : original.OwnedComponents()) {
            Component& added = copy->Add(*component->mType);
            mCounterparts[component.get()] = &added;
            mComponents.emplace_back(component.get(), &added);
        }
        for (const auto& child : original.OwnedChildren()) copy->Attach(CopyShape(*child));
        return copy;
    }

    void CopyComponent(Component& original, Component& copy) const {
        // The cast gives the start of the whole object, from which `mType->Size` counts; the
        // `Component` part may lie further in when a class has several bases.
        CopyFields(Fields(original, Fields::Handlers::None),
                   Place{dynamic_cast<const void*>(&original), original.mType->Size}, copy);
        if (original.mWires.empty()) return;
        const Fields fields(copy, Fields::Handlers::None);
        for (const Component::Wire& wire : original.mWires) {
            // A target in the subtree is swapped for its copy; where no target comes back, the
            // event stays unwired.
            if (const auto target = field_kinds::Counterpart(wire.Target, mCounterpart)) {
                fields.Wire(wire.Event, *target, wire.Handler, wire.Argument);
            }
        }
    }

    // Where an object lies: from its start, as many bytes as its class takes.
    struct Place {
        const void* Start;
        std::size_t Size;

        // Addresses are compared as integers, because `<` on pointers into unrelated objects has
        // no specified result. The end is excluded: from 1000 with 64 bytes, 1040 gives 40 and
        // 1064 gives nothing.
        std::optional<std::size_t> OffsetOf(const void* address) const {
            const auto at = reinterpret_cast<std::uintptr_t>(address);
            const auto start = reinterpret_cast<std::uintptr_t>(Start);
            if (at < start || at >= start + Size) return std::nullopt;
            return at - start;
        }
    };

    // The copy is of the original's class, so its fields lie where the original's lie in it, and one declaration
    // serves both. Should a field lie outside its owner, the copy declares its own.
    template <class Owner>
    void CopyFields(const Fields& original, const Place& from, Owner& copy) const {
        // One field outside, such as one in memory that the object merely points to, sends all of
        // them the other way, since its offset would mean nothing in the copy.
        const bool inside = std::ranges::all_of(
            original.All(), [&](const Field& field) { return from.OffsetOf(field.Address).has_value(); });
        if (!inside) return CopyFieldsApart(original, Declared(copy));
        auto* const to = static_cast<std::byte*>(Start(copy));
        for (const Field& field : original.All()) {
            if (field.Kind->Copy) field.Kind->Copy(to + *from.OffsetOf(field.Address), field.Address, mCounterpart);
        }
    }

    void CopyFieldsApart(const Fields& original, const Fields& copy) const {
        // Fields are paired by position, which needs both declarations to name the same fields in
        // the same order.
        for (std::size_t i = 0; i < copy.All().size(); ++i) {
            const Field& field = copy.All()[i];
            if (field.Kind->Copy) field.Kind->Copy(field.Address, original.All()[i].Address, mCounterpart);
        }
    }

    static void* Start(SceneObject& object) { return &object; }
    static void* Start(Component& component) { return dynamic_cast<void*>(&component); }
    static Fields Declared(SceneObject& object) { return Fields(object); }
    static Fields Declared(Component& component) { return Fields(component, Fields::Handlers::None); }

    std::unordered_map<Tracked*, Tracked*> mCounterparts;
    std::vector<std::pair<Component*, Component*>> mComponents;
    // Holds `this`, so a copied or moved `Cloner` would still look in the old one's table.
    CloneMap mCounterpart = [this](Tracked* original) {
        const auto found = mCounterparts.find(original);
        return found == mCounterparts.end() ? original : found->second;
    };
};

// The copy is attached last, with its fields set, and under the stage's root when `parent` is
// empty.
Ref<SceneObject> SceneObject::Clone(const Ref<SceneObject>& parent) const {
    // Declaring fields takes their addresses; the original's are only read.
    const auto copy = Cloner().Copy(const_cast<SceneObject&>(*this));
    (parent ? *parent : Stage::Root()).Attach(copy);
    return *copy;
}

}  // namespace platform
