package com.quillmorph.ui;

/** A menu group of the plug-in in the host's menus. */
public class MenuGroup extends NativeObject {
    // Implemented by the plug-in.
    protected static native int nativeCreate(String name, String nearGroup, int parentItem, int options);
    public native void setOptions(int options);
    public native int getOptions();
}
