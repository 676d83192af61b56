package com.quillmorph.ui;

/** An item holding a floating-point value within a range. */
public class ValueItem extends Item {
    // Implemented by the plug-in.
    public native float getValue();
    public native void setValue(float value);
    public native float[] getRange();
    public native void setRange(float minimum, float maximum);
    public native float[] getIncrements();
    public native void setIncrements(float small, float large);
}
