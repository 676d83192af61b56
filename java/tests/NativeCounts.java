import java.io.File;
import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Enumeration;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Checks that core.jar declares, class by class, as many natives as the plug-in registers, and no
 * natives in any other class. The counts are read from the plug-in's own list of classes, so that
 * one list states them. Run as: java -cp ... NativeCounts core.jar engine/NativeClasses.h
 */
public final class NativeCounts {
    // A row of the list: X(identifier, "com/quillmorph/...", natives).
    private static final Pattern ROW = Pattern.compile("X\\(\\s*\\w+\\s*,\\s*\"([^\"]+)\"\\s*,\\s*(\\d+)\\s*\\)");

    private static Map<String, Integer> expectedCounts(Path header) throws IOException {
        Map<String, Integer> expected = new LinkedHashMap<>();
        Matcher row = ROW.matcher(Files.readString(header));
        while (row.find()) {
            if (expected.put(row.group(1).replace('/', '.'), Integer.parseInt(row.group(2))) != null)
                throw new IllegalStateException(row.group(1) + " is listed twice in " + header);
        }
        return expected;
    }

    public static void main(String[] args) throws Exception {
        File jar = new File(args[0]);
        Map<String, Integer> expected = expectedCounts(Path.of(args[1]));
        if (expected.isEmpty()) {
            System.out.println("No classes found in " + args[1]);
            System.exit(1);
        }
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
                int natives = expected.getOrDefault(className, 0);
                if (found != natives) {
                    System.out.println(className + ": " + found + " natives, expected " + natives);
                    failures++;
                }
            }
            for (String className : expected.keySet()) {
                if (entries.getEntry(className.replace('.', '/') + ".class") == null) {
                    System.out.println(className + ": missing from " + jar);
                    failures++;
                }
            }
        }
        System.out.println(failures == 0 ? "All " + total + " natives of " + expected.size() + " classes declared."
                : failures + " failures.");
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
