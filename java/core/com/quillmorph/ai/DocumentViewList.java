package com.quillmorph.ai;

/** The views of a document. */
public final class DocumentViewList {
    // Implemented by the plug-in.
    protected static native int nativeSize(int document);
    protected static native int nativeGet(int document, int index);
}
