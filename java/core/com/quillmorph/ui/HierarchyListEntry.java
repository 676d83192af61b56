package com.quillmorph.ui;

/** An entry of a hierarchy list. */
public class HierarchyListEntry extends ListEntry {
    // Implemented by the plug-in.
    public native Item getItem();
    public native void setExpanded(boolean expanded);
    public native boolean isExpanded();
    public native void setEntryNameHidden(boolean entryNameHidden);
    public native boolean isEntryNameHidden();
    public native void setChildSelectable(boolean childSelectable);
    public native boolean isChildSelectable();
    public native int getDepth();
    public native int getVisualDepth();
    public native boolean areChildrenSelected();
    public native com.quillmorph.ai.Rectangle getExpandArrowRect();
    public native void setTextRect(com.quillmorph.ai.Rectangle textRect);
    public native Item getEntryItem();
    public native void setEntryItem(Item entryItem);
    protected native void nativeSetFont(int font);
    protected native void nativeSetTextColor(int textColor);
    protected native void nativeSetBackgroundColor(int backgroundColor);
    protected native void nativeSetDividerColor(int dividerColor);
}
