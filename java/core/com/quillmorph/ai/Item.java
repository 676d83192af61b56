package com.quillmorph.ai;

import com.quillmorph.QuillmorphEngine;
import com.quillmorph.ui.Image;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * An art object of a document. wrapHandle gives the subclass that the art type implies and keeps
 * one wrapper per art handle, so that getIfWrapped finds it again.
 * Test members: calls records commits ("commit <art> <flag>"), and a commit throws when
 * QuillmorphEngine.failingCallback names "Item.commit"; removed stands for art that was deleted or
 * undone while the wrapper still holds its handle.
 */
public class Item extends DocumentObject {
    // What the plug-in delivered, one line per call, for tests that read it through JNI.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    public int version;
    public int dictionaryHandle;
    public int dictionaryKey;
    public boolean removed;

    // Art types as the plug-in passes them: the host's own, plus its codes for layers and tracings.
    private static final short GROUP = 1;
    private static final short PATH = 2;
    private static final short COMPOUND_PATH = 3;
    private static final short PLACED = 7;
    private static final short RASTER = 9;
    private static final short TEXT_FRAME = 12;
    private static final short SYMBOL = 13;
    private static final short LAYER = 100;
    private static final short TRACING = 101;

    // The host's text frame kinds, and the kind passed for art that is no text frame.
    private static final int POINT_TEXT = 0;
    private static final int AREA_TEXT = 1;
    private static final int PATH_TEXT = 2;
    static final int NO_TEXT_FRAME = -1;

    // The raster type for nativeRasterize that stands for the document's colour model with alpha.
    static final int RASTER_TYPE_OF_DOCUMENT = -1;

    // Weak, so that wrappers that scripts drop can still be collected (and finalized).
    private static final Map<Integer, WeakReference<Item>> wrappers = new HashMap<>();

    protected Item(int handle, Document document) {
        super(handle, document);
    }

    // wrapped: the art carried the plug-in's handle stamp, so it was wrapped before; a cached
    // wrapper counts only then. created: the plug-in has just made the art; found and new art
    // are wrapped alike here.
    public static Item wrapHandle(int handle, short type, int textType, int document, boolean wrapped,
            boolean created) {
        if (handle == 0)
            return null;
        Class<? extends Item> kind = classOf(type, textType);
        synchronized (wrappers) {
            Item item = getIfWrapped(handle);
            if (item == null || !wrapped || item.getClass() != kind) {
                item = create(kind, handle, Document.wrapHandle(document));
                wrappers.put(handle, new WeakReference<>(item));
            }
            return item;
        }
    }

    public static Item getIfWrapped(int handle) {
        synchronized (wrappers) {
            WeakReference<Item> reference = wrappers.get(handle);
            return reference == null ? null : reference.get();
        }
    }

    private static Class<? extends Item> classOf(short type, int textType) {
        switch (type) {
        case GROUP:
            return Group.class;
        case PATH:
            return Path.class;
        case COMPOUND_PATH:
            return CompoundPath.class;
        case PLACED:
            return PlacedFile.class;
        case RASTER:
            return Raster.class;
        case SYMBOL:
            return PlacedSymbol.class;
        case LAYER:
            return Layer.class;
        case TRACING:
            return Tracing.class;
        case TEXT_FRAME:
            switch (textType) {
            case POINT_TEXT:
                return PointText.class;
            case AREA_TEXT:
                return AreaText.class;
            case PATH_TEXT:
                return PathText.class;
            default:
                return TextItem.class;
            }
        default:
            return Item.class;
        }
    }

    private static Item create(Class<? extends Item> kind, int handle, Document document) {
        try {
            return kind.getDeclaredConstructor(int.class, Document.class).newInstance(handle, document);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(e);
        }
    }

    // The host replaced the art (a copy into another document, or art moved out of a
    // dictionary); leftDictionary says that the dictionary link no longer holds.
    public void changeHandle(int newHandle, int newDocument, boolean leftDictionary) {
        synchronized (wrappers) {
            if (getIfWrapped(handle) == this)
                wrappers.remove(handle);
            wrappers.put(newHandle, new WeakReference<>(this));
        }
        handle = newHandle;
        if (newDocument != 0)
            document = Document.wrapHandle(newDocument);
        if (leftDictionary) {
            dictionaryHandle = 0;
            dictionaryKey = 0;
        }
        version++;
    }

    public void commit(boolean invalidate) {
        calls.add("commit " + handle + " " + invalidate);
        QuillmorphEngine.failIfAsked("Item.commit");
    }

    @Override
    public boolean isValid() {
        return handle != 0 && !removed;
    }

    // Implemented by the plug-in.
    protected static native int nativeCreate(short type);
    @Override
    @SuppressWarnings("deprecation")
    protected native void finalize();
    protected static native boolean nativeRemove(int handle, int document, int dictionary);
    public native Item copyTo(Document document);
    public native Item copyTo(Item item);
    public native Item getFirstChild();
    public native Item getLastChild();
    public native Item getNextSibling();
    public native Item getPreviousSibling();
    public native Item getParent();
    public native Layer getLayer();
    public native Rectangle getBounds();
    public native Rectangle getStrokeBounds();
    public native Rectangle getControlBounds();
    public native Point getPosition();
    public native boolean isCenterVisible();
    public native void setCenterVisible(boolean centerVisible);
    protected native int nativeGetAttributes(int mask);
    protected native void nativeSetAttributes(int mask, int value);
    public native boolean isEditable();
    protected native int nativeGetBlendMode();
    protected native void nativeSetBlendMode(int blendMode);
    public native float getOpacity();
    public native void setOpacity(float opacity);
    public native boolean getIsolated();
    public native void setIsolated(boolean isolated);
    protected native int nativeGetKnockout(boolean inherited);
    protected native void nativeSetKnockout(int knockout);
    public native boolean getAlphaIsShape();
    public native void setAlphaIsShape(boolean alphaIsShape);
    public native String getName();
    public native void setName(String name);
    public native boolean isDefaultName();
    public native boolean appendTop(Item item);
    public native boolean appendBottom(Item item);
    public native boolean moveAbove(Item item);
    public native boolean moveBelow(Item item);
    public native boolean isAbove(Item item);
    public native boolean isBelow(Item item);
    public native boolean isDescendant(Item item);
    public native boolean isAncestor(Item item);
    protected native void nativeTransform(Matrix matrix, int flags);
    protected native Raster nativeRasterize(int type, float resolution, int antialiasing, float width,
            float height);
    protected static native Raster nativeRasterize(Item[] items, int type, float resolution, int antialiasing,
            float width, float height);
    protected native void nativeDraw(Image image, int width, int height);
    protected native Item nativeExpand(int flags, int steps);
    protected native int nativeGetData();
    public native int getItemType();
    public static native int getItemType(Class<?> itemClass);
}
