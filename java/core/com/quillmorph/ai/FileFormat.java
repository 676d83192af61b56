package com.quillmorph.ai;

import java.util.ArrayList;

/** A file format that the host can write. */
public class FileFormat extends NativeObject {
    private final String name;
    private final String title;
    private final String extension;
    private final long options;

    public FileFormat(int handle, String name, String title, String extension, long options) {
        super(handle);
        this.name = name;
        this.title = title;
        this.extension = extension;
        this.options = options;
    }

    public String getName() {
        return name;
    }

    // Implemented by the plug-in.
    public static native ArrayList<FileFormat> getFileFormats();
}
