/*
 * Turns a template's markup into live scene objects. Expanded prepares the markup once, and a
 * TemplateBuilder then makes the whole instance outside the tree: Build creates objects,
 * components and plain values recursively, and after that the constructor connects references and
 * events, checks that required ones are bound and tells the components that their fields are set.
 * Only then do AttachTo or AttachAsScene announce the components and put the objects into the
 * scene, so a failure while building leaves the scene as it was. The nodes point into the expanded
 * markup, which must outlive the builder.
 */
#include "platform/scene/Template.h"

#include <deque>

#include "platform/scene/Fields.h"
#include "platform/scene/Kit.h"
#include "platform/scene/Stage.h"

namespace platform {
namespace {

// Equal Min and Max on an axis anchor it to a point, different ones stretch it; y runs from 0 at
// the bottom to 1 at the top.
struct AnchorPreset {
    std::string_view Name;
    Vec2 Min;
    Vec2 Max;
};

// The pivot follows: it is the middle of the anchors.
const AnchorPreset kAnchorPresets[] = {
    {"top-left", {0, 1}, {0, 1}},     {"top", {0.5, 1}, {0.5, 1}},        {"top-right", {1, 1}, {1, 1}},
    {"left", {0, 0.5}, {0, 0.5}},     {"center", {0.5, 0.5}, {0.5, 0.5}}, {"right", {1, 0.5}, {1, 0.5}},
    {"bottom-left", {0, 0}, {0, 0}},  {"bottom", {0.5, 0}, {0.5, 0}},     {"bottom-right", {1, 0}, {1, 0}},
    {"stretch-top", {0, 1}, {1, 1}},  {"stretch-x", {0, 0.5}, {1, 0.5}},  {"stretch-bottom", {0, 0}, {1, 0}},
    {"stretch-left", {0, 0}, {0, 1}}, {"stretch-y", {0.5, 0}, {0.5, 1}},  {"stretch-right", {1, 0}, {1, 1}},
    {"stretch", {0, 0}, {1, 1}},
};

void ApplyAnchor(SceneObject& object, std::string_view name) {
    const auto* preset = std::ranges::find(kAnchorPresets, name, &AnchorPreset::Name);
    if (preset == std::end(kAnchorPresets)) ThrowBadValue(name, "an anchor");
    object.SetAnchors(preset->Min, preset->Max);
    // "stretch-top" spans (0, 1) to (1, 1), which puts the pivot at (0.5, 1).
    object.SetPivot((preset->Min + preset->Max) * 0.5f);
}

// A stretched axis keeps the margins on both sides, whatever size was given. Along any other, the object moves
// inward from the side it is anchored to.
void ApplyMargin(SceneObject& object, Edges margin) {
    // Works on the anchored position and the size delta, which do not depend on the parent's size;
    // the object has no parent yet when this runs.
    const Vec2 low(margin.Left, margin.Bottom);
    const Vec2 high(margin.Right, margin.Top);
    Vec2 position = object.AnchoredPosition();
    Vec2 size = object.SizeDelta();
    for (int axis = 0; axis < 2; ++axis) {
        const float anchor = object.AnchorMin()[axis];
        if (anchor != object.AnchorMax()[axis]) {
            // With 10 on the left, 30 on the right and a pivot of 0.5, the delta is -40 and the
            // position moves by 10 - 20 = -10. On a parent 200 wide that gives a width of 160,
            // with the edges 10 and 30 inside.
            size[axis] = -low[axis] - high[axis];
            position[axis] += low[axis] + size[axis] * object.Pivot()[axis];
        } else if (anchor == 0 || anchor == 1) {
            // An anchor of 1 with a margin of 8 moves the object by -8. Point anchors between the
            // sides, such as 0.5, ignore the margin.
            position[axis] += anchor == 0 ? low[axis] : -high[axis];
        }
    }
    object.SetAnchoredPosition(position);
    object.SetSizeDelta(size);
}

std::vector<std::string> Words(const Markup& markup, std::string_view attribute) {
    const Markup::Attribute* found = markup.Find(attribute);
    // A missing attribute and a blank one both give an empty list.
    return found ? Split(found->Value, " ", EmptyPieces::Drop) : std::vector<std::string>{};
}

void GatherAddresses(const Markup& markup, std::vector<std::string>& addresses) {
    // A list, "@a | @b", names each of its pieces.
    for (const Markup::Attribute& attribute : markup.Attributes) {
        // The whole value must begin with the sign: "x | @b" yields nothing, while "@a | b" yields
        // just "a".
        if (!attribute.Value.starts_with('@')) continue;
        for (const std::string& piece : Split(attribute.Value, "|", EmptyPieces::Drop)) {
            std::string address = Trim(piece);
            if (address.starts_with('@')) addresses.push_back(address.substr(1));
        }
    }
    for (const Markup& child : markup.Children) GatherAddresses(child, addresses);
}

}  // namespace

// Makes one instance: first every object with its components and values, then the references and events.
class TemplateBuilder {
public:
    explicit TemplateBuilder(const Markup& markup) : mRoot(Build(markup, nullptr)) {
        // Waits until every object exists, since a path may lead to one built later. The check for
        // unbound fields needs a pass of its own, because a child's "bind" fills a field of an
        // object above it.
        for (const Node& node : mNodes) Connect(node);
        for (const Node& node : mNodes) RequireBound(node);
        for (const Node& node : mNodes) {
            for (const Part& part : node.Parts) part.Owner->OnFieldsChanged();
        }
    }

