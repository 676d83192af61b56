package com.quillmorph.ai;

/**
 * A gradient colour. The plug-in reads it by calling set with the address of a host colour
 * record, which this class fills through Color.nativeSetGradient.
 */
public class GradientColor extends Color {
    private final int gradient;
    private final Point origin;
    private final double angle;
    private final double length;
    private final Matrix matrix;
    private final double hiliteAngle;
    private final double hiliteLength;

    public GradientColor(int gradient, Point origin, double angle, double length, Matrix matrix,
            double hiliteAngle, double hiliteLength) {
        this.gradient = gradient;
        this.origin = origin;
        this.angle = angle;
        this.length = length;
        this.matrix = matrix;
        this.hiliteAngle = hiliteAngle;
        this.hiliteLength = hiliteLength;
    }

    public void set(int address) {
        nativeSetGradient(address, gradient, origin, angle, length, matrix, hiliteAngle, hiliteLength);
    }
}
