package com.quillmorph.ai;

/** A text frame: point, area or path text. */
@SuppressWarnings("overrides") // equality is the host's; no hash can follow it without asking the host
public class TextItem extends Item {
    TextItem(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    protected native int nativeGetOrientation();
    protected native void nativeSetOrientation(int orientation);
    protected native Item nativeCreateOutline();
    public native boolean link(TextItem other);
    protected native boolean nativeUnlink(boolean before, boolean after);
    public native boolean isLinked();
    public native int getStoryIndex();
    public native int getIndex();
    public native TextRange getSelection();
    protected native int nativeGetRange(boolean includeOverflow);
    public native float getSpacing();
    public native void setSpacing(float spacing);
    public native boolean getOpticalAlignment();
    public native void setOpticalAlignment(boolean opticalAlignment);
    @Override
    public native boolean equals(Object other);
}
