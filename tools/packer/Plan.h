// What is to be packed. Each kind of source has a step, which reads its sources and adds jobs to the plan.
// Steps run every time and should be quick; a job runs only when its key has changed, on any thread.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/packing/PackedAsset.h"
#include "tools/packer/Source.h"

namespace packer {

struct Mention {
    std::string Address;
    Place Where;
};

// Makes an asset, which becomes a bundle or a built-in resource.
struct AssetJob {
    platform::PackedKind Kind;
    std::string Address;
    Place Where;
    bool MarkedBuiltIn = false;
    std::vector<Mention> Sprites;     // of an atlas
    std::vector<Mention> References;  // the assets that it needs
    std::string Key;                  // covers everything that the result depends on, the step's version too
    std::function<Bytes()> Make;
};

// Makes any other file of the packaged content.
struct FileJob {
    std::string Output;  // relative to the output folder
    std::string Key;
    std::function<Bytes()> Make;
};

struct Settings {
    Path Sources;
    Path Output;
    Path Cache;  // what is remembered between runs
    Path Icons;  // the icon set's JSON file
    Path SoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    Path BaseCache;  // of a packed content folder that this one may refer to; empty for the game's own content
    int Threads = 1;
};

class Plan {
public:
    explicit Plan(const Settings& settings);

    const Settings& Options() const { return mSettings; }

    // The files with that extension anywhere below `folder`, sorted by path.
    std::vector<SourcePtr> Sources(std::string_view folder, std::string_view extension);
    // Runs `action`; what it throws is noted as an error, so that one run reports every bad source.
    void Try(const std::function<void()>& action);
    // Notes something that is amiss but can be packed.
    void Warn(const Place& where, std::string_view what);
    // Notes an error for each file below `folder` that no step has asked for.
    void RefuseUnread(std::string_view folder);

    std::vector<AssetJob> Assets;
    std::vector<FileJob> Files;
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;

private:
    std::string NameOf(const std::string& relative) const;

    Settings mSettings;
    std::set<std::string> mFiles;
    std::set<std::string> mRead;
};

// A step's file registers it with one constant: `const Step kStep("art", PlanArt);`
struct Step {
    using Function = void (*)(Plan&);
    Step(std::string_view name, Function plan);

    // In the order of their names.
    static void RunAll(Plan& plan);
};

}  // namespace packer
