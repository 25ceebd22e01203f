// Prepares the machine the way the app's install would: the files directory and the
// resource root. The game makes its own view when the host initialises its renderer.
#pragma once

struct HostOptions;

// Creates the files directory when missing (a failure is logged and the run goes on).
void prepareHost(const HostOptions& options);
