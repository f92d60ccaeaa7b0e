package com.orvik;

import java.io.ByteArrayOutputStream;
import java.io.InputStream;

/**
 * Loading the library where com.orvik.Range cannot be found: JNI_OnLoad looks
 * the class up once and, without it, fails cleanly. Loading OrvikCore then
 * throws a LinkageError (nothing crashes, no native method is left half
 * registered), and the JVM goes on.
 */
public final class OrvikLoadTest {
    /** Defines com.orvik.OrvikCore itself and has no com.orvik.Range. */
    private static final class WithoutRange extends ClassLoader {
        WithoutRange() {
            super(OrvikLoadTest.class.getClassLoader());
        }

        @Override
        protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
            if (name.equals("com.orvik.Range")) throw new ClassNotFoundException(name);
            if (!name.equals("com.orvik.OrvikCore")) return super.loadClass(name, resolve);
            synchronized (getClassLoadingLock(name)) {
                Class<?> loaded = findLoadedClass(name);
                if (loaded != null) return loaded;
                try (InputStream in = getParent().getResourceAsStream("com/orvik/OrvikCore.class")) {
                    ByteArrayOutputStream bytes = new ByteArrayOutputStream();
                    byte[] buffer = new byte[4096];
                    for (int n; (n = in.read(buffer)) > 0; ) bytes.write(buffer, 0, n);
                    return defineClass(name, bytes.toByteArray(), 0, bytes.size());
                } catch (java.io.IOException e) {
                    throw new ClassNotFoundException(name, e);
                }
            }
        }
    }

    public static void main(String[] args) throws Exception {
        Throwable thrown = null;
        try {
            Class.forName("com.orvik.OrvikCore", true, new WithoutRange());
        } catch (Throwable t) {
            thrown = t;
        }
        if (!(thrown instanceof LinkageError)) {
            System.out.println("FAILED: loading without com.orvik.Range gave " + thrown);
            System.exit(1);
        }
        System.out.println("OrvikLoadTest: loading without com.orvik.Range failed cleanly: " + thrown);
    }
}
