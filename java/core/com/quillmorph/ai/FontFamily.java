package com.quillmorph.ai;

/** A font family (a typeface), named by its host key. */
public final class FontFamily {
    // Implemented by the plug-in.
    protected static native String nativeGetName(int typeface);
    protected static native int nativeSize(int typeface);
    protected static native int nativeGet(int typeface, int index);
}
