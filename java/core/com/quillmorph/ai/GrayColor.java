package com.quillmorph.ai;

/** A gray colour: 0 is white, 1 is black. */
public class GrayColor extends Color {
    private final float gray;
    private final float alpha;

    public GrayColor(float gray, float alpha) {
        this.gray = gray;
        this.alpha = alpha;
    }

    @Override
    public float[] getComponents() {
        return new float[] { gray, alpha };
    }
}
