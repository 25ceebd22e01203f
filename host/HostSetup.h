// Prepares the machine the way the app's install would: the files directory and the
// resource root. The game makes its own view when the host initialises its renderer.
#pragma once

#include <string>

struct HostOptions;

// What the run was asked for and cannot do, found before the game starts: a resource root
// without its assets/ folder, a --region kind that does not exist. Empty when all is well.
std::string hostRequestError(const HostOptions& options);

// Creates the files directory when missing (a failure is logged and the run goes on).
void prepareHost(const HostOptions& options);
