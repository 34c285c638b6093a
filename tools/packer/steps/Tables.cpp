// The game tables: tables/<table>.csv and tables/<table>.<topic>.csv become the table's file in tab/.
#include <algorithm>

#include <fmt/format.h>

#include "tables/declarations/Declarations.h"
#include "tables/store/TableFile.h"
#include "tables/store/UixTabVersion.h"
#include "tools/packer/Plan.h"
#include "tools/packer/tables/PuzzleMaps.h"
#include "tools/packer/tables/TableBuilder.h"

namespace packer {
namespace {

using Builders = std::vector<TableBuilder>;

// Cuts at the first dot: "item.csv" and "item.weapons.csv" both give "item".
std::string TableNameOf(const Source& source) {
    const std::string file = source.Relative.filename();
    return file.substr(0, file.find('.'));
}

// Takes the list by value because it reorders it. A table's own file is the one whose stem has no
// topic: "item" equals its table name, "item.weapons" does not.
void ReadSources(std::vector<SourcePtr> sources, Builders& builders, Plan& plan) {
    // The rows of a table's own file come before those of its topics.
    std::ranges::stable_partition(sources, [](const SourcePtr& s) { return s->Relative.stem() == TableNameOf(*s); });
    for (const SourcePtr& source : sources) {
        // Catches faults of a whole file, such as a bad header; AddSource notes bad rows one by
        // one itself.
        plan.Try([&] {
            const std::string name = TableNameOf(*source);
            const auto builder = std::ranges::find(builders, name, [](const auto& b) { return b.Table().TableName(); });
            if (builder == builders.end()) throw SourceError(source->AtLine(1), "there is no table called " + name);
            builder->AddSource(*source, plan);
        });
    }
}

// Run only after every source has been read, since a link may point to a table whose rows come
// later.
void CheckLink(const TableBuilder::Link& link, const Builders& builders) {
    const auto& [className, sysName] = link.Target;
    const auto target = std::ranges::find(builders, className, [](const auto& b) { return b.Table().ClassName(); });
    if (target != builders.end() && target->HasRow(sysName)) return;
    // If no table has that class, the message can only give the class name.
    const std::string& table = target == builders.end() ? className : target->Table().TableName();
    throw SourceError(link.Where, fmt::format("{}: table {} has no row \"{}\"", link.Column, table, sysName));
}

// The name must belong to a table in the list, as there is no answer for any other.
const TableBuilder& BuilderOf(const Builders& builders, std::string_view table) {
    return *std::ranges::find(builders, table, [](const auto& b) { return b.Table().TableName(); });
}

// Made at once and keyed by its bytes, since they also depend on the declarations and the codecs.
FileJob TableFileJob(const TableBuilder& builder) {
    // The bytes are copied into the job, so it writes exactly what was hashed.
    const Bytes bytes = QZ::Game::MakeTableFile(builder.Table(), builder.Rows());
    return {"tab/" + builder.Table().DBFileName(), HashOf({platform::AsText(bytes)}), [bytes] { return bytes; }};
}

// The list in which editing tools look the tables up.
AssetJob TableListJob(const Builders& builders, const Place& where) {
    std::string xml = "<UixTabVersion>\n";
    for (const TableBuilder& builder : builders) {
        const QZ::Game::GameBaseTable& table = builder.Table();
        // Links name a table by its class and source files by its table name; the list carries
        // both, along with the file the table is packed into.
        xml += fmt::format("  <Table TabSysName=\"{}\" ShowName=\"{}\" FileName=\"{}\" DType=\"{}\"/>\n",
                           table.ClassName(), table.TableName(), table.DBFileName(),
                           static_cast<int>(QZ::Game::DBType::SQLite));
    }
    xml += "</UixTabVersion>\n";
    return {
        .Kind = platform::PackedKind::Text,
        .Address = std::string(QZ::Game::UixTabVersion::kAssetName),
        .Where = where,
        .Key = HashOf({xml}),
        .Make = [xml] { return platform::ToBytes(xml); },
    };
}

void PlanTables(Plan& plan) {
    const std::vector<SourcePtr> sources = plan.Sources("tables", ".csv");
    if (sources.empty()) return;

    Builders builders;
    // Every declared table gets a builder, so a table without a source still gives a file in tab/.
    for (auto& table : QZ::Game::MakeAllTables()) builders.emplace_back(std::move(table));
    // Fills all the builders before the loop below, which looks for the targets of links in any of
    // them.
    ReadSources(sources, builders, plan);
    for (const TableBuilder& builder : builders) {
        // Each link is tried by itself, so one that leads nowhere does not hide the next.
        for (const TableBuilder::Link& link : builder.Links()) plan.Try([&] { CheckLink(link, builders); });
        plan.Files.push_back(TableFileJob(builder));
    }
    // Compares two tables, so it too has to wait until both are filled.
    CheckPuzzleMaps(BuilderOf(builders, "pushboxmap"), BuilderOf(builders, "parameter"), plan);
    // The list is packed only when the options name no base cache. It comes from no single file,
    // so it is placed at the first source, which exists because of the early return above.
    const bool isGameContent = plan.Options().BaseCache.empty();
    if (isGameContent) plan.Assets.push_back(TableListJob(builders, sources.front()->AtLine(1)));
}

const Step kStep("tables", PlanTables);

}  // namespace
}  // namespace packer
