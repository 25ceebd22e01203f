// The alert dialog's way back into native code.
package com.ZelbarWorks.Glimmerfold;

public class GFNative {
    public static native void alertViewButtonPressed(int buttonIndex, String buttonTitle);
}
