package com.quillmorph.ai;

import java.awt.color.ICC_Profile;

/**
 * An artwork colour. getComponents gives the colour values followed by the alpha (-1 for none);
 * NONE, the colour of unpainted art, has no components.
 */
public class Color {
    public static final Color NONE = new Color();

    // The alpha of a colour that has none.
    static final float NO_ALPHA = -1f;

    protected Color() {
    }

    public float[] getComponents() {
        return new float[0];
    }

    // Implemented by the plug-in.
    protected native Color nativeConvert(int type);
    protected static native ICC_Profile nativeGetProfile(int kind);
    protected static native void nativeSetGradient(int address, int gradient, Point origin, double angle,
            double length, Matrix matrix, double hiliteAngle, double hiliteLength);
    protected static native void nativeSetPattern(int address, int pattern, Matrix matrix);
}
