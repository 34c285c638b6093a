// Every address that is packed, with the bundle that holds it and what that bundle needs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/packer/Plan.h"

namespace packer {

// The bundle file that the asset becomes; empty for a built-in resource.
std::string BundleOf(const AssetJob& asset);

class Catalog {
public:
    // Checks the plan's addresses and references, and notes the faults in it.
    explicit Catalog(Plan& plan);

    // Direct and indirect, each after those that it needs itself.
    std::vector<std::string> AllDependencies(const std::string& bundle) const;

    // Leaves the addresses in the cache folder, for a content folder that is packed on top of this one.
    void Save(const Path& cache) const;

private:
    struct Entry {
        std::string Bundle;
        Place Where;
    };

    void LoadBase(const Path& cache);
    void Declare(const AssetJob& asset);
    void DeclareAddress(const Mention& mention, const std::string& bundle);
    void Link(const AssetJob& asset, const Mention& reference, bool builtInMayNeedBundles);
    void CollectDependencies(const std::string& bundle, std::vector<std::string>& found) const;

    std::map<std::string, Entry> mAddresses;  // in lower case
    std::map<std::string, std::string> mAddressOfBundle;
    std::map<std::string, std::set<std::string>> mDirectDependencies;
};

}  // namespace packer
