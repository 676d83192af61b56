package com.quillmorph.ai;

/** The swatches of a document. */
public final class SwatchList {
    // Implemented by the plug-in.
    protected static native int nativeSize(int document);
    protected static native int nativeGet(int document, int index);
    protected static native int nativeGet(int document, String name);
}
