/*
 * Builds a map from lower-case address to bundle, and a graph of which bundle needs which. The
 * constructor works in a fixed order: the base content's addresses, then the plan's own, then the
 * references, which can be resolved only once the addresses are known. AllDependencies walks the
 * finished graph, and Save writes the map for a later run to load as its base.
 */
#include "tools/packer/Catalog.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/Strings.h"
#include "platform/packing/Addresses.h"

namespace packer {

using namespace platform;

namespace {

constexpr std::string_view kFileName = "addresses.txt";

bool Holds(const std::vector<std::string>& bundles, const std::string& bundle) {
    return std::ranges::find(bundles, bundle) != bundles.end();
}

}  // namespace

// The empty string stands for "in no bundle" throughout this code, also for an address that
// BundleFileOf has no file for.
std::string BundleOf(const AssetJob& asset) {
    return asset.MarkedBuiltIn ? "" : BundleFileOf(asset.Address).value_or("");
}

Catalog::Catalog(Plan& plan) {
    const Path& base = plan.Options().BaseCache;
    if (!base.empty()) plan.Try([&] { LoadBase(base); });
    for (const AssetJob& asset : plan.Assets) plan.Try([&] { Declare(asset); });

    // A source that failed has declared nothing, and every reference to it would be reported as well.
    if (!plan.Errors.empty()) return;
    for (const AssetJob& asset : plan.Assets) {
        for (const Mention& reference : asset.References) plan.Try([&] { Link(asset, reference, !base.empty()); });
    }
}

void Catalog::LoadBase(const Path& cache) {
    const Path file = cache / kFileName;
    const auto text = ReadTextFile(file);
    if (!text) throw std::runtime_error(fmt::format("{} is missing: pack that content first", file.string()));
    int number = 0;
    for (const std::string& line : Split(*text, "\n", EmptyPieces::Drop)) {
        const std::vector<std::string> fields = Split(line, "\t");
        // The line in the base's list serves as the place of the address, so a clash with the base
        // can point to it.
        mAddresses[fields.front()] = {fields.back(), {file, ++number}};
    }
}

void Catalog::Save(const Path& cache) const {
    std::string text;
    // The addresses of a loaded base are in the map too, so content packed on top of this one sees
    // both.
    for (const auto& [address, entry] : mAddresses) text += address + '\t' + entry.Bundle + '\n';
    if (!WriteTextFile(cache / kFileName, text)) throw std::runtime_error("cannot write to " + cache.string());
}

void Catalog::Declare(const AssetJob& asset) {
    const std::string bundle = BundleOf(asset);
    DeclareAddress({asset.Address, asset.Where}, bundle);
    for (const Mention& sprite : asset.Sprites) DeclareAddress(sprite, bundle);

    if (bundle.empty()) return;
    // Different addresses can lead to one bundle file. Sprites are not entered, as they share the
    // bundle of their asset.
    const auto [other, added] = mAddressOfBundle.emplace(bundle, asset.Address);
    if (!added) throw SourceError(asset.Where, fmt::format("\"{}\" is packed as {} too", other->second, bundle));
}

void Catalog::DeclareAddress(const Mention& mention, const std::string& bundle) {
    const auto [other, added] = mAddresses.emplace(ToLower(mention.Address), Entry{bundle, mention.Where});
    if (added) return;
    const Place& first = other->second.Where;
    throw SourceError(mention.Where, fmt::format("the address \"{}\" is taken by {}:{} (case does not count)",
                                                 mention.Address, first.File, first.Line));
}

void Catalog::Link(const AssetJob& asset, const Mention& reference, bool builtInMayNeedBundles) {
    // Throws every time, so the code below can rely on the target being found.
    const auto fail = [&](std::string_view reason) {
        throw SourceError(reference.Where, fmt::format("\"@{}\" {}", reference.Address, reason));
    };
    const auto target = mAddresses.find(ToLower(reference.Address));
    if (target == mAddresses.end()) fail("does not exist");

    const std::string& needed = target->second.Bundle;
    const std::string bundle = BundleOf(asset);
    if (needed.empty()) return;
    if (bundle.empty()) {
        if (!builtInMayNeedBundles) fail("is in a bundle, which a built-in resource cannot rely on");
        return;
    }
    // Testing before the edge goes in keeps the graph free of cycles, without which
    // CollectDependencies might never end. If a already needs b, a reference from b to a finds b
    // among the dependencies of a and fails.
    if (needed == bundle || Holds(AllDependencies(needed), bundle)) fail("leads back to this file");
    mDirectDependencies[bundle].insert(needed);
}

std::vector<std::string> Catalog::AllDependencies(const std::string& bundle) const {
    std::vector<std::string> found;
    CollectDependencies(bundle, found);
    return found;
}

// Adds a bundle only after what it needs. If a needs b and c, and b needs c, the list for a is c,
// b.
void Catalog::CollectDependencies(const std::string& bundle, std::vector<std::string>& found) const {
    const auto direct = mDirectDependencies.find(bundle);
    if (direct == mDirectDependencies.end()) return;
    for (const std::string& needed : direct->second) {
        if (Holds(found, needed)) continue;
        CollectDependencies(needed, found);
        found.push_back(needed);
    }
}

}  // namespace packer
