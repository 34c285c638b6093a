// Sound effects: recipes of SoX effects, many to a file.
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "tools/packer/Plan.h"
#include "tools/packer/sound/Workbench.h"

namespace packer {
namespace {

using namespace platform;
using Words = std::vector<std::string>;

// Part of every sound's key, so a new value remakes all the effects.
constexpr std::string_view kVersion = "1";

// The effects of one SoX run, with the line to name if that run fails.
struct Chain {
    Words Effects;
    Place Where;
};

struct Recipe {
    std::string Name;
    Place Where;
    std::vector<Chain> Layers;
    Chain Mix;         // applied to the sum of the layers
    std::string Text;  // its own lines, so that editing one recipe remakes one sound
};

// Expects a trimmed line that is not empty, since it looks at the first word at once.
void AddLine(Recipe& recipe, const std::string& line, const Place& where) {
    const Words words = SplitAny(line, " \t", EmptyPieces::Drop);
    if (words.front() == "synth") {
        // The word "synth" stays in the chain because it is itself a SoX effect, while "mix" is
        // dropped below. Several "mix" lines add up to one chain, placed at the last of them.
        recipe.Layers.push_back({words, where});
    } else if (words.front() == "mix") {
        recipe.Mix.Effects.insert(recipe.Mix.Effects.end(), words.begin() + 1, words.end());
        recipe.Mix.Where = where;
    } else {
        throw SourceError(where, "a line starts with \"synth\" or \"mix\"");
    }
    // Without a length, SoX would go on until the disk is full.
    const bool hasLength = words.size() > 1 && ParseFloat(words[1]).value_or(0) > 0;
    // "synth 0.5 sine 440" passes with 0.5; in "synth sine 440" the second word is no number,
    // counts as 0 and is refused.
    if (words.front() == "synth" && !hasLength)
        throw SourceError(where, "\"synth\" is followed by a length in seconds");
    // Holds the trimmed line, so indentation, comments and empty lines leave the key as it was.
    recipe.Text += line + '\n';
}

std::vector<Recipe> ParseRecipes(const Source& source) {
    std::vector<Recipe> recipes;
    int number = 0;
    for (const std::string& untrimmed : Split(source.Text, "\n")) {
        // Skipped lines are counted too, so that places match the file.
        const Place where = source.AtLine(++number);
        const std::string line = Trim(untrimmed);
        if (line.empty() || line.starts_with('#')) continue;
        // "[laser]" starts the recipe "laser". A name that is empty or holds a slash fails this
        // test and is refused by one of the branches below.
        if (line.size() > 2 && line.starts_with('[') && line.ends_with(']') && !Contains(line, "/")) {
            // The mix starts out placed at the header, so the last run has a place even without a
            // "mix" line.
            recipes.push_back({.Name = line.substr(1, line.size() - 2), .Where = where, .Mix = {{}, where}});
        } else if (recipes.empty()) {
            throw SourceError(where, "a recipe starts with its [name]");
        } else {
            AddLine(recipes.back(), line, where);
        }
    }
    return recipes;
}

// SoX wants its options first, then the files, then the effects; the list is a copy because it is
// built up here.
void RunSox(const Workbench& bench, Words files, const Chain& chain) {
    files.insert(files.begin(), {"sox", "-R", "-V1"});  // the same noise each time; only errors
    files.insert(files.end(), chain.Effects.begin(), chain.Effects.end());
    bench.Run(files, chain.Where);
}

Bytes Render(const Recipe& recipe) {
    const Workbench bench;
    Words mix;
    // SoX mixes two or more inputs, so a single layer goes through without "-m".
    if (recipe.Layers.size() > 1) mix.push_back("-m");
    for (const Chain& layer : recipe.Layers) {
        // The list grows with each layer, so its size gives each file a different name.
        mix.push_back(bench.File(std::to_string(mix.size()) + ".sox"));
        // "-n" stands for an empty input, which "synth" fills with one channel at the common rate.
        RunSox(bench, {"-r", std::to_string(kSampleRate), "-c", "1", "-n", mix.back()}, layer);
    }
    mix.push_back(bench.File("effect.ogg"));
    RunSox(bench, mix, recipe.Mix);
    return bench.Read("effect.ogg");
}

void PlanFile(Plan& plan, const Source& source) {
    for (const Recipe& recipe : ParseRecipes(source)) {
        // Without a layer the last run would have no input file.
        if (recipe.Layers.empty()) throw SourceError(recipe.Where, "a recipe needs a \"synth\" line");
        plan.Assets.push_back({
            .Kind = PackedKind::Sound,
            .Address = SoundAddress(recipe.Name),
            .Where = recipe.Where,
            .MarkedBuiltIn = source.IsMarkedBuiltIn(),
            .Key = HashOf({kVersion, recipe.Text}),
            .Make = [recipe] { return Render(recipe); },
        });
    }
}

void PlanSoundEffects(Plan& plan) {
    for (const SourcePtr& source : plan.Sources("sound", ".sox")) plan.Try([&] { PlanFile(plan, *source); });
}

const Step kStep("sound effects", PlanSoundEffects);

}  // namespace
}  // namespace packer
