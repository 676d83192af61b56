package com.quillmorph.ai;

/** An artwork point; y grows upwards. */
public class Point {
    public double x;
    public double y;

    public Point(double x, double y) {
        set(x, y);
    }

    public void set(double x, double y) {
        this.x = x;
        this.y = y;
    }

    @Override
    public String toString() {
        return "(" + x + ", " + y + ")";
    }
}
