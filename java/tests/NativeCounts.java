import java.io.File;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Enumeration;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;

/**
 * Checks that core.jar declares, class by class, as many natives as the plug-in registers,
 * and no natives in any other class. Run as: java -cp ... NativeCounts core.jar
 */
public final class NativeCounts {
    private static final int TOTAL = 861;
    private static final Map<String, Integer> EXPECTED = new LinkedHashMap<>();

    private static void entry(String className, int natives) {
        EXPECTED.put("com.quillmorph." + className.replace('/', '.'), natives);
    }

    static {
        entry("ai/Annotator", 5);
        entry("ai/AreaText", 11);
        entry("ai/ArtboardList", 5);
        entry("ai/CharacterStyle", 66);
        entry("ai/Color", 4);
        entry("ai/Curve", 2);
        entry("ai/Dictionary", 7);
        entry("ai/Document", 54);
        entry("ai/DocumentList", 2);
        entry("ai/DocumentView", 25);
        entry("ai/DocumentViewList", 2);
        entry("ai/FileFormat", 1);
        entry("ai/FontFamily", 3);
        entry("ai/FontList", 2);
        entry("ai/FontWeight", 4);
        entry("ai/Gradient", 5);
        entry("ai/GradientStopList", 5);
        entry("ai/Group", 2);
        entry("ai/Item", 49);
        entry("ai/Layer", 14);
        entry("ai/LayerList", 3);
        entry("ai/LiveEffect", 5);
        entry("ai/ParagraphStyle", 58);
        entry("ai/Path", 15);
        entry("ai/Pathfinder", 10);
        entry("ai/PathStyle", 4);
        entry("ai/PathText", 3);
        entry("ai/Pattern", 4);
        entry("ai/PlacedFile", 7);
        entry("ai/PlacedSymbol", 5);
        entry("ai/PointText", 2);
        entry("ai/Raster", 11);
        entry("ai/SegmentList", 9);
        entry("ai/Swatch", 6);
        entry("ai/SwatchList", 3);
        entry("ai/Symbol", 12);
        entry("ai/SymbolList", 3);
        entry("ai/TextItem", 15);
        entry("ai/TextRange", 27);
        entry("ai/TextStory", 10);
        entry("ai/TextStoryList", 3);
        entry("ai/Tool", 15);
        entry("ai/Tracing", 34);
        entry("QuillmorphEngine", 10);
        entry("qm/Timer", 4);
        entry("ui/Button", 4);
        entry("ui/Dialog", 58);
        entry("ui/Drawer", 51);
        entry("ui/HierarchyList", 34);
        entry("ui/HierarchyListEntry", 18);
        entry("ui/Image", 8);
        entry("ui/ImagePane", 1);
        entry("ui/Item", 43);
        entry("ui/ItemGroup", 2);
        entry("ui/ListEntry", 31);
        entry("ui/ListItem", 18);
        entry("ui/MenuGroup", 3);
        entry("ui/MenuItem", 10);
        entry("ui/ModalDialog", 3);
        entry("ui/TextEditItem", 11);
        entry("ui/TextItem", 1);
        entry("ui/TextValueItem", 8);
        entry("ui/ToggleItem", 2);
        entry("ui/Tracker", 3);
        entry("ui/ValueItem", 6);
    }

    public static void main(String[] args) throws Exception {
        File jar = new File(args[0]);
        int failures = 0;
        int total = 0;
        try (URLClassLoader loader = new URLClassLoader(new URL[] { jar.toURI().toURL() }, null);
                JarFile entries = new JarFile(jar)) {
            for (Enumeration<JarEntry> e = entries.entries(); e.hasMoreElements();) {
                String name = e.nextElement().getName();
                if (!name.endsWith(".class"))
                    continue;
                String className = name.substring(0, name.length() - ".class".length()).replace('/', '.');
                int found = countNatives(Class.forName(className, false, loader));
                total += found;
                Integer expected = EXPECTED.get(className);
                if (expected == null ? found != 0 : found != expected) {
                    System.out.println(className + ": " + found + " natives, expected "
                            + (expected == null ? 0 : expected));
                    failures++;
                }
            }
            for (String className : EXPECTED.keySet()) {
                if (entries.getEntry(className.replace('.', '/') + ".class") == null) {
                    System.out.println(className + ": missing from " + jar);
                    failures++;
                }
            }
        }
        if (EXPECTED.size() != 65 || total != TOTAL) {
            System.out.println(EXPECTED.size() + " classes with " + total + " natives, expected 65 with " + TOTAL);
            failures++;
        }
        System.out.println(failures == 0 ? "All " + TOTAL + " natives of 65 classes declared." : failures + " failures.");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static int countNatives(Class<?> type) {
        int count = 0;
        for (Method method : type.getDeclaredMethods())
            if (Modifier.isNative(method.getModifiers()))
                count++;
        return count;
    }
}
