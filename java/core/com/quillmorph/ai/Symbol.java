package com.quillmorph.ai;

/** A symbol definition of a document; its handle is a host pattern. */
public class Symbol extends DocumentObject {
    public Symbol(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate(int definition, boolean listed);
    public native String getName();
    public native void setName(String name);
    public native Item getDefinition();
    public native void setDefinition(Item definition);
    public native boolean isValid();
    protected native boolean nativeRemove();
    public native boolean isListed();
    public native void setListed(boolean listed);
    public native boolean isSelected();
    public native void activate();
    public native void setIndex(int index);
}
