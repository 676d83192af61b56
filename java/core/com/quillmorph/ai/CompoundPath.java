package com.quillmorph.ai;

/** Compound path art. */
public class CompoundPath extends Item {
    CompoundPath(int handle, Document document) {
        super(handle, document);
    }
}
