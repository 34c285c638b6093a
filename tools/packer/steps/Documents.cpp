// XML documents (templates, scenes, clips, skeletons), plain texts and the local server's web pages. All are packed as
// they stand.
#include "platform/base/Strings.h"
#include "tools/packer/Plan.h"
#include "tools/packer/XmlSource.h"

namespace packer {
namespace {

using namespace platform;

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
    for (const SourcePtr& page : plan.Sources("site", ".html")) {
        plan.Files.push_back({"site/" + page->Address() + ".html", page->Hash, [page] { return ToBytes(page->Text); }});
    }
}

const Step kStep("documents", PlanDocuments);

}  // namespace
}  // namespace packer
