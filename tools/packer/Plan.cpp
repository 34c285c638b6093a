/*
 * Collects what the registered steps want packed. A Plan lists the files of the source folder
 * once, when it is made; the steps then ask for them by folder and extension, which also marks
 * them as read, and whatever stays unmarked can be refused at the end. Exceptions inside a step
 * become text in Errors, so the other steps still run.
 */
#include "tools/packer/Plan.h"

#include <map>

namespace packer {
namespace {

// Made at first use, since the Step constants of other files may register before this file's own
// statics exist.
std::map<std::string_view, Step::Function>& Steps() {
    static std::map<std::string_view, Step::Function> steps;
    return steps;
}

bool IsBelow(const std::string& file, std::string_view folder) { return file.starts_with(std::string(folder) + "/"); }

}  // namespace

Plan::Plan(const Settings& settings) : mSettings(settings) {
    // Counts the closing slash, so "content/art/a.svg" loses 8 characters and becomes "art/a.svg".
    const std::size_t rootLength = (settings.Sources / "").string().size();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(settings.Sources)) {
        const std::string& file = entry.path().native();
        const bool isEditorLitter = file[file.rfind('/') + 1] == '.' || file.ends_with('~');
        if (entry.is_regular_file() && !isEditorLitter) mFiles.insert(file.substr(rootLength));
    }
}

// Never absolute, so the packed bytes do not depend on where the project lies.
std::string Plan::NameOf(const std::string& relative) const {
    // With the root "/work/content" this gives "content/art/a.svg", while a relative root is kept
    // whole.
    const Path root = (mSettings.Sources / "").parent_path();
    return (root.is_absolute() ? root.filename() : root) / relative;
}

std::vector<SourcePtr> Plan::Sources(std::string_view folder, std::string_view extension) {
    std::vector<SourcePtr> sources;
    for (const std::string& file : mFiles) {
        if (!file.ends_with(extension) || !IsBelow(file, folder)) continue;
        // Marked before reading, so a file that cannot be read is not refused a second time by
        // RefuseUnread.
        mRead.insert(file);
        Try([&] {
            const std::string name = NameOf(file);
            const auto text = platform::ReadTextFile(mSettings.Sources / file);
            if (!text) throw SourceError({name}, "cannot be read");
            sources.push_back(std::make_shared<Source>(file, name, *text, HashOf({name, *text})));
        });
    }
    return sources;
}

void Plan::Try(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Errors.emplace_back(error.what());
    }
}

void Plan::Warn(const Place& where, std::string_view what) { Warnings.emplace_back(SourceError(where, what).what()); }

void Plan::RefuseUnread(std::string_view folder) {
    for (const std::string& file : mFiles) {
        if (!IsBelow(file, folder) || mRead.contains(file)) continue;
        Errors.emplace_back(SourceError({NameOf(file)}, "files of this kind are not packed from this folder").what());
    }
}

Step::Step(std::string_view name, Function plan) { Steps()[name] = plan; }

void Step::RunAll(Plan& plan) {
    for (const auto& [name, step] : Steps()) plan.Try([&] { step(plan); });
}

}  // namespace packer
