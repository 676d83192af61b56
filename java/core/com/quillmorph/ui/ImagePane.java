package com.quillmorph.ui;

/** An item that shows one picture. */
public class ImagePane extends Item {
    // Implemented by the plug-in.
    protected native void nativeSetImage(int icon);
}
