/*
 * Brings up a signed-in suite with the module idle, registers the benchmarks, runs the whole set
 * once a round and prints the goals from all rounds together. An exception on the way ends the
 * program with a message and a failure status.
 */
#include "benchmarks.h"
#include "goals.h"
#include "measuring.h"
#include "results.h"
#include "suite/files.h"
#include "suite/module.h"
#include "suite/suite.h"
#include "suite/waiting.h"

#include <iostream>

// A round runs every benchmark once, so a slow spell of the machine hits a figure and its baseline
// alike.
constexpr int kRounds = 5;

int main(int argc, char **argv)
try {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;

    // Made before the suite, and so destroyed after it.
    const TemporaryHome home;
    Suite suite({});
    suite.signIn();
    verify(coreLite() && waitUntilIdle(), "the module does not start");

    addUploadBenchmarks(*suite.market());
    addDigestBenchmarks();
    addThumbnailBenchmarks();
    addUnzipBenchmarks();

    // One reporter serves all rounds, since the medians are taken across them.
    Results results;
    for (int round = 0; round < kRounds; ++round) {
        // Zero means that the filter on the command line matched no benchmark.
        if (benchmark::RunSpecifiedBenchmarks(&results) == 0)
            return EXIT_FAILURE;
    }
    std::cout << "Times are the median of " << kRounds
              << " rounds; growth and holds are the worst.\n";
    printGoals(results);
    return EXIT_SUCCESS;
} catch (const std::exception &error) {
    std::cerr << "vantil-bench: " << error.what() << '\n';
    return EXIT_FAILURE;
}
