package com.quillmorph.ai;

import com.quillmorph.QuillmorphEngine;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

/**
 * An example script: makes a document, draws paths of straight and curved segments on two layers,
 * keeps a value in the document's dictionary, writes the document in the host's own format, opens
 * that file again and checks it; then draws ready-made shapes, unites two rectangles into one path,
 * writes an image and places it twice (linked, and embedded as raster art), fills an oval from a
 * swatch of a three-colour gradient, places two instances of a symbol, and exports it all as SVG.
 * Files go to the plug-in folder.
 */
public final class ExampleDrawing implements Runnable {
    private static final short PATH = 2;
    private static final short LAYER = 100;
    private static final int RGB = 1;
    private static final int NO_DIALOG = 0;
    private static final int TRANSFORM_OBJECTS = 1;
    private static final short RASTER = 9;

    @Override
    public void run() {
        int document = Document.nativeCreate("Example", 400f, 300f, RGB, NO_DIALOG);
        Document.wrapHandle(document).nativeActivate(true, false);
        Document created = Document.wrapHandle(document);

        Path square = closedCornerPath(document, 50, 50, 150, 50, 150, 150, 50, 150);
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

        created.nativeActivate(true, false);
        drawShapes(created, document);
        placeImage(created);
        fillFromGradientSwatch(created, document);
        placeSymbols(created, document);
        makeRaster(document);

        File svg = new File(QuillmorphEngine.pluginFolder, "example.svg");
        for (FileFormat format : FileFormat.getFileFormats()) {
            if ("SVG Export".equals(format.getName())) {
                check(created.nativeWrite(svg, format.handle, false), "the drawing was exported to " + svg);
                return;
            }
        }
        throw new IllegalStateException("the host offers no SVG export");
    }

    private static void drawShapes(Document drawing, int document) {
        Color teal = new RGBColor(0.1f, 0.6f, 0.6f, Color.NO_ALPHA);
        Color ink = new RGBColor(0.1f, 0.1f, 0.1f, Color.NO_ALPHA);
        paint(drawing.nativeCreateOval(new Rectangle(20, 200, 90, 60), false), document, teal, ink);
        paint(drawing.nativeCreateStar(new Point(340, 240), 5, 40, 16), document,
                new RGBColor(0.9f, 0.7f, 0.1f, Color.NO_ALPHA), ink);
        paint(drawing.nativeCreateRoundRectangle(new Rectangle(130, 210, 70, 50), new Size(12, 8)), document,
                new RGBColor(0.6f, 0.3f, 0.7f, Color.NO_ALPHA), ink);
        Path left = drawing.nativeCreateRectangle(new Rectangle(210, 190, 50, 40));
        Path right = drawing.nativeCreateRectangle(new Rectangle(235, 210, 50, 40));
        Item united = Pathfinder.unite(new Object[] {left, right}, 0.1f, false, false);
        check(united instanceof Path, "two overlapping rectangles were united into one path");
        paint((Path) united, document, new RGBColor(0.2f, 0.6f, 0.2f, Color.NO_ALPHA), ink);
        System.out.println("ExampleDrawing: drew an oval, a star, a rounded rectangle and the union");
    }

    // A small picture, written as a PNG and placed twice: linked (placed art) and embedded (raster art).
    private static void placeImage(Document drawing) {
        File image = new File(QuillmorphEngine.pluginFolder, "example.png");
        BufferedImage picture = new BufferedImage(40, 30, BufferedImage.TYPE_INT_ARGB);
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                picture.setRGB(x, y, 0xff000000 | (x * 6 << 16) | (y * 8 << 8) | 0x80);
        writeImage(picture, "png", image, "the picture");
        Item linked = drawing.place(image, true);
        check(linked instanceof PlacedFile, "the picture was placed linked");
        ((PlacedFile) linked).setMatrix(new Matrix(1, 0, 0, 1, 180, 20));
        Item embedded = drawing.place(image, false);
        check(embedded instanceof Raster, "and placed again, embedded as raster art");
        embedded.nativeTransform(new Matrix(1, 0, 0, 1, 240, 20), TRANSFORM_OBJECTS);
    }

