// The language packs: the texts of language/, of the templates and of the tables become three archives in lan/.
#include "tools/packer/Plan.h"
#include "tools/packer/language/LanguagePack.h"

namespace packer {
namespace {

constexpr std::string_view kVersion = "2";

constexpr std::pair<const char*, Wording> kPacks[] = {
    {"lan/lan_cn.zip", Wording::Simplified},
    {"lan/lan_tw.zip", Wording::Traditional},
    {"lan/lan_en.zip", Wording::English},
};

void PlanLanguages(Plan& plan) {
    if (plan.Sources("language/en", ".csv").empty()) return;
    const auto phrases = std::make_shared<const Phrases>(ReadPhrases(plan));
    const std::string key = HashOf({kVersion, phrases->Digest});
    for (const auto& [output, wording] : kPacks) {
        plan.Files.push_back({output, key, [phrases, wording] { return MakeLanguagePack(*phrases, wording); }});
    }
}

const Step kStep("languages", PlanLanguages);

}  // namespace
}  // namespace packer
