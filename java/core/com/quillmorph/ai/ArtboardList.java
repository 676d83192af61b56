package com.quillmorph.ai;

/** The artboards of a document. */
public final class ArtboardList {
    // Implemented by the plug-in.
    protected static native int nativeGetSize(int document);
    protected static native int nativeRemove(int document, int from, int to);
    protected static native boolean nativeGet(int document, int index, Artboard artboard);
    protected static native boolean nativeSet(int document, int index, Rectangle bounds, boolean showCenter,
            boolean showCrossHairs, boolean showSafeAreas, double pixelAspectRatio);
    protected static native boolean nativeInsert(int document, int index, Rectangle bounds,
            boolean showCenter, boolean showCrossHairs, boolean showSafeAreas, double pixelAspectRatio);
}
