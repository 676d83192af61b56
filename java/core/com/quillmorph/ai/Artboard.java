package com.quillmorph.ai;

/** One artboard of a document, filled by ArtboardList.nativeGet. */
public class Artboard {
    private Rectangle bounds;
    private boolean showCenter;
    private boolean showCrossHairs;
    private boolean showSafeAreas;
    private double pixelAspectRatio;

    public Artboard() {
    }

    public void set(Rectangle bounds, boolean showCenter, boolean showCrossHairs, boolean showSafeAreas,
            double pixelAspectRatio) {
        this.bounds = bounds;
        this.showCenter = showCenter;
        this.showCrossHairs = showCrossHairs;
        this.showSafeAreas = showSafeAreas;
        this.pixelAspectRatio = pixelAspectRatio;
    }
}
