/*
 * Keeps typed settings in memory and stores them as one JSON object. The first getInstance loads
 * the file, or its ".bak" copy when the file cannot be used, and hooks the end of the frame.
 * Setters only mark the store dirty; onFrameEnd, flush or destroyInstance leads to the write,
 * which fills a temporary file and renames it over the real one. What load found out about the
 * file (good, damaged or unreadable) decides what a later write does with it. Getters convert
 * between the stored kinds and fall back to the caller's default.
 */
#include "engine/io/UserDefault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr const char* kFileName = "UserDefault.json";
// 32 << 20 is 33554432 bytes. A file above this is treated as damaged without allocating memory
// for it.
constexpr size_t kMaxStoreSize = size_t(32) << 20;

UserDefault* s_instance = nullptr;
std::string s_path;  // "" = the writable path's default file

std::string backupPath(const std::string& path) { return path + ".bak"; }
std::string damagedPath(const std::string& path) { return path + ".damaged"; }
std::string tempPath(const std::string& path) { return path + ".tmp"; }

// write may take fewer bytes than asked, so the loop goes on from where it stopped and repeats
// calls interrupted by a signal. A result of 0 counts as failure, which keeps the loop from
// spinning. errno is left for the caller's message.
bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// A rename survives a power loss only once the folder that holds the name is synced too. This is
// best effort: the new file is already in place, so an error is not reported.
void syncFolder(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent part and lies in the current folder.
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Converts a text only when all of it is one number: "12" and "1e3" pass, "12px" and "" fail, and
// "1.5" passes only with allowFraction. `out` is written only on success. Infinity can pass, so a
// caller that needs a finite number must check for it.
bool parseWhole(const std::string& text, bool allowFraction, double& out) {
    if (text.empty()) return false;
    const char* s = text.c_str();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s, &end);
    // strtod stops at a zero byte, so the length comparison rejects a text that has one inside it.
    // ERANGE rejects numbers too large or too small for a double.
    if (errno == ERANGE || end == s || *end != '\0' || text.size() != std::strlen(s)) return false;
    if (!allowFraction && v != std::trunc(v)) return false;
    out = v;
    return true;
}

// Reads the members of the top-level object as settings values. Parsing is
// iterative and builds no document, so no nesting depth in a damaged file can
// exhaust the stack; nested arrays and objects (no settings values) and nulls
// are skipped.
template <class Entry, class Entries>
struct StoreHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, StoreHandler<Entry, Entries>> {
    Entries* out = nullptr;
    int depth = 0;
    bool notObject = false;
    std::string key;

