package com.orvik;

/**
 * The Java side of liborvik.
 *
 * <p>Loading this class loads the native library "orvik", whose JNI_OnLoad
 * registers the native methods below. Every method may be called from any
 * number of threads at once, each call with its own {@link Device}; no
 * answer depends on an earlier call. Nothing throws but the JVM's own
 * {@link OutOfMemoryError}.
 *
 * <pre>{@code
 * OrvikCore core = new OrvikCore();
 * Device device = new Device("en-US", "US");
 * Range touched = core.getTextEntity("Call (650) 555-1234 now", 11, device);
 * // phone [5, 19) en_US
 * Range[] all = core.getTextEntities("Mail bob@example.com or call (650) 555-1234", device);
 * // nouns [0, 4), email [5, 20), phone [29, 43) en_US
 * }</pre>
 */
public final class OrvikCore {
    static {
        System.loadLibrary("orvik");
    }

    /**
     * Analyses text around a touch, on the host's own device settings.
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

    /**
     * {@link #nativeGetTextEntity} read under the settings of device (null
     * stands for {@link Device#HOST}), for this call only.
     */
    public Range getTextEntity(String text, int position, Device device) {
        Device settings = device != null ? device : Device.HOST;
        Long clock = settings.getClockSeconds();
        return nativeGetTextEntityOnDevice(text, position, settings.getLanguageTag(),
                settings.getCountry(), clock != null, clock != null ? clock : 0L);
    }

    /** {@link #getTextEntities(String, Device)} on the host's own settings. */
    public Range[] getTextEntities(String text) {
        return getTextEntities(text, Device.HOST);
    }

    /**
     * Every entity of a text: for each word (token) of the text, the answer
     * of one touch inside it (at its second UTF-16 unit, at its only unit when
     * it has one), each distinct answer other than "text" once, ordered by
     * start, then end. Each equals what {@link #getTextEntity(String, int,
     * Device)} answers for that touch. Entities may overlap (a date inside an
     * address, one phone number read two ways).
     *
     * @param text the text; null answers null
     * @param device the settings to read it under, for this call only; null
     *     stands for {@link Device#HOST}
     * @return the entities (empty when there are none), or null for a null
     *     text, a text longer than 16 Mi (16,777,216) chars (the longest the
     *     call reads) or a failure inside the library
     */
    public Range[] getTextEntities(String text, Device device) {
        Device settings = device != null ? device : Device.HOST;
        Long clock = settings.getClockSeconds();
        return nativeGetTextEntities(text, settings.getLanguageTag(), settings.getCountry(),
                clock != null, clock != null ? clock : 0L);
    }

    private native Range nativeGetTextEntityOnDevice(String text, int position,
            String deviceLanguage, String deviceCountry, boolean hasClock, long clockSeconds);

    private native Range[] nativeGetTextEntities(String text, String deviceLanguage,
            String deviceCountry, boolean hasClock, long clockSeconds);
}
