package com.quillmorph.ai;

/** A layer, represented by its group art. */
public class Layer extends Group {
    Layer(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    public native boolean isVisible();
    public native void setVisible(boolean visible);
    public native boolean getPreview();
    public native void setPreview(boolean preview);
    public native void setLocked(boolean locked);
    public native boolean isPrinted();
    public native void setPrinted(boolean printed);
    public native boolean isSelected();
    public native void setSelected(boolean selected);
    public native RGBColor getColor();
    public native void setColor(Color color);
    public native ItemList getItems();
    public native boolean isActive();
    public native void activate();
}
