package com.quillmorph.ui;

/** A dialog item that carries a list; listHandle holds the host list, 0 once it is unlinked. */
public class ListItem extends Item {
    public int listHandle;

    // Implemented by the plug-in.
    protected native int nativeInit(int itemHandle);
    protected native void nativeSetTrackEntryCallback(boolean enabled);
    protected native void nativeSetDrawEntryCallback(boolean enabled);
    public native void setEntrySize(int width, int height);
    public native Size getEntrySize();
    public native void setTrackMask(int mask);
    public native int getTrackMask();
    public native void setEntryTextRect(int x, int y, int width, int height);
    public native Rectangle getEntryTextRect();
    public native int size();
    public native ListEntry remove(int index);
    public native ListEntry get(int index);
    public native ListEntry get(String text);
    public native ListEntry getAt(int x, int y);
    public native ListEntry getActiveEntry();
    public native ListEntry[] getSelected();
    protected native void nativeSetBackgroundColor(int backgroundColor);
    public native void selectByText(String text);
}
