package com.quillmorph.ai;

/** The font families of the application. */
public final class FontList {
    // Implemented by the plug-in.
    public static native int size();
    protected static native int nativeGet(int index);
}
