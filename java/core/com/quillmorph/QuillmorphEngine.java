package com.quillmorph;

import com.quillmorph.ai.Annotator;
import com.quillmorph.ai.LiveEffect;
import com.quillmorph.ai.Tool;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.function.Predicate;
import java.util.function.Supplier;

/**
 * The Java side's engine: the plug-in starts it, hands it host events and shuts it down.
 * Recording members for tests: calls (one line per callback), destroyCount, lastError, and
 * keyEventResult, the answer of onHandleKeyEvent (true swallows the key).
 */
public final class QuillmorphEngine {
    // The events onHandleEvent receives.
    static final int EVENT_STARTUP = 0;
    static final int EVENT_SHUTDOWN = 1;
    static final int EVENT_ACTIVATED = 2;
    static final int EVENT_DEACTIVATED = 3;
    static final int EVENT_ABOUT = 4;

    // The key event types and modifier bits onHandleKeyEvent receives. Caps Lock sets two bits.
    static final int KEY_DOWN = 7;
    static final int KEY_UP = 8;
    static final int MODIFIER_SHIFT = 0x200;
    static final int MODIFIER_CONTROL = 0x1000;
    static final int MODIFIER_ALT = 0x800;
    static final int MODIFIER_MENU_KEY = 0x100;
    static final int MODIFIER_CAPS_LOCK = 0x408;

    // What the plug-in delivered, one line per call, for tests that read it through JNI.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    public static volatile int destroyCount;
    public static volatile Throwable lastError;
    public static volatile boolean keyEventResult;
    // Benchmarks turn the records of the busiest callbacks (tool events, timer ticks) off, so that
    // what they time is the plug-in's work.
    public static volatile boolean recordingCalls = true;
    // The callbacks, as "Class.method" separated by commas, that throw once they have recorded their
    // call; null for none.
    public static volatile String failingCallback;

    // A core.jar built to fail at start-up carries this resource, naming the operation that throws.
    private static final String FAILURE = readFailure();

    private QuillmorphEngine() {
    }

    // The plug-in folder the plug-in started the Java side with.
    public static volatile String pluginFolder;

    // A plug-in folder asks init for a tool, an effect and an annotator through the option
    // -Dquillmorph.startupObjects= of its jvm.ini: some of "tool", "effect" and "annotator",
    // comma-separated. Tools can be made only while the plug-in starts, and a reload runs init again
    // with fresh classes while the host keeps what the first init made: a later init finds those
    // instead, unless "every-init" asks it to make them again.
    static final String STARTUP_OBJECTS = "quillmorph.startupObjects";
    static final String TOOL_TITLE = "Quillmorph Pen";
    static final String EFFECT_NAME = "Outline";
    static final String ANNOTATOR_NAME = "Quillmorph Marks";

    // What init made or found, for tests that read it through JNI.
    public static final List<Object> startupObjects = Collections.synchronizedList(new ArrayList<>());

    public static void init(String folder) {
        pluginFolder = folder;
        System.out.println("QuillmorphEngine.init: " + folder);
        calls.add("init " + folder);
        if ("init".equals(FAILURE))
            throw new RuntimeException("QuillmorphEngine.init fails in this core.jar");
        String asked = System.getProperty(STARTUP_OBJECTS);
        if (asked != null)
            makeStartupObjects(Arrays.asList(asked.split(",")));
    }

    private static void makeStartupObjects(List<String> asked) {
        boolean everyInit = asked.contains("every-init");
        if (asked.contains("tool"))
            keep(everyInit ? null : find(Tool.getTools(), tool -> TOOL_TITLE.equals(tool.getName())),
                    () -> Tool.create(TOOL_TITLE, 0, 0, null, null));
        if (asked.contains("effect"))
            keep(everyInit ? null : find(LiveEffect.getEffects(), effect -> EFFECT_NAME.equals(effect.getName())),
                    QuillmorphEngine::makeEffect);
        if (asked.contains("annotator"))
            keep(everyInit ? null : find(Annotator.getAnnotators(), annotator -> true),
                    () -> Annotator.create(ANNOTATOR_NAME));
    }

