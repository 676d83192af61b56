package com.quillmorph.ai;

/** A story: the text of one chain of linked text frames. The wrapper owns one count of it. */
@SuppressWarnings("overrides") // equality is the host's; no hash can follow it without asking the host
public class TextStory extends DocumentObject {
    public TextStory(int handle, Document document) {
        super(handle, document);
    }

    // Implemented by the plug-in.
    public native int getLength();
    protected native int nativeGetRange();
    public native TextRange getRange(int start, int end);
    public native TextRange getSelection();
    public native int getIndex();
    public native void reflow();
    @Override
    public native boolean equals(Object other);
    protected static native void nativeRelease(int story);
    protected static native int nativeGetTexListLength(int story);
    protected static native TextItem nativeGetTextFrame(int story, int document, int index);
}
