// The host's own sources, compiled into this test program (the host is an executable, so its
// parts have no library to link). The window and screenshot files stay out: they need SDL.
#include "host/GameStart.cpp"
#include "host/HostLoop.cpp"
#include "host/HostOptions.cpp"
#include "host/HostSetup.cpp"
#include "host/InputScript.cpp"
#include "host/Keyboard.cpp"
#include "host/TreePrint.cpp"
