package com.orvik;

import java.util.Objects;

/**
 * An entity found in a text: its span as Java string indices (end exclusive),
 * its type ("text", "email", "phone", "date" ...), the locale tag of the
 * recogniser that found it ("en_US" ...) or null, and a normalised value
 * (dates and titled names) or null.
 */
public final class Range {
    public final int start;
    public final int end;
    public final String type;
    public final String language;
    public final String value;

    public Range(int start, int end, String type, String language, String value) {
        this.start = start;
        this.end = end;
        this.type = type;
        this.language = language;
        this.value = value;
    }

    @Override
    public boolean equals(Object other) {
        if (this == other) return true;
        if (!(other instanceof Range)) return false;
        Range that = (Range) other;
        return start == that.start && end == that.end && Objects.equals(type, that.type)
                && Objects.equals(language, that.language) && Objects.equals(value, that.value);
    }

    @Override
    public int hashCode() {
        return Objects.hash(start, end, type, language, value);
    }

    @Override
    public String toString() {
        return "Range[" + start + ", " + end + ") " + type
                + (language != null ? " " + language : "")
                + (value != null ? " \"" + value + "\"" : "");
    }
}
