package com.quillmorph.ai;

import java.io.File;

/** Raster art. data holds the token of the plug-in's record of the raster, or 0. */
public class Raster extends Item {
    public int data;

    Raster(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    public native com.quillmorph.ui.Size getSize();
    protected native int nativeGetType();
    public native Matrix getMatrix();
    public native void setMatrix(Matrix matrix);
    public native Color getPixel(int x, int y);
    public native void setPixel(int x, int y, Color color);
    protected native void nativeGetPixels(byte[] pixels, int channels, int x, int y, int width, int height);
    protected native void nativeSetPixels(byte[] pixels, int channels, int x, int y, int width, int height);
    protected native int nativeConvert(int type, int width, int height);
    protected static native int nativeCreate(File file);
    @Override
    @SuppressWarnings("deprecation")
    protected native void finalize();
}