    // Only direct members of the top-level object (depth 1) are stored, and a repeated key keeps
    // its last value. A scalar at depth 0 means that the document is no object; returning false
    // ends the parse.
    bool put(Entry e) {
        if (depth == 0) {
            notObject = true;
            return false;
        }
        if (depth == 1) (*out)[key] = std::move(e);
        return true;
    }
    bool Null() {
        // A null creates no entry; at the top level it ends the parse like any other scalar.
        if (depth == 0) notObject = true;
        return depth > 0;
    }
    bool Bool(bool b) {
        Entry e;
        e.kind = Entry::Kind::Bool;
        e.b = b;
        return put(std::move(e));
    }
    bool Int64(int64_t i) {
        Entry e;
        e.kind = Entry::Kind::Int;
        e.i = i;
        return put(std::move(e));
    }
    bool Int(int i) { return Int64(i); }
    bool Uint(unsigned u) { return Int64(u); }
    // The reader picks a callback by the size of the number, so the integer forms are all brought
    // to Int64. A value above INT64_MAX, such as 9223372036854775808, does not fit and is kept as
    // a double.
    bool Uint64(uint64_t u) {
        if (u <= uint64_t(INT64_MAX)) return Int64(int64_t(u));
        return Double(double(u));
    }
    bool Double(double d) {
        Entry e;
        e.kind = Entry::Kind::Double;
        e.d = d;
        return put(std::move(e));
    }
    bool String(const char* str, rapidjson::SizeType length, bool) {
        Entry e;
        e.kind = Entry::Kind::String;
        e.s.assign(str, length);
        return put(std::move(e));
    }
    bool StartObject() {
        ++depth;
        return true;
    }
    bool Key(const char* str, rapidjson::SizeType length, bool) {
        // Keys of nested objects are not recorded. In {"a":{"b":1},"c":2} the 1 arrives at depth 2
        // and is dropped, and only "c" is stored.
        if (depth == 1) key.assign(str, length);
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        --depth;
        return true;
    }
    bool StartArray() {
        if (depth == 0) {
            notObject = true;
            return false;
        }
        // Arrays raise the depth as objects do, so their elements are not taken for values of the
        // current key.
        ++depth;
        return true;
    }
    bool EndArray(rapidjson::SizeType) {
        --depth;
        return true;
    }
};

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!s_instance) {
        // The path is fixed when the instance is made; a later change needs a new instance, which
        // setFilePath brings about.
        std::string path = s_path.empty() ? FileUtils::getInstance()->getWritablePath() + kFileName : s_path;
        s_instance = new UserDefault(path);
        s_instance->load();
        // The listener is registered once and outlives any single instance. It looks up s_instance
        // at each call, so it does nothing between destroyInstance and the next getInstance, and
        // then serves the new instance.
        static bool listening = false;
        if (!listening) {
            // Changes of a frame reach the file when the frame ends.
            Director::getInstance()->addFrameEndListener("engine.UserDefault", [] {
                if (s_instance) s_instance->onFrameEnd();
            });
            listening = true;
        }
    }
    return s_instance;
}

void UserDefault::destroyInstance() {
    if (!s_instance) return;
    // This is the last chance to save: the instance is deleted whether or not the write succeeds.
    s_instance->flush();
    delete s_instance;
    s_instance = nullptr;
}

void UserDefault::setFilePath(const std::string& path) {
    // The old instance must go first, so that its pending changes are written to the old path.
    destroyInstance();
    s_path = path;
}

std::string UserDefault::getFilePath() {
    // Asking for the path does not create an instance or read the file.
    if (s_instance) return s_instance->_path;
    return s_path.empty() ? FileUtils::getInstance()->getWritablePath() + kFileName : s_path;
}

UserDefault::UserDefault(std::string path) : _path(std::move(path)) {}

// ---- reading the file ----

UserDefault::ReadResult UserDefault::readStore(const std::string& path, Entries& out, std::string& why) const {
    out.clear();
    // O_NONBLOCK keeps the open from hanging when a pipe stands at this path; the type check below
    // then turns it away.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means that a part of the path is a plain file, so the settings file cannot exist
        // there either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        why = std::strerror(errno);
        return ReadResult::Unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return ReadResult::Unreadable;
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        why = "a folder stands in its place";
        return ReadResult::Folder;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a plain file";
        return ReadResult::Unreadable;
    }
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > kMaxStoreSize) {
        ::close(fd);
        // Damaged rather than Unreadable lets a later write move this file aside and save
        // normally.
        why = "larger than a settings file can be";
        return ReadResult::Damaged;
    }
    std::string text(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ::close(fd);
            return ReadResult::Unreadable;
        }
        // The file may have become shorter since fstat; the text is then cut to what was really
        // read.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    text.resize(got);

    StoreHandler<Entry, Entries> handler;
    handler.out = &out;
    // The stream is bounded by the length, so a zero byte in the file does not pass for the end of
    // the text.
    rapidjson::MemoryStream memory(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
    rapidjson::Reader reader;
    reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNanAndInfFlag>(input, handler);
    // A handler that returns false also makes the reader report an error, so this test comes first
    // to give the more exact reason.
    if (handler.notObject) {
        out.clear();
        why = "the top level is not an object";
        return ReadResult::Damaged;
    }
    if (reader.HasParseError()) {
        // Members read before the error are thrown away, so half a file is never used as settings.
        // A file of zero length ends here as well.
        out.clear();
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s at byte %zu", rapidjson::GetParseError_En(reader.GetParseErrorCode()),
                      reader.GetErrorOffset());
        why = buf;
        return ReadResult::Damaged;
    }
    return ReadResult::Ok;
}

