package com.quillmorph.ui;

/** A dialog item. The caller creates or adopts the host item with nativeCreate or nativeInit. */
public class Item extends NotificationHandler {
    // Implemented by the plug-in.
    protected native int nativeCreate(int dialogHandle, String type, int options);
    // Private: ListItem declares its own nativeInit(int), which answers the list handle.
    private native String nativeInit(int itemHandle);
    protected static native void nativeDestroy(int handle);
    protected native void nativeSetTrackCallback(boolean enabled);
    protected native void nativeSetDrawCallback(boolean enabled);
    public native boolean defaultTrack(Tracker tracker);
    public native void defaultDraw(Drawer drawer);
    public native int getTrackMask();
    public native void setTrackMask(int mask);
    protected native Size nativeGetTextSize(String text, int maxWidth);
    protected native Rectangle nativeGetBounds();
    protected native void nativeSetBounds(int x, int y, int width, int height);
    public native Point localToScreen(int x, int y);
    public native Point screenToLocal(int x, int y);
    public native Rectangle localToScreen(int x, int y, int width, int height);
    public native Rectangle screenToLocal(int x, int y, int width, int height);
    public native void invalidate();
    public native void invalidate(int x, int y, int width, int height);
    public native void update();
    public native boolean isVisible();
    public native void setVisible(boolean visible);
    public native boolean isActive();
    public native void setActive(boolean active);
    public native boolean isEnabled();
    public native void setEnabled(boolean enabled);
    public native boolean isKnown();
    public native void setKnown(boolean known);
    public native boolean wantsFocus();
    public native void setWantsFocus(boolean wantsFocus);
    protected native int nativeGetStyle();
    protected native void nativeSetStyle(int style);
    protected native int nativeGetFont();
    protected native void nativeSetFont(int font);
    protected native int nativeGetBackgroundColor();
    protected native void nativeSetBackgroundColor(int backgroundColor);
    protected native int nativeGetCursor();
    protected native void nativeSetCursor(int cursor);
    protected native void nativeSetTooltip(String tooltip);
    public native boolean isToolTipEnabled();
    public native void setToolTipEnabled(boolean toolTipEnabled);
    public native void showToolTip(int x, int y);
    public native void hideToolTip();
    public native int getChildItemHandle(int itemId);
}
