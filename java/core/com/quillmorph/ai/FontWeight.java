package com.quillmorph.ai;

/** One style of a font family, named by its host font key. */
public final class FontWeight {
    // Implemented by the plug-in.
    protected static native String nativeGetName(int fontKey);
    protected static native int nativeGetFamily(int fontKey);
    protected static native int nativeGetIndex(int fontKey);
    protected static native boolean nativeIsValid(int fontKey);
}
