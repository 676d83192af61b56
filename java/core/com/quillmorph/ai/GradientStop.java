package com.quillmorph.ai;

/** One colour stop of a gradient, filled by GradientStopList.nativeGet. */
public class GradientStop {
    private double midPoint;
    private double rampPoint;
    private Color color;

    public GradientStop() {
    }

    public void set(double midPoint, double rampPoint, Color color) {
        this.midPoint = midPoint;
        this.rampPoint = rampPoint;
        this.color = color;
    }
}
