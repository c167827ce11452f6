/*
 * Formats a printf-style message into a fixed buffer and passes it to engine::log as one call,
 * with the priority reduced to a letter.
 */
#pragma once
// The Android log call, mapped to the engine log: one line
// "<priority letter>/<tag>: <message>" per call.

#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"

enum android_LogPriority {
    ANDROID_LOG_UNKNOWN = 0,
    ANDROID_LOG_DEFAULT,
    ANDROID_LOG_VERBOSE,
    ANDROID_LOG_DEBUG,
    ANDROID_LOG_INFO,
    ANDROID_LOG_WARN,
    ANDROID_LOG_ERROR,
    ANDROID_LOG_FATAL,
    ANDROID_LOG_SILENT,
};

inline int __android_log_print(int prio, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));

inline int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
    // Indexed by priority: ANDROID_LOG_INFO is 4 and gives 'I'. Values outside 0 to 8 give '?'.
    static const char letters[] = "??VDIWEFS";
    char letter = prio >= 0 && prio <= ANDROID_LOG_SILENT ? letters[prio] : '?';
    char message[1024];
    va_list args;
    va_start(args, fmt);
    message[0] = '\0';
    // Longer text is cut to 1023 characters, yet n is the full length and is what the caller gets.
    int n = fmt ? std::vsnprintf(message, sizeof message, fmt, args) : 0;
    va_end(args);
    if (n < 0) message[0] = '\0';
    engine::log("%c/%s: %s", letter, tag ? tag : "", message);
    return n < 0 ? 0 : n;
}
