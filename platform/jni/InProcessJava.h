#pragma once
// The Java side of the app, in process.
//
// On the phone the native library talks to a real Java VM. Here this object
// plays that VM: it implements the JNI functions the game uses (class
// lookup, static method ids, the static call families in their plain, V and
// A forms, strings, local and global references, exceptions, thread attach)
// over a registry of classes and static methods keyed by (class path, name,
// signature). Tests and the desktop runner register the methods and script
// their answers; every call is logged (the last kKeptEntries of them, so a
// long run does not grow without bound). A method that is not registered does
// not exist, exactly as on a phone whose Java side lacks it, so a wrong
// name or signature in the native code is a missing method here too.
//
// The object also watches the native side for JNI misuse (a leaked or
// doubly deleted local reference, a call family that does not match the
// method's result type, a JNI call made while an exception is pending, an
// env used on another thread, a function this side does not implement).
// Misuse never crashes: it is answered like a failed call and noted in
// faults().
//
// Thread-safe. Scripted answers run on the calling thread, outside the
// side's lock, so they may call back into the side.

#include <jni.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jni/JavaCall.h"
#include "jni/JavaValue.h"

namespace engine {

class InProcessJava {
public:
    using Handler = std::function<JavaValue(const JavaCall&)>;

    // How many calls and how many faults are kept (the latest ones).
    static constexpr size_t kKeptEntries = 10000;

    InProcessJava();
    ~InProcessJava();
    InProcessJava(const InProcessJava&) = delete;
    InProcessJava& operator=(const InProcessJava&) = delete;

    // The VM the native side reaches this Java side through.
    JavaVM* javaVM();
    // Makes this side the one JniHelper talks to (until another is installed
    // or this one is destroyed).
    void install();

    // --- registry ---
    // Makes a class exist without methods (FindClass succeeds for it).
    void defineClass(const std::string& classPath);
    // Registers (or replaces) a static method. False, with a fault, when the
    // signature is not a well-formed method signature.
    bool defineStatic(const std::string& classPath, const std::string& name, const std::string& signature,
                      Handler handler);
    // Registers a static method that always gives `answer`.
    bool answer(const std::string& classPath, const std::string& name, const std::string& signature,
                JavaValue answer);
    // Removes a static method; ids handed out before stay invalid.
    void removeStatic(const std::string& classPath, const std::string& name, const std::string& signature);
    bool hasStatic(const std::string& classPath, const std::string& name, const std::string& signature) const;

    // --- what happened ---
    // The last kKeptEntries calls, oldest first.
    std::vector<JavaCall> calls() const;
    // The calls of the methods with this name, in order.
    std::vector<JavaCall> callsTo(const std::string& name) const;
    void clearCalls();
    // Local references alive on all threads (class handles, strings, thrown
    // objects). A native side that cleans up leaves this unchanged.
    size_t liveLocalReferences() const;
    size_t liveGlobalReferences() const;
    // Characters handed out by GetStringChars/GetStringUTFChars and not yet
    // released.
    size_t pinnedStrings() const;
    // Misuse seen so far, one line each (the last kKeptEntries).
    std::vector<std::string> faults() const;
    void clearFaults();
    // Threads attached now. What a thread holds (its local references, a
    // pending exception, its state) goes when it detaches.
    size_t attachedThreads() const;

    // --- helpers for tests playing the Java side ---
    // Creates a Java string as a local reference of the given env (as the VM
    // does for the arguments of a native call).
    jstring newString(JNIEnv* env, const std::string& utf8);
    // A class handle as the VM passes to a static native (a local reference).
    jclass classHandle(JNIEnv* env, const std::string& classPath);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
