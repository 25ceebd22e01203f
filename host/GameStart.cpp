// Starts the game as the Java side would: the device services come from the desktop (steady
// clock, the --data-dir files directory, vibrate / open-link / alert as log lines), then the
// renderer's first initialisation runs the launch sequence with the frame size.
#include "host/GameStart.h"

#include "frame/AudioStatic.h"
#include "frame/NativeEntries.h"
#include "frame/PlatformServices.h"
#include "host/HostOptions.h"

void startGame(const HostOptions& options) {
    PlatformServices::install(PlatformServices::desktop(options.dataDir));
    NativeEntries::rendererInit(options.frameWidth, options.frameHeight);
}

void stopGame() { AudioStatic::shutdown(); }
