package com.quillmorph.ai;

/** Text that starts at an anchor point. */
public class PointText extends TextItem {
    PointText(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate(int orientation, float anchorX, float anchorY);
    public native Point getPoint();
}
