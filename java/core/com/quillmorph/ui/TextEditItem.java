package com.quillmorph.ui;

/** An editable text item. */
public class TextEditItem extends TextValueItem {
    // Implemented by the plug-in.
    public native int getPrecision();
    public native void setPrecision(int precision);
    public native int getMaxLength();
    public native void setMaxLength(int maxLength);
    public native void setSelection(int start, int end);
    public native int[] getSelection();
    public native void selectAll();
    public native boolean getAllowMath();
    public native void setAllowMath(boolean allowMath);
    public native boolean getAllowUnits();
    public native void setAllowUnits(boolean allowUnits);
}
