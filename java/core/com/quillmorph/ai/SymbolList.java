package com.quillmorph.ai;

/** The symbols of a document. */
public final class SymbolList {
    // Implemented by the plug-in.
    protected static native int nativeSize(int document);
    protected static native int nativeGet(int document, int index);
    protected static native int nativeGet(int document, String name);
}
