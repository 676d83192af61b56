package com.quillmorph.ai;

/** The segments of a path, moved in bulk between float arrays and the host. */
public final class SegmentList {
    // Implemented by the plug-in.
    protected static native int nativeGetSize(int path);
    protected static native void nativeGet(int path, int index, int count, float[] array);
    protected static native void nativeSet(int path, int document, int index, float pointX, float pointY,
            float inX, float inY, float outX, float outY, boolean corner);
    protected static native void nativeSet(int path, int document, int index, int count, float[] array);
    protected static native void nativeInsert(int path, int document, int index, float pointX, float pointY,
            float inX, float inY, float outX, float outY, boolean corner);
    protected static native void nativeInsert(int path, int document, int index, int count, float[] array);
    protected static native int nativeRemove(int path, int document, int index, int count);
    protected static native short nativeGetSelectionState(int path, int index);
    protected static native void nativeSetSelectionState(int path, int document, int index, short state);
}