    Ref<SceneObject> AttachTo(SceneObject& parent) {
        // Comes before attaching, so listeners get the components while they are still outside the
        // tree and inactive.
        Announce();
        parent.Attach(mRoot);
        return *mRoot;
    }

    void AttachAsScene() {
        Announce();
        // A copy, because Detach takes the objects out of mChildren during the walk. The
        // template's own root object does not enter the scene.
        std::vector<std::shared_ptr<SceneObject>> roots(mRoot->mChildren);
        // All are in the tree before any wakes, so that one may look for another.
        for (const auto& root : roots) {
            // The flag is changed directly, without SetActive, so attaching wakes nothing; the
            // value from the markup is put back for UpdateActivity to act on in the last loop.
            const bool active = std::exchange(root->mActive, false);
            Stage::Root().Attach(root->Detach());
            root->mActive = active;
        }
        for (const auto& root : roots) root->UpdateActivity();
    }

private:
    struct Part {
        std::string Name;
        // Owned by the node's object, which mRoot keeps alive.
        Component* Owner;
        Fields Declared;
    };

    struct Target {
        // Null for a field of the object itself. WireEvent dereferences it, so an event has to
        // belong to a component.
        const Part* Holder = nullptr;
        const Field* Member = nullptr;
    };

    struct Node {
        const Markup& Source;
        const Node* Parent;
        SceneObject& Object;
        std::vector<Part> Parts;
        // The attributes that name a reference or an event, found as the values are set, for once the tree is built.
        std::vector<std::pair<const Markup::Attribute*, Target>> Wired;
    };

    std::shared_ptr<SceneObject> Build(const Markup& markup, const Node* parent) {
        const auto binds = Words(markup, "bind");
        // An object without a "name" takes the first word of "bind", or else its element's name:
        // bind="title header" gives "title".
        const auto object =
            SceneObject::MakeDetached(markup.Get<std::string>("name", binds.empty() ? markup.Element : binds[0]));
        // Added before the children are built, so mNodes lists parents before their descendants.
        Node& node = mNodes.emplace_back(markup, parent, *object);

        auto types = Words(markup, "behaviour");
        // The element's own component comes first, then the behaviours as written. That order
        // decides which component gets an attribute that several could take.
        if (markup.Element != "Object" && markup.Element != "Scene") types.insert(types.begin(), markup.Element);
        for (const std::string& name : types) {
            const ComponentType* type = FindComponentType(name);
            // Fail must not return, as type is dereferenced below.
            if (!type) markup.Place.Fail("there is no element or behaviour " + name);
            Component& component = object->Add(*type);
            node.Parts.push_back({name, &component, Fields(component, Fields::Handlers::None)});
        }
        // The parts must be complete by now: Wired will hold pointers into them, which further
        // growth would break.
        SetValues(node);
        for (const Markup& child : markup.Children) object->Attach(Build(child, &node));
        return object;
    }

