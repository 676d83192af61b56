package com.quillmorph.ui;

/** A button with up to four pictures. */
public class Button extends Item {
    // Implemented by the plug-in.
    protected native void nativeSetImage(int icon);
    protected native void nativeSetRolloverImage(int icon);
    protected native void nativeSetSelectedImage(int icon);
    protected native void nativeSetDisabledImage(int icon);
}
