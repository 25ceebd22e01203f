// Prepares the engine the way the Java side would: the files directory, the resource root
// and a GL view of the frame size.
#pragma once

struct HostOptions;

// Creates the files directory when missing (a failure is logged and the run goes on).
void prepareHost(const HostOptions& options);
