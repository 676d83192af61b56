package com.quillmorph.loader;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.charset.StandardCharsets;

/**
 * Loads the core classes of the plug-in folder through a class loader of its own, so that a
 * reload gives the plug-in fresh classes. The plug-in finds every class it binds through loadClass.
 */
public final class Loader {
    private static final String CORE_JAR = "Core/Java/core.jar";

    // A loader.jar built to fail at start-up carries this resource: "init", "reload", or
    // "loadClass <slash-separated name>", naming the call that throws.
    private static final String FAILURE = readFailure();

    private static volatile String pluginFolder;
    private static volatile ClassLoader coreLoader;

    private Loader() {
    }

    /** The folder ends in '/'. */
    public static void init(String folder) {
        pluginFolder = folder;
        coreLoader = newCoreLoader(folder);
        // The failing variant throws once it is set up, so that the plug-in can be seen to go on.
        failIf("init");
    }

    /**
     * Starts a new class loader over core.jar. The old one stays open: objects of the old classes
     * may still load classes through it.
     */
    public static String reload() {
        failIf("reload");
        String folder = pluginFolder;
        if (folder == null)
            throw new IllegalStateException("Loader.reload before Loader.init");
        coreLoader = newCoreLoader(folder);
        return "reloaded";
    }

    /**
     * Names outside com/quillmorph are delegated to the application's loaders through the core
     * loader's parent, so java/lang/Object comes back as the VM's own class. Unknown names, and
     * every name before init, give null; the plug-in then asks the VM itself.
     */
    public static Class<?> loadClass(String slashName) {
        failIf("loadClass " + slashName);
        ClassLoader loader = coreLoader;
        if (loader == null || slashName == null)
            return null;
        try {
            return Class.forName(slashName.replace('/', '.'), true, loader);
        } catch (ClassNotFoundException e) {
            return null;
        }
    }

    private static ClassLoader newCoreLoader(String folder) {
        File jar = new File(folder + CORE_JAR);
        if (!jar.isFile())
            throw new IllegalStateException("No core classes at " + jar);
        try {
            return new URLClassLoader(new URL[] { jar.toURI().toURL() }, Loader.class.getClassLoader());
        } catch (MalformedURLException e) {
            throw new IllegalStateException(e);
        }
    }

    private static void failIf(String call) {
        if (call.equals(FAILURE))
            throw new RuntimeException("Loader." + call + " fails in this loader.jar");
    }

    private static String readFailure() {
        try (InputStream in = Loader.class.getResourceAsStream("failure.txt")) {
            return in == null ? null : new String(in.readAllBytes(), StandardCharsets.UTF_8).trim();
        } catch (IOException e) {
            throw new IllegalStateException(e);
        }
    }
}
