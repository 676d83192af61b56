package com.quillmorph.ui;

import java.awt.Color;

/** A dialog-manager drawing surface. */
public class Drawer extends NativeObject {
    public Drawer(int handle) {
        super(handle);
    }

    // Implemented by the plug-in.
    protected static native void nativeDestroy(int handle);
    public native void clear();
    public native Rectangle getBoundsRect();
    public native Rectangle getClipRect();
    public native void setClipRect(int x, int y, int width, int height);
    public native void intersectClipRect(int x, int y, int width, int height);
    public native void unionClipRect(int x, int y, int width, int height);
    public native void subtractClipRect(int x, int y, int width, int height);
    public native void setClipPolygon(Point[] points);
    public native void intersectClipPolygon(Point[] points);
    public native void unionClipPolygon(Point[] points);
    public native void subtractClipPolygon(Point[] points);
    public native Point getOrigin();
    public native void setOrigin(int x, int y);
    public native Color getColor();
    public native void setColor(Color color);
    protected native void nativeSetColor(int color);
    protected native int nativeGetDrawMode();
    protected native void nativeSetDrawMode(int drawMode);
    public native int getFont();
    public native void setFont(int font);
    public native void drawLine(int x1, int y1, int x2, int y2);
    public native void drawPolygon(Point[] points);
    public native void fillPolygon(Point[] points);
    public native void drawRect(int x, int y, int width, int height);
    public native void fillRect(int x, int y, int width, int height);
    public native void clearRect(int x, int y, int width, int height);
    public native void drawSunkenRect(int x, int y, int width, int height);
    public native void drawRaisedRect(int x, int y, int width, int height);
    public native void invertRect(int x, int y, int width, int height);
    public native void drawOval(int x, int y, int width, int height);
    public native void fillOval(int x, int y, int width, int height);
    public native void drawImage(Image image, int x, int y);
    protected native void nativeDrawImage(int x, int y, int style);
    protected native void nativeDrawImage(Image image, int x, int y, int style);
    public native void drawImage(Image image, int x, int y, int width, int height);
    protected native void nativeDrawImage(Image image, int x, int y, int width, int height, int style);
    public native int getTextWidth(String text);
    public native FontInfo getFontInfo();
    public native FontInfo getFontInfo(int font);
    public native void drawText(String text, int x, int y);
    public native void drawTextLeft(String text, int x, int y, int width, int height);
    public native void drawTextCentered(String text, int x, int y, int width, int height);
    public native void drawTextRight(String text, int x, int y, int width, int height);
    public native void drawTextInABox(String text, int x, int y, int width, int height);
    public native void drawUpArrow(int x, int y, int width, int height);
    public native void drawDownArrow(int x, int y, int width, int height);
    public native void drawLeftArrow(int x, int y, int width, int height);
    public native void drawRightArrow(int x, int y, int width, int height);
    public native Rectangle getUpdateRect();
    public native int getTextRectHeight(int width, String text);
}
