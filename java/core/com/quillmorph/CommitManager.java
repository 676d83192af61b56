package com.quillmorph;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * Writes pending Java-side changes to the host before natives read or change whole documents.
 * The stand-in keeps no pending changes; calls records each commit ("commit null" for all of them).
 */
public final class CommitManager {
    // What the plug-in delivered, one line per call, for tests that read it through JNI.
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    private CommitManager() {
    }

    public static void commit(Object target) {
        calls.add("commit " + target);
    }
}
