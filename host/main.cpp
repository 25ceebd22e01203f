// The desktop program: reads the command line and hands over to the host run.
#include <cstdio>
#include <string>
#include <vector>

#include "host/HeapSetup.h"
#include "host/HostLoop.h"
#include "host/HostOptions.h"
#include "host/Window.h"

int main(int argc, char** argv) {
    prepareDesktopHeap();
    const std::vector<std::string> args(argv + 1, argv + argc);
    HostOptions options;
    std::string error;
    if (!parseHostOptions(args, currentHostEnvironment(), options, error)) {
        std::fprintf(stderr, "glimmerfold: %s\n%s", error.c_str(), hostUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(hostUsage().c_str(), stdout);
        return 0;
    }
    return runHost(options, startFrontEnd);
}
