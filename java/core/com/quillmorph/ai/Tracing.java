package com.quillmorph.ai;

import com.quillmorph.QuillmorphEngine;

/**
 * A live tracing of raster art. Item.calls records "markDirty <art>" for each option change, and
 * markDirty throws when QuillmorphEngine.failingCallback names "Tracing.markDirty".
 */
public class Tracing extends Item {
    Tracing(int handle, Document document) {
        super(handle, document);
    }

    public void markDirty() {
        calls.add("markDirty " + handle);
        QuillmorphEngine.failIfAsked("Tracing.markDirty");
    }

    // Implemented by the plug-in.
    public native boolean getResample();
    public native void setResample(boolean resample);
    public native float getResampleResolution();
    public native void setResampleResolution(float resampleResolution);
    protected native int nativeGetMode();
    protected native void nativeSetMode(int mode);
    public native float getBlur();
    public native void setBlur(float blur);
    public native int getThreshold();
    public native void setThreshold(int threshold);
    public native int getMaxColors();
    public native void setMaxColors(int maxColors);
    public native boolean getFills();
    public native void setFills(boolean fills);
    public native boolean getStrokes();
    public native void setStrokes(boolean strokes);
    public native float getMaxStrokeWeight();
    public native void setMaxStrokeWeight(float maxStrokeWeight);
    public native float getMinStrokeLength();
    public native void setMinStrokeLength(float minStrokeLength);
    public native float getPathTightness();
    public native void setPathTightness(float pathTightness);
    public native float getCornerAngle();
    public native void setCornerAngle(float cornerAngle);
    public native int getMinArea();
    public native void setMinArea(int minArea);
    protected native int nativeGetVectorDisplay();
    protected native void nativeSetVectorDisplay(int vectorDisplay);
    protected native int nativeGetRasterDisplay();
    protected native void nativeSetRasterDisplay(int rasterDisplay);
    public native boolean getLivePaint();
    public native void setLivePaint(boolean livePaint);
    protected static native int nativeCreate(int document, int raster);
    public native void update();
}
