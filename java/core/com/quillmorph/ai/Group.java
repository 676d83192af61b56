package com.quillmorph.ai;

/** Group art. */
public class Group extends Item {
    Group(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    public native boolean isClipped();
    public native void setClipped(boolean clipped);
}
