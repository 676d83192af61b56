package com.quillmorph.ai;

/** A wrapper of a host object that lives in a document. */
public abstract class DocumentObject extends NativeObject {
    public Document document;

    protected DocumentObject(int handle, Document document) {
        super(handle);
        this.document = document;
    }
}
