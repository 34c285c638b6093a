#include "platform/scene/Kit.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/scene/Template.h"

namespace platform {
namespace {

// Marks an element whose expansion is finished, so that the children handed to a control are not expanded in its scope.
constexpr std::string_view kExpanded = "<expanded>";

void (*gFillShared)(Kit&) = nullptr;

bool Has(const std::vector<std::string>& names, std::string_view name) { return std::ranges::count(names, name) > 0; }

// Puts the parameters in for each "{name}". An attribute that comes out empty is dropped, as is an element whose
// `if` does. An attribute that is just one parameter is blamed on whoever gave that.
bool Substitute(Markup& markup, const Markup& parameters) {
    for (Markup::Attribute& attribute : markup.Attributes) {
        for (const Markup::Attribute& parameter : parameters.Attributes) {
            const std::string placeholder = "{" + parameter.Name + "}";
            if (attribute.Value == placeholder) attribute.Place = parameter.Place;
            attribute.Value = ReplaceAll(attribute.Value, placeholder, parameter.Value);
        }
    }
    const auto condition = markup.Take("if");
    std::erase_if(markup.Attributes, [](const Markup::Attribute& attribute) { return attribute.Value.empty(); });
    std::vector<Markup> children;
    for (Markup& child : markup.Children) {
        if (Substitute(child, parameters)) children.push_back(std::move(child));
    }
    markup.Children = std::move(children);
    return !condition || (!condition->Value.empty() && condition->Value != "false");
}

bool FillSlot(Markup& markup, std::vector<Markup>& content) {
    const auto slot = std::ranges::find(markup.Children, "Content", &Markup::Element);
    if (slot == markup.Children.end()) {
        return std::ranges::any_of(markup.Children, [&](Markup& child) { return FillSlot(child, content); });
    }
    markup.Children.insert(markup.Children.erase(slot), content.begin(), content.end());
    return true;
}

// What is left on `use` goes to the root of `body`: attributes replace its own, but behaviours add up.
void Merge(Markup use, Markup& body) {
    if (!FillSlot(body, use.Children))
        body.Children.insert(body.Children.end(), use.Children.begin(), use.Children.end());
    for (Markup::Attribute& attribute : use.Attributes) {
        const Markup::Attribute* own = body.Find(attribute.Name);
        if (own && attribute.Name == "behaviour") attribute.Value = own->Value + " " + attribute.Value;
        body.Set(std::move(attribute));
    }
    body.Place = use.Place;
}

void RemoveMarks(Markup& markup) {
    markup.Take(kExpanded);
    for (Markup& child : markup.Children) RemoveMarks(child);
}

}  // namespace

Kit& Kit::Shared() {
    static Kit kit;
    if (gFillShared) std::exchange(gFillShared, nullptr)(kit);
    return kit;
}

void Kit::SetSharedSource(void (*fill)(Kit&)) { gFillShared = fill; }

void Kit::Add(const Markup& document) {
    for (Markup entry : document.Children) {
        if (entry.Element == "Color") {
            mColors[entry.Get("name")] = entry.Get<Color>("value");
        } else if (entry.Element == "Style") {
            const std::string key = entry.Get<std::string>("for", "") + "." + entry.Get<std::string>("name", "");
            entry.Element = entry.Get<std::string>("for", "");
            entry.Take("for");
            entry.Take("name");
            ApplyStyles(entry, false);
            mStyles[key] = std::move(entry);
        } else if (entry.Element == "Control" && entry.Children.size() == 1) {
            const std::string name = entry.Get("name");
            entry.Take("name");
            mControls[name] = std::move(entry);
        } else {
            entry.Place.Fail("a kit holds colours, styles, and controls of one root each");
        }
    }
}

std::optional<Color> Kit::FindColor(std::string_view name) const {
    const auto found = mColors.find(name);
    return found == mColors.end() ? std::nullopt : std::optional(found->second);
}

Markup Kit::Expand(Markup markup, const Unfolding& unfolding) const {
    if (markup.Find(kExpanded)) return markup;
    // Inside its own definition, a control's name means the component of that name.
    const bool inOwnDefinition = Has(unfolding, markup.Element);
    ApplyStyles(markup, !inOwnDefinition);
    for (Markup& child : markup.Children) {
        child = Expand(std::move(child), unfolding);
        child.Set({.Name = std::string(kExpanded)});
    }

    if (markup.Element == "Include") {
        markup = Include(std::move(markup), unfolding);
    } else if (const auto control = mControls.find(markup.Element); control != mControls.end() && !inOwnDefinition) {
        markup = Unfold(std::move(markup), control->second, unfolding);
    }
    if (unfolding.empty()) RemoveMarks(markup);
    return markup;
}

Markup Kit::Unfold(Markup use, const Markup& control, Unfolding unfolding) const {
    Markup parameters{.Attributes = control.Attributes};
    for (Markup::Attribute& parameter : parameters.Attributes) {
        if (auto given = use.Take(parameter.Name)) parameter = std::move(*given);
    }
    Markup body = control.Children.front();
    Substitute(body, parameters);
    if (!body.Find("name") && !use.Find("bind")) body.Set({"name", use.Element, use.Place});
    unfolding.push_back(use.Element);
    Merge(std::move(use), body);
    return Expand(std::move(body), unfolding);
}

Markup Kit::Include(Markup use, Unfolding unfolding) const {
    const auto included = use.Get<std::shared_ptr<Template>>("template");
    const std::string address = use.Take("template")->Value;
    if (!included || Has(unfolding, address)) use.Place.Fail(fmt::format("{} cannot be included here", address));
    unfolding.push_back(address);
    Markup body = included->Source();
    if (!body.Find("name") && !use.Find("bind")) body.Set({"name", included->Name, use.Place});
    Merge(std::move(use), body);
    return Expand(std::move(body), unfolding);
}

// Later styles win over earlier ones, and the element's own attributes over all.
void Kit::ApplyStyles(Markup& markup, bool withDefault) const {
    Markup styled;
    const auto apply = [&](const std::string& key) {
        const auto style = mStyles.find(key);
        if (style == mStyles.end()) return false;
        for (const Markup::Attribute& attribute : style->second.Attributes) styled.Set(attribute);
        return true;
    };
    if (withDefault) apply(markup.Element + ".");
    if (const auto names = markup.Take("style")) {
        for (const std::string& name : Split(names->Value, " ", EmptyPieces::Drop)) {
            if (!apply(markup.Element + "." + name) && !apply("." + name)) {
                names->Place.Fail(fmt::format("<{}> has no style {}", markup.Element, name));
            }
        }
    }
    for (Markup::Attribute& attribute : markup.Attributes) styled.Set(std::move(attribute));
    markup.Attributes = std::move(styled.Attributes);
}

}  // namespace platform
