// The benchmark program's entry: the game's two logs go to the file $GF_BENCH_LOG (nowhere when
// it is unset), so what the program prints is the table alone; or one cold child's run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "BenchSupport.h"
#include "engine/base/Log.h"
#include "host/HeapSetup.h"

int main(int argc, char** argv) {
    prepareDesktopHeap();
    const char* logPath = std::getenv("GF_BENCH_LOG");
    // Appended to: the cold children write to the same file.
    std::FILE* gameLog = std::fopen(logPath && *logPath ? logPath : "/dev/null", "a");
    if (gameLog) eng::setLogStreams(gameLog, gameLog);
    if (gfbench::isColdChild(argc, argv)) gfbench::runColdChildWork(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gameLog) {
        eng::setLogStreams(nullptr, nullptr);
        std::fclose(gameLog);
    }
    return 0;
}
