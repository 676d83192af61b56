package com.quillmorph.ui;

import com.quillmorph.QuillmorphEngine;
import java.awt.Color;
import java.io.File;

/**
 * A script dialog. The caller creates the host dialog with nativeCreate and keeps the handle.
 * NotificationHandler.calls records "onSizeChanged <dialog> <width> <height> <flag>" and
 * "onInvokeLater <dialog> <timer>" as well.
 */
public class Dialog extends NotificationHandler {
    public void onSizeChanged(int width, int height, boolean fromHost) {
        calls.add("onSizeChanged " + handle + " " + width + " " + height + " " + fromHost);
        QuillmorphEngine.failIfAsked("Dialog.onSizeChanged");
    }

    public void onInvokeLater(int timer) {
        calls.add("onInvokeLater " + handle + " " + timer);
        QuillmorphEngine.failIfAsked("Dialog.onInvokeLater");
    }

    // Implemented by the plug-in.
    protected native int nativeCreate(String name, int style, int options);
    protected static native void nativeDestroy(int handle);
    protected native void nativeSetTrackCallback(boolean enabled);
    protected native void nativeSetDrawCallback(boolean enabled);
    public native boolean defaultTrack(Tracker tracker);
    public native void defaultDraw(Drawer drawer);
    public native int getTrackMask();
    public native void setTrackMask(int mask);
    protected native int nativeInvokeLater();
    public native int getItemHandle(int itemId);
    public native int getWindowHandle();
    protected native Size nativeGetSize();
    protected native void nativeSetSize(int width, int height);
    protected native Rectangle nativeGetBounds();
    protected native void nativeSetBounds(int x, int y, int width, int height);
    public native Point getPosition();
    public native void setPosition(int x, int y);
    protected native Size nativeGetMinimumSize();
    protected native void nativeSetMinimumSize(int width, int height);
    protected native Size nativeGetMaximumSize();
    protected native void nativeSetMaximumSize(int width, int height);
    public native Size getIncrement();
    public native void setIncrement(int horizontal, int vertical);
    public native Point localToScreen(int x, int y);
    public native Point screenToLocal(int x, int y);
    public native Rectangle localToScreen(int x, int y, int width, int height);
    public native Rectangle screenToLocal(int x, int y, int width, int height);
    public native void invalidate();
    public native void invalidate(int x, int y, int width, int height);
    public native void update();
    protected native void nativeSetVisible(boolean visible);
    protected native void nativeSetActive(boolean active);
    public native boolean isEnabled();
    public native void setEnabled(boolean enabled);
    public native boolean isUpdateEnabled();
    public native void setUpdateEnabled(boolean updateEnabled);
    public native boolean isCollapsed();
    public native boolean isForcedOnScreen();
    public native void setForcedOnScreen(boolean forcedOnScreen);
    protected native void nativeSetTitle(String title);
    protected native void nativeSetName(String name);
    protected native int nativeGetFont();
    protected native void nativeSetFont(int font);
    protected native int nativeGetCursor();
    protected native void nativeSetCursor(int cursor);
    public native Item getDefaultItem();
    public native void setDefaultItem(Item defaultItem);
    public native Item getCancelItem();
    public native void setCancelItem(Item cancelItem);
    public native DialogGroupInfo getGroupInfo();
    protected native void nativeSetGroupInfo(String group, int positionCode);
    protected static native File nativeFileDialog(String message, String filter, File directory,
            String filename, boolean open);
    public static native File chooseDirectory(String message, File directory);
    public static native Color chooseColor(Point point, Color color);
    public static native Rectangle getPaletteLayoutBounds();
    public static native Size getScreenSize();
    public static native void dumpControlHierarchy(File file);
    public static native void makeOverlay(int handle);
}