    // An attribute names a field of the object itself, or else of its first component that has it.
    static void SetValues(Node& node) {
        const Markup& markup = node.Source;
        SceneObject& object = node.Object;
        object.SetActive(markup.Get<bool>("active", true));
        const Markup::Attribute* anchor = markup.Find("anchor");
        // Goes ahead of the attributes, so that an explicit pivot or anchorMin overrides the
        // preset.
        markup.Place.Blame([&] { ApplyAnchor(object, anchor ? std::string_view(anchor->Value) : "center"); });

        // Lives only as long as this call, while Wired keeps pointers to fields. The object's own
        // fields must therefore stay plain values, with neither Link nor Connect.
        const Fields own(object);
        for (const Markup::Attribute& attribute : markup.Attributes) {
            if (IsStructural(attribute.Name)) continue;
            // The object's own fields win, so "width" sets the object even if a component has a
            // width too; "Class.width" reaches the component's.
            Target target{nullptr, own.Find(attribute.Name)};
            if (!target.Member) target = FindField(node, attribute.Name);
            const Field* field = target.Member;
            if (!field) attribute.Place.Fail(fmt::format("<{}> has no field {}", markup.Element, attribute.Name));
            if (field->Kind->Parse) attribute.Place.Blame([&] { field->Read(attribute.Value); });
            if (field->Kind->Link || field->Kind->Connect) node.Wired.emplace_back(&attribute, target);
        }
        object.OnFieldsChanged();
        // Comes last because it reads the final anchors and pivot and adds to the position that
        // was given.
        ApplyMargin(object, markup.Get<Edges>("margin", Edges{}));
    }

    static bool IsStructural(std::string_view name) {
        // These are read by name elsewhere in the builder. A new one must be listed here, or
        // SetValues looks for a field of that name and fails.
        static constexpr std::string_view kNames[] = {"name", "bind", "behaviour", "active", "anchor", "margin"};
        return std::ranges::count(kNames, name) > 0;
    }

    // "field" is that of the first component that has it, "Class.field" that of the one named.
    static Target FindField(const Node& node, std::string_view name) {
        const std::size_t dot = name.find('.');
        for (const Part& part : node.Parts) {
            if (dot != std::string_view::npos && part.Name != name.substr(0, dot)) continue;
            // Without a dot, npos + 1 wraps to 0 and the whole name is looked up. "Label.text"
            // looks for "text" in the part named "Label".
            if (const Field* field = part.Declared.Find(name.substr(dot + 1))) return {&part, field};
        }
        return {};
    }

    static void Connect(const Node& node) {
        for (const std::string& name : Words(node.Source, "bind")) BindUpward(node, name);
        for (const auto& [attribute, target] : node.Wired) {
            if (target.Member->Kind->Link) LinkPaths(node, *target.Member, *attribute);
            if (target.Member->Kind->Connect) WireEvent(node, *target.Holder, *target.Member, *attribute);
        }
    }

    static void BindUpward(const Node& node, const std::string& name) {
        const SourcePlace& place = node.Source.Find("bind")->Place;
        // Starts at the parent, so an object cannot bind to its own components. The nearest match
        // wins, and an object whose field of that name is no reference is passed over.
        for (const Node* above = node.Parent; above; above = above->Parent) {
            const Field* field = FindField(*above, name).Member;
            if (field && field->Kind->Link) return Link(*field, node.Object, place);
        }
        place.Fail("nothing above has a field " + name);
    }

