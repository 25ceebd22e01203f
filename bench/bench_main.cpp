// The benchmark program's entry: the game's two logs go to the file $GF_BENCH_LOG (nowhere when
// it is unset), so what the program prints is the table alone; or one cold child's run.
#include <benchmark/benchmark.h>

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdlib>

#include "BenchSupport.h"
#include "engine/base/Log.h"

int main(int argc, char** argv) {
    // glibc's fast bins are merged again on every large free, which made tearing down a big
    // tree cost more than in proportion (10,000 map tiles took ten times 2,500); without them
    // the cost is linear.
#ifdef __GLIBC__
    mallopt(M_MXFAST, 0);
#endif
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
