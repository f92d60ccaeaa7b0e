import com.google.i18n.phonenumbers.PhoneNumberMatch;
import com.google.i18n.phonenumbers.PhoneNumberUtil;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The phone finder of libphonenumber on one whole text, for bench/peers/run.sh:
 * findNumbers(text, "US", Leniency.POSSIBLE, Long.MAX_VALUE), every match
 * taken (the finder is lazy). Warm-up (metadata loaded, code compiled by the
 * JIT): calls on a small text for two seconds, then on the text itself for a
 * second when it is under a megabyte. Then calls are timed until there are
 * ROUNDS of them and a second has passed, none started after SECONDS; their
 * median is printed. A kilobyte is 1,024 bytes of the file's UTF-8.
 *
 * Usage: java -cp libphonenumber.jar:. PhoneFinderBench ROUNDS SECONDS WARMUP_FILE FILE
 * Prints: name, KB, matches, rounds, median ms, ms per KB.
 */
public final class PhoneFinderBench {
    private static final double WARMUP_SMALL_MS = 2000;
    private static final double WARMUP_SELF_MS = 1000;
    private static final long WARMUP_SELF_BELOW_BYTES = 1 << 20;
    private static final double MIN_TIMED_MS = 1000;
    private static final PhoneNumberUtil util = PhoneNumberUtil.getInstance();

    private static long find(String text) {
        long matches = 0;
        for (PhoneNumberMatch match : util.findNumbers(text, "US", PhoneNumberUtil.Leniency.POSSIBLE,
                Long.MAX_VALUE)) {
            if (match.end() > match.start()) matches++;
        }
        return matches;
    }

    private static void warmUp(String text, double forMs) {
        long start = System.nanoTime();
        while ((System.nanoTime() - start) / 1e6 < forMs) find(text);
    }

    private static String read(String file) throws Exception {
        return new String(Files.readAllBytes(Paths.get(file)), StandardCharsets.UTF_8);
    }

    public static void main(String[] args) throws Exception {
        int rounds = Integer.parseInt(args[0]);
        double budgetMs = Double.parseDouble(args[1]) * 1000;
        String warmup = read(args[2]);
        long bytes = Files.size(Paths.get(args[3]));
        String text = read(args[3]);
        warmUp(warmup, WARMUP_SMALL_MS);
        if (bytes < WARMUP_SELF_BELOW_BYTES) warmUp(text, WARMUP_SELF_MS);
        List<Double> ms = new ArrayList<>();
        double spent = 0;
        long found = 0;
        while ((ms.size() < rounds || spent < MIN_TIMED_MS) && (ms.isEmpty() || spent < budgetMs)) {
            long start = System.nanoTime();
            found = find(text);
            double call = (System.nanoTime() - start) / 1e6;
            ms.add(call);
            spent += call;
        }
        Collections.sort(ms);
        int n = ms.size();
        double median = n % 2 == 1 ? ms.get(n / 2) : (ms.get(n / 2 - 1) + ms.get(n / 2)) / 2;
        double kb = bytes / 1024.0;
        System.out.printf("%s %.1f %d %d %.2f %.4f%n", Paths.get(args[3]).getFileName(), kb, found, n,
                median, median / kb);
    }
}