    static void LinkPaths(const Node& node, const Field& field, const Markup::Attribute& attribute) {
        for (const std::string& path : ReadValueAs<std::vector<std::string>>(attribute.Value)) {
            // The instance is not attached yet, so a path can only reach objects of the same
            // template.
            const auto target = node.Object.Find(path);
            if (!target) attribute.Place.Fail("there is no object at " + path);
            Link(field, *target, attribute.Place);
        }
    }

    static void Link(const Field& field, SceneObject& target, const SourcePlace& place) {
        if (!field.Kind->Link(field.Address, target)) {
            place.Fail(fmt::format("{} lacks the component that the field {} needs", target.Name(), field.Name));
        }
    }

    // "Handler" or "Handler(argument)", found on this object or the nearest one above that has it.
    static void WireEvent(const Node& node, const Part& holder, const Field& event,
                          const Markup::Attribute& attribute) {
        // "Open(3)" gives the handler "Open" and the argument "3"; plain "Open" has no argument.
        const auto call = SplitAny(attribute.Value, "()");
        const auto argument = call.size() > 1 ? std::optional(call[1]) : std::nullopt;
        for (const Node* scope = &node; scope; scope = scope->Parent) {
            for (const Part& part : scope->Parts) {
                if (part.Declared.HasHandler(call[0]))
                    return holder.Declared.Wire(event.Name, *part.Owner, call[0], argument);
            }
        }
        attribute.Place.Fail("nothing here or above has a handler " + call[0]);
    }

    static void RequireBound(const Node& node) {
        for (const Part& part : node.Parts) {
            for (const Field& field : part.Declared.All()) {
                // Kinds without IsLinked hold no reference and are skipped, as are optional
                // fields.
                if (field.Kind->IsLinked && !field.Optional && !field.Kind->IsLinked(field.Address)) {
                    node.Source.Place.Fail(fmt::format("the field {} of {} is not bound", field.Name, part.Name));
                }
            }
        }
    }

    void Announce() const {
        for (const Node& node : mNodes) {
            for (const Part& part : node.Parts) Template::OnBuilt()(*part.Owner);
        }
    }

    // Must be declared before mRoot, whose initializer already fills it. A deque keeps its
    // elements in place as it grows, which the Parent pointers and the references held during the
    // recursion in Build need.
    std::deque<Node> mNodes;
    std::shared_ptr<SceneObject> mRoot;
};

Ref<SceneObject> Template::Instantiate(const Ref<SceneObject>& parent) const {
    return TemplateBuilder(Expanded()).AttachTo(parent ? *parent : Stage::Root());
}

void Template::InstantiateAsScene() const { TemplateBuilder(Expanded()).AttachAsScene(); }

// Builds an instance and drops it, so mistakes show up without anything being announced or
// attached. The braces matter: with parentheses the statement would declare a function named
// Expanded and build nothing.
void Template::Verify() const { TemplateBuilder{Expanded()}; }

std::vector<std::string> Template::AssetAddresses() const {
    std::vector<std::string> addresses;
    // Searches the expanded markup, so addresses brought in by the expansion count too. Repeated
    // ones stay in the list.
    GatherAddresses(Expanded(), addresses);
    return addresses;
}

Signal<Component&>& Template::OnBuilt() {
    static Signal<Component&> signal;
    return signal;
}

const Markup& Template::Expanded() const {
    if (!mExpanded) {
        Markup source = mSource;
        // A name in the source wins over the template's own.
        if (!source.Find("name") && !Name.empty()) source.Set({"name", Name, source.Place});
        // Kept after the first call; mSource stays as it was, since a copy was expanded.
        mExpanded = Kit::Shared().Expand(std::move(source));
    }
    return *mExpanded;
}

}  // namespace platform
