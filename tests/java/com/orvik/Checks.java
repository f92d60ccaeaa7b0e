package com.orvik;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.function.IntUnaryOperator;

/**
 * What the JVM tests share: a check that counts what failed, the same work on
 * many threads at once, and the program's verdict (any failure prints
 * "FAILED", which the test run looks for, and exits 1).
 *
 *   Checks.check(range != null, "touch 3 (expected a range)");
 *   Checks.onThreads(8, thread -> mismatchesOf(thread), "answers differ under eight threads");
 *   Checks.finish("OrvikCoreTest");
 */
final class Checks {
    // Rounds of its work each thread does, for the threads' calls to overlap.
    private static final int ROUNDS = 20;
    private static int failures = 0;

    private Checks() {}

    static void check(boolean condition, String what) {
        if (!condition) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    /**
     * Runs mismatchesOf(thread) ROUNDS times on each of `threads` threads at
     * once; a thread whose rounds counted any mismatch fails as "N what".
     */
    static void onThreads(int threads, IntUnaryOperator mismatchesOf, String what) throws Exception {
        ExecutorService pool = Executors.newFixedThreadPool(threads);
        List<Future<Integer>> results = new ArrayList<>();
        for (int t = 0; t < threads; t++) {
            final int thread = t;
            results.add(pool.submit(() -> {
                int mismatches = 0;
                for (int round = 0; round < ROUNDS; round++) mismatches += mismatchesOf.applyAsInt(thread);
                return mismatches;
            }));
        }
        for (Future<Integer> result : results) {
            int mismatches = result.get();
            check(mismatches == 0, mismatches + " " + what);
        }
        pool.shutdown();
    }

    static void finish(String test) {
        if (failures > 0) {
            System.out.println(failures + " check(s) FAILED");
            System.exit(1);
        }
        System.out.println(test + ": all checks passed");
    }
}
