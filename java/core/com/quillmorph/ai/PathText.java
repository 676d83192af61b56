package com.quillmorph.ai;

/** Text that runs along a path. */
public class PathText extends TextItem {
    PathText(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate(int orientation, int path);
    public native float[] getPathRange();
    public native void setPathRange(float start, float end);
}
