package com.quillmorph.ai;

/** The open documents. */
public final class DocumentList {
    // Implemented by the plug-in.
    public static native int size();
    protected static native int nativeGet(int index);
}