    private static LiveEffect makeEffect() {
        LiveEffect effect = LiveEffect.create(EFFECT_NAME, "Quillmorph Outline", 0, 3, 0, 1, 0);
        if (effect != null)
            effect.addMenuItem("Quillmorph Outline", "Quillmorph", "Outline...");
        return effect;
    }

    private static <T> T find(List<T> objects, Predicate<T> wanted) {
        for (T object : objects)
            if (wanted.test(object))
                return object;
        return null;
    }

    private static void keep(Object found, Supplier<Object> make) {
        Object kept = found != null ? found : make.get();
        if (kept == null)
            throw new IllegalStateException("the host refused a start-up object");
        startupObjects.add(kept);
        System.out.println("QuillmorphEngine.init: " + (found != null ? "found " : "made ") + kept);
    }

    public static void destroy() {
        destroyCount++;
        calls.add("destroy");
        failIfAsked("QuillmorphEngine.destroy");
    }

    public static void reportError(Throwable error) {
        lastError = error;
        calls.add("reportError " + error);
        failIfAsked("QuillmorphEngine.reportError");
        error.printStackTrace(System.out);
    }

    public static void onHandleEvent(int event) {
        calls.add("onHandleEvent " + event);
        System.out.println("QuillmorphEngine.onHandleEvent " + event);
        failIfAsked("QuillmorphEngine.onHandleEvent");
    }

    public static boolean onHandleKeyEvent(int type, int key, char character, int modifiers) {
        calls.add("onHandleKeyEvent " + type + " " + key + " " + (int) character + " " + modifiers);
        System.out.println("QuillmorphEngine.onHandleKeyEvent " + type + " " + key + " " + printable(character) + " "
                + modifiers);
        failIfAsked("QuillmorphEngine.onHandleKeyEvent");
        return keyEventResult;
    }

    // A control character would act on the terminal (a carriage return, an escape sequence): it is
    // printed escaped instead.
    private static String printable(char character) {
        switch (character) {
        case '\b':
            return "\\b";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        default:
            return Character.isISOControl(character) ? String.format("\\u%04x", (int) character)
                    : String.valueOf(character);
        }
    }

    /**
     * Runs a script: a Runnable class of the core side, named with dots, inside one execution of the
     * plug-in (between its begin and end). Answers "done", or what the script threw.
     */
    public static String runScript(String className) {
        com.quillmorph.ai.Document.beginExecution();
        try {
            Class<?> script = Class.forName(className, true, QuillmorphEngine.class.getClassLoader());
            ((Runnable) script.getDeclaredConstructor().newInstance()).run();
            return "done";
        } catch (Throwable failure) {
            failure.printStackTrace(System.out);
            return failure.toString();
        } finally {
            com.quillmorph.ai.Document.endExecution();
        }
    }

    /** Throws when tests asked the callback to fail. */
    public static void failIfAsked(String callback) {
        String failing = failingCallback;
        if (failing != null && Arrays.asList(failing.split(",")).contains(callback))
            throw new RuntimeException(callback + " fails as asked");
    }

    private static String readFailure() {
        try (InputStream in = QuillmorphEngine.class.getResourceAsStream("failure.txt")) {
            return in == null ? null : new String(in.readAllBytes(), StandardCharsets.UTF_8).trim();
        } catch (IOException e) {
            throw new IllegalStateException(e);
        }
    }

    // Implemented by the plug-in.
    protected static native String nativeReload();
    public static native boolean launch(String target);
    public static native long getNanoTime();
    protected static native boolean nativeIsDown(int virtualKey);
    protected static native void nativeSetProgressText(String progressText);
    protected static native boolean nativeUpdateProgress(long current, long maximum, boolean visible);
    protected static native void nativeCloseProgress();
    public static native void dispatchNextEvent();
    public static native String getApplicationVersion();
    public static native int getApplicationRevision();
}
