package com.quillmorph.ai;

/** The colour stops of a gradient. */
public final class GradientStopList {
    // Implemented by the plug-in.
    protected static native int nativeGetSize(int gradient);
    protected static native int nativeRemove(int gradient, int unused, int from, int to);
    protected static native boolean nativeGet(int gradient, int index, GradientStop stop);
    protected static native boolean nativeSet(int gradient, int unused, int index, double midPoint,
            double rampPoint, float[] color);
    protected static native boolean nativeInsert(int gradient, int unused, int index, double midPoint,
            double rampPoint, float[] color);
}