    // A swatch of a gradient that runs from orange through a translucent white to blue, left to right
    // across an oval, which takes its colour from the swatch.
    private static void fillFromGradientSwatch(Document drawing, int document) {
        int gradient = Gradient.nativeCreate();
        // A new gradient has two stops, at its start and its end.
        check(gradient != 0
                && GradientStopList.nativeSet(gradient, 0, 0, 50, 0, new float[] {0.95f, 0.5f, 0.1f, Color.NO_ALPHA})
                && GradientStopList.nativeSet(gradient, 0, 1, 50, 100, new float[] {0.1f, 0.3f, 0.8f, Color.NO_ALPHA})
                && GradientStopList.nativeInsert(gradient, 0, 1, 50, 40, new float[] {1f, 1f, 1f, 0.5f})
                && GradientStopList.nativeGetSize(gradient) == 3,
                "a gradient of three colours was made");

        Swatch swatch = new Swatch(Swatch.nativeCreate(), drawing);
        Rectangle bounds = new Rectangle(290, 8, 100, 50);
        Matrix identity = new Matrix(1, 0, 0, 1, 0, 0);
        swatch.setColor(new GradientColor(gradient, new Point(bounds.x, bounds.y + bounds.height / 2), 0,
                bounds.width, identity, 0, 0));
        Color color = swatch.getColor();
        check(swatch.handle != 0 && color instanceof GradientColor, "a swatch holds the gradient");

        Path oval = drawing.nativeCreateOval(bounds, false);
        paint(oval, document, color, new RGBColor(0.1f, 0.1f, 0.1f, Color.NO_ALPHA));
        PathStyle style = new PathStyle();
        style.nativeGet(oval.handle, document);
        check(style.getFillColor() instanceof GradientColor, "an oval was filled from the gradient swatch");
    }

    // A small arrow made a symbol, and two instances of it: one moved, one also turned and enlarged.
    private static void placeSymbols(Document drawing, int document) {
        Path arrow = closedCornerPath(document, 0, 0, 30, 12, 0, 24, 8, 12);
        paint(arrow, document, new RGBColor(0.2f, 0.4f, 0.9f, Color.NO_ALPHA),
                new RGBColor(0.1f, 0.1f, 0.3f, Color.NO_ALPHA));
        int symbol = Symbol.nativeCreate(arrow.handle, true);
        check(symbol != 0, "a symbol was made from a small arrow");
        // The symbol keeps a copy of the arrow; the one drawn is not needed.
        Item.nativeRemove(arrow.handle, document, 0);

        double turn = Math.PI / 6;
        double scale = 1.2;
        int first = PlacedSymbol.nativeCreate(symbol, new Matrix(1, 0, 0, 1, 20, 12));
        int second = PlacedSymbol.nativeCreate(symbol, new Matrix(scale * Math.cos(turn), scale * Math.sin(turn),
                -scale * Math.sin(turn), scale * Math.cos(turn), 150, 12));
        check(first != 0 && second != 0 && first != second, "two instances of the symbol were placed");
    }

    // A raster made from an image file, with a red cross of pixels set in it.
    private static void makeRaster(int document) {
        File image = new File(QuillmorphEngine.pluginFolder, "example.tif");
        BufferedImage picture = new BufferedImage(24, 24, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                picture.setRGB(x, y, 0x2040a0 + (x * 4 << 8));
        writeImage(picture, "tiff", image, "a picture for a raster");
        int handle = Raster.nativeCreate(image);
        check(handle != 0, "a raster was made from " + image);
        Raster raster = (Raster) Item.wrapHandle(handle, RASTER, Item.NO_TEXT_FRAME, document, false, true);
        Color red = new RGBColor(1f, 0f, 0f, Color.NO_ALPHA);
        for (int at = 0; at < picture.getWidth(); ++at) {
            raster.setPixel(at, at, red);
            raster.setPixel(picture.getWidth() - 1 - at, at, red);
        }
        Color corner = raster.getPixel(0, 0);
        check(corner instanceof RGBColor && corner.getComponents()[0] > 0.99f, "and a red cross of pixels set in it");
        raster.nativeTransform(new Matrix(1, 0, 0, 1, 165, 125), TRANSFORM_OBJECTS);
    }

    // A fill (none for null) and a 4-point stroke; the style's other values keep what they say.
    private static void paint(Path path, int document, Color fill, Color stroke) {
        new PathStyle().nativeSet(path.handle, document, fill, fill != null, (short) 0, stroke, true, (short) 0, 4f,
                0, 0, 4f, 0f, new float[0], (short) -1, (short) -1, -1, -1f);
    }

    private static void writeImage(BufferedImage picture, String format, File file, String what) {
        try {
            check(ImageIO.write(picture, format, file), what + " was written to " + file);
        } catch (IOException failure) {
            throw new IllegalStateException("cannot write " + file, failure);
        }
    }

    // A closed path of corner points (x, y pairs): each segment's handles lie on its point.
    private static Path closedCornerPath(int document, float... points) {
        Path path = newPath(document);
        int count = points.length / 2;
        // Per segment: point, handle in, handle out (x, y each), corner flag.
        float[] segments = new float[count * 7];
        for (int index = 0; index < count; ++index) {
            for (int pair = 0; pair < 3; ++pair) {
                segments[index * 7 + pair * 2] = points[index * 2];
                segments[index * 7 + pair * 2 + 1] = points[index * 2 + 1];
            }
            segments[index * 7 + 6] = 1;
        }
        SegmentList.nativeInsert(path.handle, document, 0, count, segments);
        path.nativeSetClosed(true);
        return path;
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
