package com.quillmorph.ai;

import com.quillmorph.QuillmorphEngine;
import java.io.File;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * A host document. wrapHandle keeps one wrapper per document handle.
 * calls records the document events: "<event> <document> <arguments>".
 */
public class Document extends NativeObject {
    // What the plug-in delivered, one line per call, for tests that read it through JNI.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    // The arrays the events handed over, weakly: once collected, nothing else held them.
    public static final List<WeakReference<int[]>> receivedArrays = Collections.synchronizedList(new ArrayList<>());

    private static final Map<Integer, Document> wrappers = new HashMap<>();

    // What getActiveArtboardIndex answers when the host cannot tell.
    static final int NO_ARTBOARD = -1;

    private Document(int handle) {
        super(handle);
    }

    public static Document wrapHandle(int handle) {
        if (handle == 0)
            return null;
        synchronized (wrappers) {
            return wrappers.computeIfAbsent(handle, Document::new);
        }
    }

    public void onSelectionChanged(int[] artHandles, int undoLevel, int redoLevel) {
        if (artHandles != null)
            receivedArrays.add(new WeakReference<>(artHandles));
        calls.add("onSelectionChanged " + handle + " " + describe(artHandles) + " " + undoLevel + " " + redoLevel);
        QuillmorphEngine.failIfAsked("Document.onSelectionChanged");
    }

    // Large selections are recorded by their size, so that recording them stays cheap.
    private static String describe(int[] artHandles) {
        return artHandles != null && artHandles.length > 64 ? "[" + artHandles.length + " values]"
                : Arrays.toString(artHandles);
    }

    // The host's handle dies with the document: from now on every native of this wrapper fails as
    // no longer valid, rather than acting on whichever document is current.
    public void onClosed() {
        calls.add("onClosed " + handle);
        handle = 0;
        QuillmorphEngine.failIfAsked("Document.onClosed");
    }

    public void onUndo(int undoLevel, int redoLevel) {
        calls.add("onUndo " + handle + " " + undoLevel + " " + redoLevel);
        QuillmorphEngine.failIfAsked("Document.onUndo");
    }

    public void onRedo(int undoLevel, int redoLevel) {
        calls.add("onRedo " + handle + " " + undoLevel + " " + redoLevel);
        QuillmorphEngine.failIfAsked("Document.onRedo");
    }

    public void onClear(int[] artHandles) {
        calls.add("onClear " + handle + " " + Arrays.toString(artHandles));
        QuillmorphEngine.failIfAsked("Document.onClear");
    }

    public void onRevert() {
        calls.add("onRevert " + handle);
        QuillmorphEngine.failIfAsked("Document.onRevert");
    }

    /** Begins a script execution: the plug-in reads the host's current document afresh. */
    public static void beginExecution() {
        nativeBeginExecution(new int[3]);
    }

    // Implemented by the plug-in.
    protected static native void nativeBeginExecution(int[] values);
    public static native void endExecution();
    protected native void nativeActivate(boolean focus, boolean forCreation);
    protected static native int nativeGetActiveDocumentHandle();
    protected static native int nativeGetWorkingDocumentHandle();
    protected static native int nativeCreate(File file, int colorModel, int dialogStatus);
    protected static native int nativeCreate(String title, float width, float height, int colorModel,
            int dialogStatus);
    public native Layer getActiveLayer();
    public native int getActiveViewHandle();
    public native int getActiveSymbolHandle();
    public native int getActiveArtboardIndex();
    public native void setActiveArtboardIndex(int index);
    public native Point getPageOrigin();
    public native void setPageOrigin(Point pageOrigin);
    public native Point getRulerOrigin();
    public native void setRulerOrigin(Point rulerOrigin);
    public native Size getSize();
    public native void setSize(double width, double height);
    protected native int nativeGetColormodel();
    protected native void nativeSetColormodel(int colorModel);
    public native boolean isModified();
    public native void setModified(boolean modified);
    public native File getFile();
    protected native int nativeGetFileFormat();
    protected native void nativeSetFileFormat(int fileFormat);
    protected native int nativeGetData();
    public native boolean isValid();
    protected native void nativePrint(int dialogStatus);
    public native void save();
    public native void close();
    protected native boolean nativeWrite(File file, int fileFormat, boolean ask);
    public native void redraw();
    public native void undo();
    public native void redo();
    public native void copy();
    public native void cut();
    public native void paste();
    public native void invalidate(float x, float y, float width, float height);
    public native Item place(File file, boolean linked);
    public native boolean hasSelectedItems();
    public native ItemList getSelectedItems();
    protected native void nativeSelectAll();
    protected native void nativeDeselectAll();
    public native ItemList getMatchingItems(Class<?> itemClass, HashMap<?, ?> attributes);
    protected native int nativeGetStories();
    public native void reflowText();
    protected static native boolean[] nativeCheckValidItems(int[] triples, int count);
    protected native Path nativeCreateRectangle(Rectangle rectangle);
    protected native Path nativeCreateRoundRectangle(Rectangle rectangle, Size radius);
    protected native Path nativeCreateOval(Rectangle rectangle, boolean circumscribed);
    protected native Path nativeCreateRegularPolygon(Point center, int sides, float radius);
    protected native Path nativeCreateStar(Point center, int points, float radius1, float radius2);
    protected native Path nativeCreateSpiral(Point firstArcCenter, Point start, float decayPercent,
            int quarterTurns, boolean clockwise);
    // The hit test's request for the outlines of every item, locked and hidden ones too: anchors,
    // handles and curves, never insides.
    static final int HIT_ALL_OUTLINES = 4;
    protected native HitResult nativeHitTest(Point point, int request, float tolerance, Item item);
}
