#pragma once
// The app's key-value settings store.
//
// Values live in memory and are kept in a JSON file in the writable folder
// ("UserDefault.json"). The file is written whole and atomically (a temporary
// file, fsync, rename), so a crash leaves either the previous or the new file,
// never a mix. It is written at the end of any frame that changed something,
// on flush(), when the app goes to the background and at exit
// (destroyInstance). Before each write the current file is kept as
// "UserDefault.json.bak". When the store opens:
// - a file whose content is damaged is logged and the previous copy is used
//   instead (or the store starts empty); before the first write the damaged
//   file is moved aside to "UserDefault.json.damaged" (the latest one kept);
// - a file that exists but cannot be opened or read (permissions, an I/O
//   error) is logged, the previous copy is used likewise, and the file is never
//   written over: changes stay in memory for the rest of the run.
// A write that fails is tried again at the end of the next frame; after the
// same failure twice in a row only every kRetrySeconds of frame time (and at
// flush(), in the background and at exit). Nothing pending is dropped.
//
// Values are typed (bool, int, double, text; floats are kept as doubles).
// A getter of another type than the stored value converts where that makes
// sense (numbers and bools among each other, numeric texts) and otherwise
// answers its default. Engine thread only.

#include <cstdint>
#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    // Frame time between two tries of a write that keeps failing alike.
    static constexpr float kRetrySeconds = 5.f;

    static UserDefault* getInstance();
    // Writes pending changes, then deletes the instance; the next getInstance
    // reads the file again.
    static void destroyInstance();
    // Points the store at another file (the default is the writable path +
    // "UserDefault.json"; "" restores it). An open store writes its pending
    // changes to its old file and is closed first.
    static void setFilePath(const std::string& path);
    static std::string getFilePath();

    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = std::string()) const;

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    void deleteValueForKey(const char* key);
    bool hasKey(const char* key) const;

    // Writes now when anything changed since the last write.
    void flush();
    // What the director calls at the end of every frame: writes pending
    // changes, unless a repeated failure asks to wait (the frame's time
    // counts towards the wait).
    void onFrameEnd();
    bool hasPendingChanges() const { return _dirty; }
    // False after a write that failed or was refused (the changes stay
    // pending).
    bool lastWriteSucceeded() const { return _lastWriteOk; }

private:
    struct Entry {
        enum class Kind { Bool, Int, Double, String } kind = Kind::Int;
        bool b = false;
        int64_t i = 0;
        double d = 0.0;
        std::string s;
    };
    // Looked up by the caller's key text as it is, without a copy.
    using Entries = std::map<std::string, Entry, std::less<>>;
    enum class ReadResult {
        Missing,     // no file
        Ok,
        Damaged,     // a file whose content is not a settings store
        Unreadable,  // it cannot be opened or read, or is no plain file
        Folder,      // a folder stands where the file should be
    };

    explicit UserDefault(std::string path);
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    void load();
    ReadResult readStore(const std::string& path, Entries& out, std::string& why) const;
    bool writeStore();
    bool failWrite(const std::string& what);
    void set(const char* key, Entry e);
    const Entry* find(const char* key) const;
    void markDirty();

    std::string _path;
    Entries _values;
    bool _dirty = false;
    bool _fileGood = false;     // the file on disk was read (or written) fine
    bool _fileDamaged = false;  // to be moved aside before the first write
    bool _writeRefused = false; // the file could not be read: never written over
    bool _lastWriteOk = true;
    std::string _lastError;
    int _sameFailures = 0;      // failed writes in a row with _lastError
    float _retryWait = 0.f;     // frame time left before the next frame-end try
};

}  // namespace engine
