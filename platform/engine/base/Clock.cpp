/*
 * Supplies the current time through a replaceable clock and does calendar work in a selectable
 * time zone. Time reads go through the installed clock, or a built-in one when none is set, and
 * are split into seconds and microseconds from a single reading. The zone lives in the
 * process-wide TZ variable, so changing it and converting local times share one mutex.
 */
#include "engine/base/Clock.h"

#include <sys/time.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {
Clock& systemClock() {
    static Clock clock;
    return clock;
}
std::atomic<Clock*> g_installed{nullptr};

struct ZoneState {
    std::mutex mutex;
    std::string zone;
    bool savedOriginal = false;
    // Keeps an unset TZ apart from one set to an empty string, so that restoring can unset it
    // again.
    bool hadOriginal = false;
    std::string original;
};
ZoneState& zoneState() {
    static ZoneState s;
    return s;
}
}  // namespace

int64_t Clock::nowMicroseconds() const {
    timeval tv{};
    ::gettimeofday(&tv, nullptr);
    return int64_t(tv.tv_sec) * 1000000LL + tv.tv_usec;
}

Clock* Clock::getInstance() {
    Clock* c = g_installed.load();
    return c ? c : &systemClock();
}

void Clock::setInstance(Clock* clock) { g_installed.store(clock); }

time_t Clock::nowSeconds() {
    int64_t us = nowMicros();
    int64_t s = us / 1000000LL;
    // Division truncates toward zero, so times before 1970 need rounding down: -1 microsecond
    // gives 0 and must become -1.
    if (us % 1000000LL < 0) --s;
    return time_t(s);
}

void Clock::getTimeOfDay(long* seconds, long* microseconds) {
    int64_t us = nowMicros();
    int64_t s = us / 1000000LL;
    int64_t rest = us % 1000000LL;
    if (rest < 0) {
        --s;
        // Keeps the microseconds within 0 to 999999: -1 becomes -1 second plus 999999.
        rest += 1000000LL;
    }
    if (seconds) *seconds = long(s);
    if (microseconds) *microseconds = long(rest);
}

void Clock::setTimeZone(const std::string& tz) {
    ZoneState& st = zoneState();
    std::lock_guard<std::mutex> lock(st.mutex);
    // Saved on the first call only; later the variable already holds a value set here.
    if (!st.savedOriginal) {
        const char* o = std::getenv("TZ");
        st.hadOriginal = o != nullptr;
        if (o) st.original = o;
        st.savedOriginal = true;
    }
    st.zone = tz;
    if (!tz.empty()) {
        ::setenv("TZ", tz.c_str(), 1);
    } else if (st.hadOriginal) {
        ::setenv("TZ", st.original.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

const std::string& Clock::getTimeZone() { return zoneState().zone; }

std::tm Clock::localTime(time_t t) {
    std::tm out{};
    std::lock_guard<std::mutex> lock(zoneState().mutex);
    // A failed conversion yields an all-zero tm, not a partly filled one.
    if (!::localtime_r(&t, &out)) out = std::tm{};
    return out;
}

time_t Clock::makeTime(std::tm* t) {
    if (!t) return time_t(-1);
    std::lock_guard<std::mutex> lock(zoneState().mutex);
    return std::mktime(t);
}

std::string Clock::formatTime(const char* format, const std::tm& t) {
    if (!format) return "";
    char buf[256];
    size_t n = std::strftime(buf, sizeof buf, format, &t);
    return std::string(buf, n);
}

}  // namespace engine
