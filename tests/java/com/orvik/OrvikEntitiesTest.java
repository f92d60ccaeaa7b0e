package com.orvik;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;

import static com.orvik.Checks.check;
import static com.orvik.Checks.finish;
import static com.orvik.Checks.onThreads;

/**
 * The whole-text call and the Device overloads in a real JVM (run under
 * -Xcheck:jni): the answers of one touch per token, Java string indices after
 * supplementary characters, each call's own device settings, eight threads,
 * a megabyte of text, null text.
 */
public final class OrvikEntitiesTest {
    private static final OrvikCore core = new OrvikCore();

    private static final long NOON_2012 = 1330948800L;  // Mon, 05 Mar 2012 12:00:00 GMT
    // The longest text getTextEntities reads, in chars (16 Mi: OrvikCore).
    private static final int LONGEST_TEXT_CHARS = 1 << 24;
    private static final Device US = new Device("en-US", "US", NOON_2012);
    private static final Device GB = new Device("en-GB", "GB", NOON_2012);
    private static final Device DE = new Device("de-DE", "DE", NOON_2012);

    /** A text whose tokens are known: these words, one space between each. */
    private static final class Words {
        final String text;
        final List<Integer> positions = new ArrayList<>();

        Words(String... words) {
            StringBuilder text = new StringBuilder();
            for (String word : words) {
                if (text.length() > 0) text.append(' ');
                // Inside the word: its second unit, its only unit when it has one.
                positions.add(text.length() + (word.length() >= 2 ? 1 : 0));
                text.append(word);
            }
            this.text = text.toString();
        }
    }

    /** One touch per token through getTextEntity: every answer but "text" once, by start, then end. */
    private static List<Range> touchEveryToken(Words words, Device device) {
        List<Range> found = new ArrayList<>();
        for (int position : words.positions) {
            Range range = core.getTextEntity(words.text, position, device);
            if (range != null && !"text".equals(range.type) && !found.contains(range)) found.add(range);
        }
        found.sort(Comparator.<Range>comparingInt(r -> r.start).thenComparingInt(r -> r.end));
        return found;
    }

    private static List<Range> entities(String text, Device device) {
        Range[] all = core.getTextEntities(text, device);
        check(all != null, "no answer for \"" + text + "\"");
        return all == null ? new ArrayList<Range>() : Arrays.asList(all);
    }

    /** The entities of text are those of paragraph, once per copy, each copy stride units on. */
    private static void expectCopies(String text, String paragraph, int stride) {
        List<Range> one = entities(paragraph, US);
        List<Range> all = entities(text, US);
        int copies = (text.length() + stride - paragraph.length()) / stride;
        check(!one.isEmpty() && all.size() == copies * one.size(),
                all.size() + " entities in " + copies + " copies of " + one);
        for (int i = 0; i < all.size() && !one.isEmpty(); i++) {
            Range first = one.get(i % one.size());
            int shift = (i / one.size()) * stride;
            Range expected = new Range(first.start + shift, first.end + shift, first.type,
                    first.language, first.value);
            if (!expected.equals(all.get(i))) {
                check(false, "entity " + i + " of " + text.length() + " units: " + all.get(i)
                        + ", expected " + expected);
                return;
            }
        }
    }

