// Plays the road of the first hour for every class and prints how each stage went: `balance [--trace] [seed]`, the
// trace with every fight and the attributes of those who fought it. It fails when a class loses its road.
// `balance --population` prints the server's generated players by ten levels instead.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/base/Numbers.h"
#include "tools/balance/Road.h"

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    std::FILE* trace = nullptr;
    bool population = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--trace") {
            trace = stdout;
        } else if (std::string_view(argv[i]) == "--population") {
            population = true;
        } else if (const auto number = platform::ParseInt(argv[i])) {
            seed = static_cast<std::uint64_t>(*number);
        } else {
            std::fprintf(stderr, "usage: balance [--trace] [seed] | balance --population\n");
            return 2;
        }
    }
    const QZ::Balance::ShippedTables tables;
    if (population) {
        std::fputs(QZ::Balance::DescribePopulation(tables.Population()).c_str(), stdout);
        return 0;
    }
    bool allWon = true;
    for (int work = 1; work <= QZ::Balance::kClasses; ++work) {
        const QZ::Balance::ClassRoad road = QZ::Balance::PlayRoad(tables, work, seed, trace);
        std::fputs(QZ::Balance::Describe(road).c_str(), stdout);
        allWon = allWon && road.Finished;
    }
    return allWon ? 0 : 1;
}