// Tries the main file, then the previous copy, then starts empty. The flags are reset first, and
// only a main file read without error sets _fileGood. A fallback does not mark the store dirty, so
// the main file is written again only after a setting changes.
void UserDefault::load() {
    _values.clear();
    _fileGood = false;
    _fileDamaged = false;
    _writeRefused = false;
    std::string why;
    Entries entries;
    ReadResult main = readStore(_path, entries, why);
    switch (main) {
        case ReadResult::Ok:
            _values = std::move(entries);
            _fileGood = true;
            return;
        case ReadResult::Missing: break;
        case ReadResult::Damaged:
            // Writing stays allowed; the next write renames the damaged file before it puts a new
            // one in place.
            _fileDamaged = true;
            engine::log("UserDefault: cannot read %s (%s)", _path.c_str(), why.c_str());
            break;
        case ReadResult::Folder:
            engine::log("UserDefault: cannot read %s (%s)", _path.c_str(), why.c_str());
            break;
        case ReadResult::Unreadable:
            // What it holds is unknown: it may be the player's whole progress.
            _writeRefused = true;
            engine::log("UserDefault: cannot read %s (%s); it is left as it is and changes are not saved",
                        _path.c_str(), why.c_str());
            break;
    }
    // Reached even when writes are refused, so the game can still run on the older settings.
    const std::string bak = backupPath(_path);
    std::string whyBak;
    ReadResult previous = readStore(bak, entries, whyBak);
    if (previous == ReadResult::Ok) {
        // _fileGood stays false, so the next write does not replace this copy, which is the only
        // good one.
        _values = std::move(entries);
        engine::log("UserDefault: using the previous copy %s", bak.c_str());
        return;
    }
    if (previous != ReadResult::Missing)
        engine::log("UserDefault: cannot read %s (%s)", bak.c_str(), whyBak.c_str());
    // With no main file and no copy this is a first start, and nothing is logged.
    if (main != ReadResult::Missing) engine::log("UserDefault: starting with empty settings");
}

// ---- writing the file ----

