package com.quillmorph.ui;

/** An entry of a script list. */
public class ListEntry extends NotificationHandler {
    // Implemented by the plug-in.
    protected native int nativeCreate(ListItem list, int index, int id);
    protected native void nativeDestroy();
    public native int getIndex();
    public native void setSelected(boolean selected);
    public native boolean isSelected();
    public native void makeInBounds();
    public native boolean isInBounds();
    public native void setEnabled(boolean enabled);
    public native boolean isEnabled();
    public native void setActive(boolean active);
    public native boolean isActive();
    public native void setChecked(boolean checked);
    public native boolean isChecked();
    public native void setSeparator(boolean separator);
    public native boolean isSeparator();
    public native Rectangle getLocalRect();
    public native Rectangle getBounds();
    public native Point localToScreen(int x, int y);
    public native Point screenToLocal(int x, int y);
    public native Rectangle localToScreen(int x, int y, int width, int height);
    public native Rectangle screenToLocal(int x, int y, int width, int height);
    public native void invalidate();
    public native void invalidate(int x, int y, int width, int height);
    protected native void nativeSetImage(int icon);
    protected native void nativeSetSelectedImage(int icon);
    protected native void nativeSetDisabledImage(int icon);
    public native void setText(String text);
    public native String getText();
    public native void update();
    public native boolean defaultTrack(Tracker tracker);
    public native void defaultDraw(Drawer drawer);
}
