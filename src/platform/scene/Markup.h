// An XML element that remembers where it was written, so that every complaint can name file and line.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/FieldValues.h"

namespace platform {

class MarkupError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

struct SourcePlace {
    std::shared_ptr<const std::string> File;
    int Line = 0;

    // Throws a MarkupError: "file:line: reason".
    [[noreturn]] void Fail(std::string_view reason) const;

    // Runs the action, and gives what it throws this place.
    template <class Action>
    decltype(auto) Blame(Action action) const {
        try {
            return action();
        } catch (const MarkupError&) {
            throw;
        } catch (const std::exception& error) {
            Fail(error.what());
        }
    }
};

struct Markup {
    struct Attribute {
        std::string Name;
        std::string Value;
        SourcePlace Place;
    };

    // Throws a MarkupError unless the text is well-formed.
    static Markup Parse(std::string_view xml, std::string file);

    const Attribute* Find(std::string_view name) const;
    // Replaces the attribute of that name, or adds it.
    void Set(Attribute attribute);
    std::optional<Attribute> Take(std::string_view name);
    // Fails if there is an attribute that is not among the space-separated names.
    void Allow(std::string_view names) const;

    // Fails if the attribute is unreadable, or missing and without a fallback.
    template <class T = std::string>
    T Get(std::string_view name, std::optional<T> fallback = std::nullopt) const {
        const Attribute* attribute = Find(name);
        if (!attribute && !fallback) Place.Fail("<" + Element + "> needs " + std::string(name));
        return attribute ? attribute->Place.Blame([&] { return ReadValueAs<T>(attribute->Value); }) : *fallback;
    }

    std::string Element;
    SourcePlace Place;
    std::vector<Attribute> Attributes;
    std::vector<Markup> Children;
};

}  // namespace platform