bool UserDefault::writeStore() {
    // The whole text is built in memory before the disk is touched.
    rapidjson::StringBuffer buf;
    // Without this flag the writer refuses NaN and infinity. The reader is given the matching
    // flag, so such doubles can be loaded again.
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                      rapidjson::kWriteNanAndInfFlag>
        w(buf);
    w.StartObject();
    for (const auto& [key, e] : _values) {
        w.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        switch (e.kind) {
            case Entry::Kind::Bool: w.Bool(e.b); break;
            case Entry::Kind::Int: w.Int64(e.i); break;
            case Entry::Kind::Double: w.Double(e.d); break;
            case Entry::Kind::String: w.String(e.s.data(), static_cast<rapidjson::SizeType>(e.s.size())); break;
        }
    }
    w.EndObject();

    auto fail = [this](const std::string& what) { return failWrite(what); };

    std::error_code ec;
    auto parent = std::filesystem::path(_path).parent_path();
    // An error here is not examined: if the folder is still missing, the open below fails and
    // reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    const std::string tmp = tempPath(_path);
    // O_TRUNC discards what an interrupted write may have left. Mode 0600 gives a newly created
    // file to its owner alone.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("open " + tmp);
    if (!writeAll(fd, buf.GetString(), buf.GetSize())) {
        // close and unlink may change errno, and failWrite builds its message from it, so the
        // original value is put back. The later failure branches do the same.
        int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("write " + tmp);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the real name
    // pointing at incomplete content.
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("fsync " + tmp);
    }
    ::close(fd);

    // Keep the current good file as the previous copy. A damaged file is not
    // kept there (the copy it would replace is the better one) but beside it.
    if (_fileDamaged) {
        const std::string aside = damagedPath(_path);
        // ENOENT is accepted: the damaged file is gone already and there is nothing to keep.
        if (::rename(_path.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
            int saved = errno;
            ::unlink(tmp.c_str());
            errno = saved;
            return fail("move the damaged file aside to " + aside);
        }
        engine::log("UserDefault: moved the damaged %s aside to %s", _path.c_str(), aside.c_str());
        // Cleared at once, so that a retry after a later failure does not try to move the file a
        // second time.
        _fileDamaged = false;
    }
    if (_fileGood) {
        const std::string bak = backupPath(_path);
        ::unlink(bak.c_str());
        // The link gives the old content a second name without copying it, and the rename below
        // then replaces only the main name. link does not overwrite, hence the unlink before it.
        // Where links are not possible a real copy is made; if that fails too, the save still goes
        // on.
        if (::link(_path.c_str(), bak.c_str()) != 0 && errno != ENOENT) {
            std::error_code copyError;
            std::filesystem::copy_file(_path, bak, std::filesystem::copy_options::overwrite_existing, copyError);
        }
    }
    // rename replaces the name in one step, so a reader finds either the old file or the new one,
    // not a partly written one.
    if (::rename(tmp.c_str(), _path.c_str()) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("rename " + tmp);
    }
    syncFolder(_path);
    // The file now holds what was just written, so the next write may keep it as the previous
    // copy.
    _fileGood = true;
    _lastWriteOk = true;
    _lastError.clear();
    _sameFailures = 0;
    _retryWait = 0.f;
    return true;
}

// Must be called while errno still holds the error of the failed step. The same message in a row
// is logged once, and a different one restarts the count. The first failure sets no wait, so the
// next frame tries again; the second identical one starts the wait of kRetrySeconds.
bool UserDefault::failWrite(const std::string& what) {
    std::string msg = what + ": " + std::strerror(errno);
    if (msg != _lastError) {
        engine::log("UserDefault: cannot write %s (%s)", _path.c_str(), msg.c_str());
        _sameFailures = 0;
    }
    _lastError = msg;
    _lastWriteOk = false;
    // Once a failure repeats, the frames stop trying every time.
    if (++_sameFailures >= 2) _retryWait = kRetrySeconds;
    return false;
}

// Ignores the retry wait, so an explicit call tries at once. The store stays dirty after a
// failure, which is what makes later frames try again.
void UserDefault::flush() {
    if (!_dirty) return;
    if (_writeRefused) {
        _lastWriteOk = false;
        return;
    }
    if (writeStore()) _dirty = false;
}

void UserDefault::onFrameEnd() {
    if (!_dirty || _writeRefused) return;
    if (_retryWait > 0.f) {
        const float dt = Director::getInstance()->getDeltaTime();
        // A NaN, infinite or negative frame time leaves the wait as it was. With 0.5 s left, a
        // frame of 0.2 s brings it to 0.3 s and nothing is written yet.
        if (std::isfinite(dt) && dt > 0.f) _retryWait -= dt;
        if (_retryWait > 0.f) return;
    }
    flush();
}

void UserDefault::markDirty() {
    _dirty = true;
}

// ---- values ----

const UserDefault::Entry* UserDefault::find(const char* key) const {
    // A null key counts as absent, so the getters return their default for it.
    if (!key) return nullptr;
    auto it = _values.find(std::string_view(key));
    return it == _values.end() ? nullptr : &it->second;
}

// Stores the entry and marks the store dirty only if something changed, so setting the same value
// in every frame causes no writes. A new kind is a change too: the integer 1 replaced by the bool
// true is saved.
void UserDefault::set(const char* key, Entry e) {
    if (!key) return;
    auto it = _values.find(std::string_view(key));
    if (it != _values.end()) {
        const Entry& old = it->second;
        // The double is compared by its bytes: a NaN then equals the same NaN and does not dirty
        // the store each time, while 0.0 and -0.0 count as different.
        bool same = old.kind == e.kind && old.b == e.b && old.i == e.i && old.s == e.s &&
                    std::memcmp(&old.d, &e.d, sizeof e.d) == 0;
        if (same) return;
        it->second = std::move(e);
    } else {
        _values.emplace(key, std::move(e));
    }
    markDirty();
}

bool UserDefault::hasKey(const char* key) const { return find(key) != nullptr; }

void UserDefault::deleteValueForKey(const char* key) {
    if (!key) return;
    auto it = _values.find(std::string_view(key));
    // Deleting a key that is not there does not cause a write.
    if (it == _values.end()) return;
    _values.erase(it);
    markDirty();
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    switch (e->kind) {
        case Entry::Kind::Bool: return e->b;
        case Entry::Kind::Int: return e->i != 0;
        case Entry::Kind::Double: return e->d != 0.0;
        case Entry::Kind::String:
            // Only these four exact texts are understood; "yes" or "True" gives the default.
            if (e->s == "true" || e->s == "1") return true;
            if (e->s == "false" || e->s == "0") return false;
            return defaultValue;
    }
    return defaultValue;
}

// Values outside the range of int give the default instead of wrapping. A stored double loses its
// fraction, so 3.9 gives 3, but the text "3.9" gives the default because parseWhole is told to
// refuse fractions.
int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    double d = 0.0;
    switch (e->kind) {
        case Entry::Kind::Bool: return e->b ? 1 : 0;
        case Entry::Kind::Int:
            return e->i >= INT_MIN && e->i <= INT_MAX ? static_cast<int>(e->i) : defaultValue;
        case Entry::Kind::Double: d = e->d; break;
        case Entry::Kind::String:
            if (!parseWhole(e->s, false, d)) return defaultValue;
            break;
    }
    // Must come before the cast, since converting a NaN or an out-of-range double to int is
    // undefined behaviour.
    if (!std::isfinite(d) || d < INT_MIN || d > INT_MAX) return defaultValue;
    return static_cast<int>(d);
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) const {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    double d = defaultValue;
    switch (e->kind) {
        case Entry::Kind::Bool: return e->b ? 1.0 : 0.0;
        // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.0.
        case Entry::Kind::Int: return static_cast<double>(e->i);
        case Entry::Kind::Double: return e->d;
        case Entry::Kind::String: return parseWhole(e->s, true, d) ? d : defaultValue;
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) const {
    if (!find(key)) return defaultValue;
    // Shares the conversions of the double getter, so bools, integers and numeric texts work here
    // as well.
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    switch (e->kind) {
        case Entry::Kind::Bool: return e->b ? "true" : "false";
        case Entry::Kind::Int: return std::to_string(e->i);
        case Entry::Kind::Double: {
            char buf[32];
            // 17 significant digits are enough to get the same double back, at the price of texts
            // like "0.10000000000000001" for 0.1. The longest result is 24 characters, which fits
            // the buffer.
            std::snprintf(buf, sizeof buf, "%.17g", e->d);
            return buf;
        }
        case Entry::Kind::String: return e->s;
    }
    return defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    Entry e;
    e.kind = Entry::Kind::Bool;
    e.b = value;
    set(key, std::move(e));
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    Entry e;
    e.kind = Entry::Kind::Int;
    e.i = value;
    set(key, std::move(e));
}

void UserDefault::setDoubleForKey(const char* key, double value) {
    Entry e;
    e.kind = Entry::Kind::Double;
    e.d = value;
    set(key, std::move(e));
}

// Widening a float is exact, so getFloatForKey returns the same float; getDoubleForKey shows the
// widened value, about 0.10000000149 for 0.1f.
void UserDefault::setFloatForKey(const char* key, float value) { setDoubleForKey(key, static_cast<double>(value)); }

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    // A text saved again unchanged (most of a saved game, every time) is not
    // copied only to be compared.
    if (const Entry* old = find(key); old && old->kind == Entry::Kind::String && old->s == value) return;
    Entry e;
    e.kind = Entry::Kind::String;
    e.s = value;
    set(key, std::move(e));
}

}  // namespace engine
