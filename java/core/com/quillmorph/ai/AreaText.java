package com.quillmorph.ai;

/** Text that fills the inside of a path. */
public class AreaText extends TextItem {
    AreaText(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate(int orientation, int path);
    public native int getRowCount();
    public native void setRowCount(int rowCount);
    public native int getColumnCount();
    public native void setColumnCount(int columnCount);
    public native boolean getRowMajorOrder();
    public native void setRowMajorOrder(boolean rowMajorOrder);
    public native float getRowGutter();
    public native void setRowGutter(float rowGutter);
    public native float getColumnGutter();
    public native void setColumnGutter(float columnGutter);
}
