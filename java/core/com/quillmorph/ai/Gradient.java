package com.quillmorph.ai;

/** A gradient definition of a document. */
public class Gradient extends DocumentObject {
    public Gradient(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate();
    protected native int nativeGetType();
    protected native void nativeSetType(int type);
    public native boolean isValid();
    protected native boolean nativeRemove();
}
