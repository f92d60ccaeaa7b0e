package com.orvik;

import java.util.Objects;

/**
 * The device settings one request is read under: what an Android device
 * keeps in "persist.sys.language" and "persist.sys.country", and the clock.
 * A null field stands for the host's own setting (on Android the device's
 * properties, elsewhere the process's locale; the real clock); an empty string
 * is a setting that is unset.
 *
 * <pre>{@code
 * Device british = new Device("en-GB", "GB", 1330948800L);  // 5 March 2012, noon
 * Range[] found = core.getTextEntities("Ring 020 7946 0958 on Monday", british);
 * }</pre>
 *
 * <p>Immutable; one instance may serve any number of threads at once.
 */
public final class Device {
    /** Every setting the host's own. */
    public static final Device HOST = new Device(null, null, null);

    private final String languageTag;
    private final String country;
    private final Long clockSeconds;

    /**
     * @param languageTag the device's language, such as "en-US" or "de": the
     *     language used when a text's own is unclear, and the country when
     *     {@code country} gives none; null for the host's own
     * @param country the device's country, such as "US" or "GB": it chooses
     *     among the country-specific phone and address recognisers; null for
     *     the host's own
     * @param clockSeconds the current time in Unix seconds, for date values
     *     and two-digit years; null for the real clock
     */
    public Device(String languageTag, String country, Long clockSeconds) {
        this.languageTag = languageTag;
        this.country = country;
        this.clockSeconds = clockSeconds;
    }

    /** A device on the real clock. */
    public Device(String languageTag, String country) {
        this(languageTag, country, null);
    }

    public String getLanguageTag() {
        return languageTag;
    }

    public String getCountry() {
        return country;
    }

    public Long getClockSeconds() {
        return clockSeconds;
    }

    @Override
    public boolean equals(Object other) {
        if (this == other) return true;
        if (!(other instanceof Device)) return false;
        Device that = (Device) other;
        return Objects.equals(languageTag, that.languageTag) && Objects.equals(country, that.country)
                && Objects.equals(clockSeconds, that.clockSeconds);
    }

    @Override
    public int hashCode() {
        return Objects.hash(languageTag, country, clockSeconds);
    }

    @Override
    public String toString() {
        return "Device[" + languageTag + ", " + country + ", " + clockSeconds + "]";
    }
}
