package com.quillmorph.ai;

/** A named colour of a document's swatches. */
public class Swatch extends DocumentObject {
    public Swatch(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate();
    public native String getName();
    public native void setName(String name);
    public native Color getColor();
    public native void setColor(Color color);
    protected native boolean nativeRemove();
}
