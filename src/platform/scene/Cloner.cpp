// Copies a subtree: first its shape, then, once every part has its counterpart, the fields.
#include <unordered_map>

#include "platform/scene/Fields.h"
#include "platform/scene/Stage.h"

namespace platform {

class Cloner {
public:
    std::shared_ptr<SceneObject> Copy(SceneObject& original) {
        const auto copy = CopyShape(original);
        for (const auto& [from, to] : mComponents) CopyComponent(*from, *to);
        for (const auto& [from, to] : mComponents) to->OnFieldsChanged();
        return copy;
    }

private:
    std::shared_ptr<SceneObject> CopyShape(SceneObject& original) {
        const auto copy = SceneObject::MakeDetached(original.Name());
        mCounterparts[&original] = copy.get();
        copy->SetActive(original.IsActive());
        CopyFields(Fields(original), Fields(*copy));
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
        const Fields fields(copy);
        CopyFields(Fields(original), fields);
        for (const Component::Wire& wire : original.mWires) {
            if (const auto target = field_kinds::Counterpart(wire.Target, mCounterpart)) {
                fields.Wire(wire.Event, *target, wire.Handler, wire.Argument);
            }
        }
    }

    void CopyFields(const Fields& original, const Fields& copy) const {
        for (std::size_t i = 0; i < copy.All().size(); ++i) {
            const Field& field = copy.All()[i];
            if (field.Kind->Copy) field.Kind->Copy(field.Address, original.All()[i].Address, mCounterpart);
        }
    }

    std::unordered_map<Tracked*, Tracked*> mCounterparts;
    std::vector<std::pair<Component*, Component*>> mComponents;
    CloneMap mCounterpart = [this](Tracked* original) {
        const auto found = mCounterparts.find(original);
        return found == mCounterparts.end() ? original : found->second;
    };
};

Ref<SceneObject> SceneObject::Clone(const Ref<SceneObject>& parent) const {
    // Declaring fields takes their addresses; the original's are only read.
    const auto copy = Cloner().Copy(const_cast<SceneObject&>(*this));
    (parent ? *parent : Stage::Root()).Attach(copy);
    return *copy;
}

}  // namespace platform
