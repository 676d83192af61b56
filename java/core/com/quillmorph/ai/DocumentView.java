package com.quillmorph.ai;

/** A view onto a document. */
public class DocumentView extends DocumentObject {
    public DocumentView(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    public native Rectangle getBounds();
    public native Point getCenter();
    public native void setCenter(float x, float y);
    public native float getZoom();
    public native void setZoom(float zoom);
    public native Point artworkToView(float x, float y);
    public native Rectangle artworkToView(float x, float y, float width, float height);
    public native Point viewToArtwork(float x, float y);
    public native Rectangle viewToArtwork(float x, float y, float width, float height);
    protected native void nativeSetScreenMode(int screenMode);
    protected native int nativeGetScreenMode();
    public native boolean isTemplateVisible();
    public native void scrollBy(float dx, float dy);
    public native Rectangle getUpdateRect();
    public native void invalidate(float x, float y, float width, float height);
    protected native int nativeGetStyle();
    public native boolean getShowPageTiling();
    public native void setShowPageTiling(boolean showPageTiling);
    public native boolean getShowGrid();
    public native boolean getSnapGrid();
    public native void setShowGrid(boolean showGrid);
    public native void setSnapGrid(boolean snapGrid);
    public native boolean getShowTransparencyGrid();
    public native void setShowTransparencyGrid(boolean showTransparencyGrid);
    public native Point getMousePoint();
}