    public static void main(String[] args) throws Exception {
        // Null text: null from every door; no entity: an empty array.
        check(core.getTextEntities(null) == null, "null text");
        check(core.getTextEntities(null, US) == null, "null text on a device");
        check(core.getTextEntity(null, 0, US) == null, "null text, touched on a device");
        check(entities("", US).isEmpty(), "empty text");
        check(entities("the quick brown fox", US).isEmpty(), "plain words");
        char[] longest = new char[LONGEST_TEXT_CHARS + 1];
        Arrays.fill(longest, 'a');
        check(core.getTextEntities(new String(longest), US) == null, "longer than the call reads");

        // Exactly the answers of one touch per token, on several devices
        // (a null device is the host's own).
        List<Words> texts = Arrays.asList(
                new Words("Mail", "bob@example.com", "or", "call", "555-1234", "today"),
                new Words("Ring", "020", "7946", "0958", "or", "write", "to", "10", "Downing",
                        "Street", "London", "SW1A", "2AA"),
                new Words("Lunch", "on", "March", "5", "2012", "at", "10:30", "with", "Dr.", "Smith"),
                new Words("Friedrichstra\u00dfe", "123", "10117", "Berlin", "am", "12.", "M\u00e4rz",
                        "2013"),
                new Words("\uD83D\uDE00", "hello", "bob@example.com", "\uD83D\uDE00\uD83D\uDE00",
                        "call", "555-1234", "\uD800", "x"));
        int listed = 0;
        for (Words words : texts) {
            // Each with a clock: the real one could pass a second between the
            // two ways of asking, and a date takes its time of day from it.
            for (Device device : Arrays.asList(US, GB, DE, new Device("", "", NOON_2012))) {
                List<Range> whole = entities(words.text, device);
                check(whole.equals(touchEveryToken(words, device)),
                        "\"" + words.text + "\" on " + device + ": " + whole + " vs one touch per token "
                                + touchEveryToken(words, device));
                listed += whole.size();
            }
        }
        check(listed > 20, "only " + listed + " entities in the texts");
        // No device is the host's own (a text without dates: the real clock).
        Words undated = new Words("Mail", "bob@example.com", "or", "call", "555-1234");
        check(entities(undated.text, null).equals(touchEveryToken(undated, null))
                        && Arrays.equals(core.getTextEntities(undated.text),
                                core.getTextEntities(undated.text, Device.HOST))
                        && core.getTextEntities(undated.text).length == 3,
                "no device is the host's: " + entities(undated.text, null));

        // Java string indices after supplementary characters and a lone surrogate.
        check(entities("\uD83D\uDE00 \uD800 bob@example.com", US)
                        .equals(Arrays.asList(new Range(5, 20, "email", null, null))),
                "email after an emoji: " + entities("\uD83D\uDE00 \uD800 bob@example.com", US));

        // Each call reads its own device: the country picks the phone
        // recogniser, the clock gives a date its year, a touch honours them too.
        String ring = "Ring 020 7946 0958 on 5 March";
        check(entities(ring, GB).contains(new Range(5, 18, "phone", "en_GB", null)),
                "British phone: " + entities(ring, GB));
        check(!entities(ring, GB).equals(entities(ring, US)), "the country changed nothing");
        check(new Range(5, 18, "phone", "en_GB", null).equals(core.getTextEntity(ring, 6, GB)),
                "touched on a British device: " + core.getTextEntity(ring, 6, GB));
        String lunch = "Lunch on March 5 at noon";
        Device nextYear = new Device("en-US", "US", NOON_2012 + 365L * 24 * 3600);
        check(entities(lunch, US).toString().contains("2012")
                        && entities(lunch, nextYear).toString().contains("2013"),
                "the clock: " + entities(lunch, US) + " / " + entities(lunch, nextYear));

        // A megabyte of the same lines (an array of some 100,000 Ranges), and
        // one with those lines at its start and its end only: each copy's
        // entities are the first copy's, moved.
        String paragraph = "Call 555-1234 or mail bob@example.com on March 5, 2012 at 10:30.\n";
        StringBuilder many = new StringBuilder();
        while (many.length() < 1 << 20) many.append(paragraph);
        expectCopies(many.toString(), paragraph, paragraph.length());
        StringBuilder blank = new StringBuilder();
        while (blank.length() < 1 << 20) blank.append("                \n");
        String megabyte = paragraph + blank + paragraph;
        expectCopies(megabyte, paragraph, paragraph.length() + blank.length());

        // Eight threads, each with its own device, get the answers of one.
        final List<Device> devices = Arrays.asList(US, GB, DE, new Device("en-IE", "IE", NOON_2012),
                new Device("fr-FR", "FR", NOON_2012), new Device("en-NZ", "NZ", NOON_2012 + 60),
                nextYear, new Device("", "", 0L));
        final List<List<Range>> alone = new ArrayList<>();
        for (Device device : devices) {
            for (Words words : texts) alone.add(entities(words.text, device));
        }
        // A thread a device.
        final int threads = devices.size();
        onThreads(threads, thread -> {
            int mismatches = 0;
            for (int k = 0; k < texts.size(); k++) {
                Range[] got = core.getTextEntities(texts.get(k).text, devices.get(thread));
                if (got == null || !Arrays.asList(got).equals(alone.get(thread * texts.size() + k))) {
                    mismatches++;
                }
            }
            return mismatches;
        }, "lists differ under eight threads");

        finish("OrvikEntitiesTest");
    }
}
