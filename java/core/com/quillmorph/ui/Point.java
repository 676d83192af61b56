package com.quillmorph.ui;

/** A dialog point; y grows downwards. */
public class Point {
    public int x;
    public int y;

    public Point(int x, int y) {
        set(x, y);
    }

    public void set(int x, int y) {
        this.x = x;
        this.y = y;
    }

    @Override
    public String toString() {
        return "(" + x + ", " + y + ")";
    }
}
