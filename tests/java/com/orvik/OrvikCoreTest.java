package com.orvik;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Objects;

import static com.orvik.Checks.check;
import static com.orvik.Checks.finish;
import static com.orvik.Checks.onThreads;

/**
 * The library in a real JVM (run under -Xcheck:jni): registration, the Range
 * it builds, Java string indices across supplementary characters, null and
 * hostile input, and many threads at once.
 */
public final class OrvikCoreTest {
    private static final OrvikCore core = new OrvikCore();

    private static void expectRange(String text, int position, int start, int end, String type) {
        Range range = core.nativeGetTextEntity(text, 0, position);
        String shown = text.length() > 60 ? text.substring(0, 60) + "..." : text;
        String what = "touch " + position + " in \"" + shown + "\": " + range;
        check(range != null, what + " (expected a range)");
        if (range == null) return;
        check(range.start == start && range.end == end, what + " (expected [" + start + ", " + end + "))");
        check(type.equals(range.type), what + " (expected type " + type + ")");
    }

    private static void expectNull(String text, int position) {
        Range range = core.nativeGetTextEntity(text, 0, position);
        check(range == null, "touch " + position + " expected null, got " + range);
    }

    public static void main(String[] args) throws Exception {
        // An ordinary word: "text" over exactly that word, no language, no value.
        Range word = core.nativeGetTextEntity("the quick brown fox", 0, 11);
        check(word != null && word.start == 10 && word.end == 15 && "text".equals(word.type)
                && word.language == null && word.value == null, "plain word: " + word);
        // The first int argument carries nothing.
        check(Objects.equals(word, core.nativeGetTextEntity("the quick brown fox", 12345, 11)),
                "ignored argument changed the answer");

        // No token selected: null.
        expectNull("", 0);
        expectNull("the quick brown fox", 40);
        expectNull("the quick brown fox", -1);
        expectNull("the quick brown fox", Integer.MIN_VALUE);
        expectNull(null, 0);

        // Offsets are Java string indices after a supplementary character
        // (two UTF-16 units), a U+0000 and lone surrogates.
        expectRange("\uD83D\uDE00 hello there", 4, 3, 8, "text");
        expectRange("\uD83D\uDE00\uD83D\uDE00 hello", 6, 5, 10, "text");
        expectRange("x\u0000y word", 5, 4, 8, "text");
        expectRange("\uD800 word", 3, 2, 6, "text");
        expectRange("word \uDC00", 1, 0, 4, "text");
        expectRange("\uD800", 0, 0, 1, "text");

        // A megabyte of words.
        StringBuilder big = new StringBuilder();
        while (big.length() < 1 << 20) big.append("lorem ipsum dolor ");
        expectRange(big.toString(), 18 * 30000 + 7, 18 * 30000 + 6, 18 * 30000 + 11, "text");

        // Eight threads at once get the answers of one.
        final List<String> texts = Arrays.asList(
                "the quick brown fox", "\uD83D\uDE00 hello there", "Call me tomorrow at noon",
                "write to someone@example.com today", "Ein Text auf Deutsch, bitte.",
                "Un texto en espa\u00f1ol para todos", "\u6211\u5728ABC\u516C\u53F8", "");
        final List<Range> expected = new ArrayList<>();
        for (String text : texts) {
            for (int position = 0; position <= text.length(); position++) {
                expected.add(core.nativeGetTextEntity(text, 0, position));
            }
        }
        onThreads(8, thread -> {
            int mismatches = 0;
            int k = 0;
            for (String text : texts) {
                for (int position = 0; position <= text.length(); position++) {
                    if (!Objects.equals(expected.get(k++), core.nativeGetTextEntity(text, 0, position))) {
                        mismatches++;
                    }
                }
            }
            return mismatches;
        }, "answers differ under eight threads");

        finish("OrvikCoreTest");
    }
}
