package com.quillmorph.ui;

/** An item that is either on or off. */
public class ToggleItem extends Item {
    // Implemented by the plug-in.
    public native boolean isChecked();
    public native void setChecked(boolean checked);
}
