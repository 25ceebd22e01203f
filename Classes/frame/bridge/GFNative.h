// The platform-neutral face of the two device services the game asks for: vibration and a
// native alert. On this platform both go to GFAndroidNative.
#pragma once

class GFNative {
public:
    static void vibrate(int milliseconds);
    static void displayAlert(const char* title, const char* message, const char* firstButton, const char* secondButton);
    // The alert dialog's answer; the game does not use it.
    static void alertViewButtonPressed(int buttonIndex, const char* buttonTitle);
};
