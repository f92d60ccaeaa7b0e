package com.orvik;

/**
 * The Java side of liborvik.
 *
 * <p>Loading this class loads the native library "orvik", whose JNI_OnLoad
 * registers {@link #nativeGetTextEntity}. The method may be called from any
 * number of threads at once.
 */
public final class OrvikCore {
    static {
        System.loadLibrary("orvik");
    }

    /**
     * Analyses text around a touch.
     *
     * @param text the text shown to the user; null answers null
     * @param ignored carries nothing (kept for the method's signature)
     * @param position the touched UTF-16 index into text (a Java string index)
     * @return the entity around the touched word, a "text" range over the
     *     word when nothing more is recognised, or null when the touch is on
     *     no word
     */
    public native Range nativeGetTextEntity(String text, int ignored, int position);

    /** The same as {@code nativeGetTextEntity(text, 0, position)}. */
    public Range getTextEntity(String text, int position) {
        return nativeGetTextEntity(text, 0, position);
    }
}
