package com.quillmorph.ai;

import com.quillmorph.QuillmorphEngine;
import java.io.File;

/**
 * An example script: makes a document, draws paths of straight and curved segments on two layers,
 * keeps a value in the document's dictionary, writes the document in the host's own format, opens
 * that file again and checks it, and exports it as SVG. Files go to the plug-in folder.
 */
public final class ExampleDrawing implements Runnable {
    private static final short PATH = 2;
    private static final short LAYER = 100;
    private static final int RGB = 1;
    private static final int NO_DIALOG = 0;

    @Override
    public void run() {
        int document = Document.nativeCreate("Example", 400f, 300f, RGB, NO_DIALOG);
        Document.wrapHandle(document).nativeActivate(true, false);
        Document created = Document.wrapHandle(document);

        Path square = newPath(document);
        // Per segment: point, handle in, handle out (x, y each), corner flag.
        float[] corners = {
            50, 50, 50, 50, 50, 50, 1,
            150, 50, 150, 50, 150, 50, 1,
            150, 150, 150, 150, 150, 150, 1,
            50, 150, 50, 150, 50, 150, 1,
        };
        SegmentList.nativeInsert(square.handle, document, 0, 4, corners);
        square.nativeSetClosed(true);
        paint(square, document, new RGBColor(1f, 0.8f, 0.2f, Color.NO_ALPHA),
                new RGBColor(0.1f, 0.1f, 0.5f, Color.NO_ALPHA));

        Item.nativeCreate(LAYER);
        Path wave = newPath(document);
        float[] curve = {
            200, 100, 200, 100, 240, 200, 0,
            300, 100, 260, 0, 340, 200, 0,
            380, 100, 340, 0, 380, 100, 0,
        };
        SegmentList.nativeInsert(wave.handle, document, 0, 3, curve);
        paint(wave, document, null, new RGBColor(0.8f, 0.1f, 0.1f, Color.NO_ALPHA));

        Dictionary data = Dictionary.wrapHandle(created.nativeGetData(), document);
        Dictionary.nativePut(data.handle, "drawn by", "ExampleDrawing");
        Dictionary.nativeRelease(data.handle);

        File saved = new File(QuillmorphEngine.pluginFolder, "example.qmdoc");
        check(created.nativeWrite(saved, 0, false), "the document was written to " + saved);
        int reopened = Document.nativeCreate(saved, RGB, NO_DIALOG);
        check(reopened != 0, "the written file opened as a new document");
        Document copy = Document.wrapHandle(reopened);
        ItemList paths = copy.getMatchingItems(Path.class, new java.util.HashMap<Integer, Boolean>());
        check(paths.size() == 2, "the reopened document holds its two paths (found " + paths.size() + ")");
        check(SegmentList.nativeGetSize(((Path) paths.get(0)).handle) + SegmentList.nativeGetSize(((Path) paths.get(1)).handle) == 7,
                "and their seven segments");

        File svg = new File(QuillmorphEngine.pluginFolder, "example.svg");
        for (FileFormat format : FileFormat.getFileFormats()) {
            if ("SVG Export".equals(format.getName())) {
                check(created.nativeWrite(svg, format.handle, false), "the drawing was exported to " + svg);
                return;
            }
        }
        throw new IllegalStateException("the host offers no SVG export");
    }

    // A fill (none for null) and a 4-point stroke; the style's other values keep what they say.
    private static void paint(Path path, int document, Color fill, Color stroke) {
        new PathStyle().nativeSet(path.handle, document, fill, fill != null, (short) 0, stroke, true, (short) 0, 4f,
                0, 0, 4f, 0f, new float[0], (short) -1, (short) -1, -1, -1f);
    }

    private static Path newPath(int document) {
        int handle = Item.nativeCreate(PATH);
        return (Path) Item.wrapHandle(handle, PATH, Item.NO_TEXT_FRAME, document, false, true);
    }

    private static void check(boolean condition, String what) {
        if (!condition)
            throw new IllegalStateException("not so: " + what);
        System.out.println("ExampleDrawing: " + what);
    }
}
