// The desktop program: reads the command line and hands over to the host run.
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>
#include <vector>

#include "host/HostLoop.h"
#include "host/HostOptions.h"
#include "host/Window.h"

int main(int argc, char** argv) {
    // glibc's fast bins are merged again on every large free, which made tearing down a big
    // tree cost more than in proportion (10,000 map tiles took ten times 2,500); without them
    // the cost is linear.
#ifdef __GLIBC__
    mallopt(M_MXFAST, 0);
#endif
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
