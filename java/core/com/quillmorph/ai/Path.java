package com.quillmorph.ai;

/** Path art. */
public class Path extends Item {
    Path(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    public native boolean isClosed();
    protected native void nativeSetClosed(boolean closed);
    public native boolean isGuide();
    public native void setGuide(boolean guide);
    public native double getLength();
    public native float getArea();
    protected native int nativePointsToCurves(float tolerance, float threshold, int cornerRadius,
            float scale);
    protected native int nativeCurvesToPoints(float maxPointDistance, float flatness);
    protected native void nativeReduceSegments(float flatness);
    protected native void nativeReverse();
    public native boolean hasTabletData();
    protected native float[][] nativeGetTabletData(int channel);
    protected native void nativeSetTabletData(int channel, float[][] data);
    protected native boolean nativeSplitTabletData(double position, Path other);
    protected native boolean nativeSwapTabletData(double position);
}
