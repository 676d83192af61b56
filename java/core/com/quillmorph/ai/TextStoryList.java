package com.quillmorph.ai;

/** The stories of a document. */
public final class TextStoryList {
    // Implemented by the plug-in.
    protected static native int nativeSize(int stories);
    protected static native int nativeGet(int stories, int index, int current);
    protected static native void nativeRelease(int stories);
}
