package com.quillmorph.ai;

/** A pattern definition of a document. */
public class Pattern extends DocumentObject {
    public Pattern(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate();
    public native Item getDefinition();
    public native void setDefinition(Item definition);
    public native boolean isValid();
}
