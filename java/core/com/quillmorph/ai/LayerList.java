package com.quillmorph.ai;

/** The layers of a document. */
public final class LayerList {
    // Implemented by the plug-in.
    protected static native int nativeSize(int document);
    protected static native Layer nativeGet(int document, int index);
    protected static native Layer nativeGet(int document, String name);
}
