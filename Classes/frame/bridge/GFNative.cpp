// Forwards the device services to the Android implementation.
#include "frame/bridge/GFNative.h"

#include "frame/bridge/GFAndroidNative.h"

// Calls are passed on unchecked, the int widening to long and null texts being handled by the
// receiver; the button answer is dropped.
void GFNative::vibrate(int milliseconds) { GFAndroidNative::vibrate(milliseconds); }

void GFNative::displayAlert(const char* title, const char* message, const char* firstButton, const char* secondButton) {
    GFAndroidNative::alert(title, message, firstButton, secondButton);
}

void GFNative::alertViewButtonPressed(int, const char*) {}
