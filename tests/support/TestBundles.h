// Writes templates into a storage folder as the only bundles of the group "prefibs".
#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/packing/Addresses.h"
#include "platform/packing/BundleManifest.h"
#include "platform/packing/PackedAsset.h"

struct TestBundle {
    std::string Name;
    std::string Xml = "<Object/>";
    // All that it needs, by name.
    std::vector<std::string> Needs = {};
};

// A failed ASSERT_TRUE returns from this function alone, so the calling test runs on unless it
// checks for a fatal failure.
inline void WriteTestBundles(const platform::Path& storage, const std::vector<TestBundle>& bundles) {
    using namespace platform;
    // Names both the written files and the manifest's entries, so a need given by plain name
    // matches the file of that bundle.
    const auto fileOf = [](const std::string& name) { return BundleFileOf("prefibs/" + name).value(); };
    BundleManifest manifest;
    for (const auto& [name, xml, needs] : bundles) {
        const PackedAsset packed{.Kind = PackedKind::Document, .Address = "prefibs/" + name, .Content = ToBytes(xml)};
        ASSERT_TRUE(WriteFile(storage / "ab/prefibs" / fileOf(name), packed.Encode()));
        std::vector<std::string> files;
        std::ranges::transform(needs, std::back_inserter(files), fileOf);
        manifest.Add(fileOf(name), files);
    }
    // Comes after the loop, when the manifest has an entry for each bundle.
    ASSERT_TRUE(WriteFile(storage / "ab/prefibs/prefibs", manifest.Encode()));
}
