// XML documents (templates, scenes, clips, skeletons), plain texts and the local server's web pages. All are packed as
// they stand, and each Chinese page in traditional Chinese too.
#include <set>

#include "platform/base/Strings.h"
#include "tools/packer/Plan.h"
#include "tools/packer/XmlSource.h"
#include "tools/packer/language/LanguagePack.h"

namespace packer {
namespace {

using namespace platform;

constexpr std::string_view kTraditionalVersion = "traditional 1";

AssetJob AsItStands(PackedKind kind, const SourcePtr& source) {
    return {
        .Kind = kind,
        .Address = source->Address(),
        .Where = source->AtLine(1),
        .MarkedBuiltIn = source->IsMarkedBuiltIn(),
        .Key = source->Hash,
        .Make = [source] { return ToBytes(source->Text); },
    };
}

std::vector<Mention> FindReferences(const XmlSource& xml) {
    std::vector<Mention> references;
    std::set<std::string> seen;
    ForEachElement(xml.Root(), [&](pugi::xml_node element) {
        for (auto attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
            if (attribute.value()[0] != '@') continue;
            for (const std::string& piece : Split(attribute.value(), "|")) {
                // A control of the kit fills in "{name}" only when it is used.
                const std::string value = Trim(piece);
                if (!value.starts_with('@') || Contains(value, "{") || !seen.insert(value).second) continue;
                references.push_back({value.substr(1), xml.PlaceOf(element, attribute)});
            }
        }
    });
    return references;
}

void PlanDocuments(Plan& plan) {
    for (const SourcePtr& source : plan.Sources("templates", ".xml")) {
        plan.Try([&] {
            AssetJob job = AsItStands(PackedKind::Document, source);
            job.References = FindReferences(XmlSource(source));
            plan.Assets.push_back(std::move(job));
        });
    }
    for (const SourcePtr& source : plan.Sources("templates", ".txt")) {
        plan.Assets.push_back(AsItStands(PackedKind::Text, source));
    }
    // A page in simplified Chinese, "NAME_cn", is served in traditional Chinese as "NAME_cnhk" too, in the wording of
    // the game's own texts there, unless that page is written apart.
    const auto pages = plan.Sources("site", ".html");
    std::set<std::string> addresses;
    for (const SourcePtr& page : pages) addresses.insert(page->Address());
    for (const SourcePtr& page : pages) {
        const std::string address = page->Address();
        plan.Files.push_back({"site/" + address + ".html", page->Hash, [page] { return ToBytes(page->Text); }});
        if (!address.ends_with("_cn") || addresses.contains(address + "hk")) continue;
        plan.Files.push_back({"site/" + address + "hk.html", HashOf({kTraditionalVersion, page->Hash}),
                              [page] { return ToBytes(InTraditional(page->Text)); }});
    }
}

const Step kStep("documents", PlanDocuments);

}  // namespace
}  // namespace packer
