package com.quillmorph.ai;

import java.io.File;

/** Placed art: the contents of a linked or embedded file. */
public class PlacedFile extends Item {
    PlacedFile(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate(File file);
    public native Matrix getMatrix();
    public native void setMatrix(Matrix matrix);
    public native Item embed(boolean flag);
    public native com.quillmorph.ui.Size getSize();
    public native File getFile();
    public native boolean isEps();
}
