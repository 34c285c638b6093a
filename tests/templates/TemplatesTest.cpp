// Finds unknown elements, fields, handlers, styles and pictures, and unbound fields, in all that is packed.
#include <gmock/gmock.h>

#include "platform/assets/Bundle.h"
#include "platform/device/Storage.h"
#include "platform/packing/Addresses.h"
#include "platform/packing/Zip.h"
#include "platform/scene/Template.h"
#include "tests/support/TestContent.h"

namespace platform {
namespace {

TEST(Templates, AllThatArePackedCanBeBuilt) {
    std::vector<std::string> addresses = Resources::BuiltInAddresses();
    std::vector<std::unique_ptr<Bundle>> bundles;
    const ZipReader archive(PackagedContentFolder() / kBundleArchive);
    for (const std::string& name : archive.Names()) {
        if (!name.ends_with(".uix3d")) continue;
        auto packed = PackedAsset::Decode(archive.Read(name).value());
        ASSERT_TRUE(packed) << name;
        if (packed->Kind == PackedKind::Document) addresses.push_back(packed->Address);
        bundles.push_back(std::make_unique<Bundle>(std::move(*packed)));
    }
    // The rest of the test content needs behaviours that only its own tests have.
    AddTestContent();
    std::ranges::copy(Resources::BuiltInAddresses("gallery"), std::back_inserter(addresses));

    int verified = 0;
    for (const std::string& address : addresses) {
        // These documents are data, which their readers parse themselves.
        if (address.starts_with("qzdata/")) continue;
        const auto asset = Resources::TryFindAny(address);
        EXPECT_TRUE(asset) << address;
        const auto document = std::dynamic_pointer_cast<Template>(asset);
        if (!document || document->Source().Element == "Kit") continue;
        EXPECT_NO_THROW(document->Verify()) << address;
        ++verified;
    }
    EXPECT_GT(verified, 0);
}

}  // namespace
}  // namespace platform
