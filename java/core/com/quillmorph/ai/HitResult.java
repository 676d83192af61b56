package com.quillmorph.ai;

/** What a hit test found under a point. */
public class HitResult {
    private final int type;
    private final Item item;
    private final int segment;
    private final double parameter;
    private final Point point;

    public HitResult(int type, Item item, int segment, double parameter, Point point) {
        this.type = type;
        this.item = item;
        this.segment = segment;
        this.parameter = parameter;
        this.point = point;
    }

    public int getType() {
        return type;
    }

    public Item getItem() {
        return item;
    }

    public int getSegmentIndex() {
        return segment;
    }

    public double getParameter() {
        return parameter;
    }

    public Point getPoint() {
        return point;
    }

    public String toString() {
        return "type " + type + " segment " + segment + " parameter " + parameter + " at " + point;
    }
}
