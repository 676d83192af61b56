package com.quillmorph.ui;

/** A text item that carries a numeric value with units. */
public class TextValueItem extends TextItem {
    // Implemented by the plug-in.
    public native void setText(String text);
    public native String getText();
    protected native int nativeGetJustification();
    protected native void nativeSetJustification(int justification);
    protected native int nativeGetUnits();
    protected native void nativeSetUnits(int units);
    public native boolean getShowUnits();
    public native void setShowUnits(boolean showUnits);
}
