package com.quillmorph.ai;

/** One curve of a path: two neighbouring segments. */
public final class Curve {
    // Implemented by the plug-in.
    protected static native double nativeGetLength(double x1, double y1, double handle1X, double handle1Y,
            double handle2X, double handle2Y, double x2, double y2);
    protected static native void nativeAdjustThroughPoint(float[] values, float x, float y, float parameter);
}
