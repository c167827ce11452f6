package jvmtest;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The scripted Java side of the app for the native library's tests. The app
 * classes record every call here, with its arguments, and answer from a table
 * the test fills through JNI before it makes the call.
 *
 * An answer is looked up first under the method name, a space and the first
 * argument ("getRemoteConfigInt interstitialNumber", "getConfig 9"), then
 * under the method name alone; without an answer a method gives Java's
 * default (false, 0, the empty text). A method named in {@link #fail} throws
 * instead of answering, after its call was recorded.
 *
 * Each call is logged as one line of plain ASCII: the method name and the
 * arguments in parentheses, texts quoted with every character outside
 * printable ASCII written as a UTF-16 unit escape (so an emoji shows as its
 * two surrogates and U+FFFD as \ufffd), longs with an L.
 */
public final class JavaSide {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Object> answers = new HashMap<>();
    private static final Map<String, String> failures = new HashMap<>();

    private JavaSide() {}

    // --- for the test ---

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        failures.clear();
    }

    /** A text answer; null makes the method answer a null string. */
    public static synchronized void answerText(String key, String value) { answers.put(key, new Text(value)); }

    public static synchronized void answerBoolean(String key, boolean value) { answers.put(key, value); }

    public static synchronized void answerInt(String key, int value) { answers.put(key, value); }

    public static synchronized void answerLong(String key, long value) { answers.put(key, value); }

    public static synchronized void answerDouble(String key, double value) { answers.put(key, value); }

    /** Makes every method of this name throw an IllegalStateException with the message. */
    public static synchronized void fail(String method, String message) { failures.put(method, message); }

    /** The calls logged since the last take, oldest first. */
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static int liveThreads() { return Thread.getAllStackTraces().size(); }

    // --- for the app classes ---

    public static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            appendValue(line, args[i]);
        }
        calls.add(line.append(')').toString());
        String failure = failures.get(method);
        if (failure != null) throw new IllegalStateException(failure);
    }

    public static boolean bool(String method, Object... args) {
        Object answer = call(method, args);
        return answer != null && (Boolean) answer;
    }

    public static int integer(String method, Object... args) {
        Object answer = call(method, args);
        return answer == null ? 0 : (Integer) answer;
    }

    public static long longValue(String method, Object... args) {
        Object answer = call(method, args);
        return answer == null ? 0L : (Long) answer;
    }

    public static double doubleValue(String method, Object... args) {
        Object answer = call(method, args);
        return answer == null ? 0.0 : (Double) answer;
    }

    public static String text(String method, Object... args) {
        Object answer = call(method, args);
        return answer == null ? "" : ((Text) answer).value;
    }

    private static synchronized Object call(String method, Object... args) {
        record(method, args);
        if (args.length > 0) {
            Object answer = answers.get(method + " " + args[0]);
            if (answer != null) return answer;
        }
        return answers.get(method);
    }

    private static void appendValue(StringBuilder line, Object value) {
        if (value instanceof String) {
            line.append('"');
            for (char c : ((String) value).toCharArray()) {
                if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') line.append(c);
                else line.append(String.format("\\u%04x", (int) c));
            }
            line.append('"');
        } else if (value instanceof Long) {
            line.append(value).append('L');
        } else {
            line.append(value);
        }
    }

    /** A text answer, so that a null string is an answer too. */
    private static final class Text {
        final String value;

        Text(String value) { this.value = value; }
    }
}
