package com.quillmorph.bench;

/** A native that does nothing, bound by the benchmarks themselves: what a native call costs at least. */
public final class NoOp {
    public native int call();
}
