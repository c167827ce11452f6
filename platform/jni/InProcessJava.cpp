/*
 * Plays the Java side of JNI inside the native process, so that code calling static Java methods
 * runs against scripted handlers instead of a JVM. The constructor fills a JNI function table and
 * a VM table; each JNIEnv* or JavaVM* handed out is the first member of a slot that leads back to
 * the shared Impl. Env functions open with an Entry, which locks the Impl and records misuse as
 * faults, and then work on its tables of classes, methods, references and pinned strings. A thread
 * must attach before it has an env, and classes and methods must be defined before native code can
 * look them up.
 */
#include "jni/InProcessJava.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <type_traits>
#include <unordered_map>

#include "engine/base/Log.h"
#include "jni/JavaText.h"
#include "jni/JniHelper.h"
#include "jni/JniSignature.h"

namespace engine {
namespace {

// One struct stands for the three kinds of object this side models, and only the fields of its
// kind are filled. Objects are shared: references, the class table and a pending exception may all
// hold the same one, and it goes when the last holder does.
struct JObject {
    enum class Kind { Class, String, Throwable };
    Kind kind = Kind::String;
    std::string className;  // the class path of a Class; the class of a Throwable
    std::u16string text;    // a String's characters
    std::string message;    // a Throwable's message
};
using ObjectPtr = std::shared_ptr<JObject>;

// Declared ahead because EnvSlot points at a ThreadState while ThreadState contains an EnvSlot.
struct ThreadState;

// What a JNIEnv* points at: the env the native side sees, followed by what
// this side needs to find its state again.
struct EnvSlot {
    // Must stay the first member: slotOf casts the JNIEnv* that native code holds straight back to
    // its EnvSlot, which works only while both share one address.
    JNIEnv_ env;
    InProcessJava::Impl* impl;
    ThreadState* state;
};
// Only for a standard-layout struct is the address of the first member sure to be the address of
// the whole, which is what the cast in slotOf rests on.
static_assert(std::is_standard_layout_v<EnvSlot>);

// The VM's counterpart of EnvSlot: implOf casts a JavaVM* back to this, so vm has to come first
// here as well.
struct VmSlot {
    JavaVM_ vm;
    InProcessJava::Impl* impl;
};
static_assert(std::is_standard_layout_v<VmSlot>);

// One thread's attachment to one side. Its address is what marks the owner of a local reference,
// and its slot is what the thread's JNIEnv* points at, so it must not move while it is in use.
struct ThreadState {
    std::thread::id thread;
    EnvSlot slot{};
    // Holds at most one exception: raising another replaces it, and ExceptionClear,
    // ExceptionDescribe and detaching empty it.
    ObjectPtr pending;  // the pending exception, if any
    bool attached = true;
};

// A scripted static method. Removing it clears only defined and the handler; the entry itself
// stays in Impl::methods and can be defined again later.
struct Method {
    std::string classPath;
    std::string name;
    std::string signature;
    // Parsed once when the method is first defined; staticCall reads the parameter kinds from it
    // to know how to take each argument, and the return kind to check the call family.
    JniSignature parsed;
    InProcessJava::Handler handler;
    bool defined = true;
    // Zero until defineStatic gives out the first id; the same value is what native code holds as
    // its jmethodID.
    uintptr_t id = 0;
};

// What a handle in Impl::refs stands for. Several handles may share one object, and deleting one
// of them leaves the others valid.
struct Ref {
    ObjectPtr object;
    ThreadState* owner = nullptr;  // null for a global reference
};

// Characters lent to native code until the matching release. Only one of the two strings is used,
// chosen by utf. No thread is noted, so a release may come from another thread than the one that
// asked.
struct Pinned {
    std::u16string units;
    std::string bytes;
    bool utf = false;
};

// Atomic because sides may be built on different threads at once, before there is any Impl mutex
// to share.
std::atomic<uint64_t> nextSerial{1};

// Per thread: the state of this thread on each side it is attached to,
// keyed by the side's serial number (never reused, unlike addresses).
thread_local std::unordered_map<uint64_t, ThreadState*> tlsAttached;

// Carries a function's name as a template argument, which a plain string literal cannot be. Each
// Unsupported instance thereby becomes a separate function that knows its own name, with no state
// to look up when it is called.
template <size_t N>
struct SlotName {
    char text[N];
    constexpr SlotName(const char (&s)[N]) { std::copy_n(s, N, text); }
};

}  // namespace

// All state of one side, guarded by mutex. Envs and the VM pointer handed out point into this
// object, so they are valid only as long as it lives.
struct InProcessJava::Impl {
    // Mutable so that the const queries can lock it. It is not recursive: code already holding it
    // must not enter an env function, which would lock it again.
    mutable std::mutex mutex;
    // Identifies this side in tlsAttached. A later side at the same address gets another serial,
    // so a thread's leftover entry for the old side is never taken for an attachment to the new
    // one.
    uint64_t serial = nextSerial++;
    JNINativeInterface_ envTable{};
    JNIInvokeInterface_ vmTable{};
    VmSlot vmSlot{};
    // States of attached threads. A detaching thread's state is emptied and kept for the next
    // thread that attaches, so an env used after its thread detached still points at a state
    // (one that says so, or belongs to another thread) and the list never outgrows the most
    // threads attached at once.
    std::vector<std::unique_ptr<ThreadState>> threads;
    // Non-owning pointers into threads, for states whose thread has detached.
    std::vector<ThreadState*> spareThreads;
    std::map<std::string, ObjectPtr> classes;
    // Keyed by class path, name and signature, so overloads are separate methods. Entries are
    // never erased, which keeps the pointers in methodsById valid.
    std::map<std::tuple<std::string, std::string, std::string>, std::unique_ptr<Method>> methods;
    // Holds live ids only: removing a method takes its id out, and a call with the old id is then
    // reported as unknown.
    std::unordered_map<uintptr_t, Method*> methodsById;
    uintptr_t nextMethodId = 0x1000;
    // Local and global references together, told apart by Ref::owner. A handle is a bare number
    // and never the address of an object, so a stale one can be looked up and reported without
    // touching freed memory.
    std::unordered_map<uintptr_t, Ref> refs;
    uintptr_t nextRef = 0x10000000;
    std::unordered_map<const void*, std::unique_ptr<Pinned>> pinned;
    std::deque<JavaCall> log;
    std::deque<std::string> faults;

    // --- everything below runs with `mutex` held ---

    template <class T>
    static void keepLast(std::deque<T>& entries, T entry) {
        // Appends first and trims from the front afterwards, so the newest entry is kept and the
        // oldest go. The call log and the fault list are therefore recent history and not a full
        // record.
        entries.push_back(std::move(entry));
        while (entries.size() > InProcessJava::kKeptEntries) entries.pop_front();
    }

    // Records misuse without stopping the caller; a Java exception, where one is due, is raised
    // separately. The attribute counts the hidden this as argument 1, hence 2 for the format and 3
    // for the first value.
    void fault(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        // Longer messages are cut: vsnprintf writes at most 511 characters and the terminator.
        char buf[512];
        va_list ap;
        va_start(ap, format);
        std::vsnprintf(buf, sizeof buf, format, ap);
        va_end(ap);
        keepLast(faults, std::string(buf));
        engine::log("InProcessJava: %s", buf);
    }

    ObjectPtr classObject(const std::string& path) {
        // Indexing creates an empty entry for a new path, which is then filled. A path thus has
        // one class object for good, and two handles to the same class compare as the same object.
        auto& obj = classes[path];
        if (!obj) {
            obj = std::make_shared<JObject>();
            obj->kind = JObject::Kind::Class;
            obj->className = path;
        }
        return obj;
    }

    jobject newRef(ObjectPtr obj, ThreadState* owner) {
        // A null object gives a null handle and uses up no number, so callers can pass on a failed
        // resolve or an absent exception directly.
        if (!obj) return nullptr;
        // Handles count upwards and are not handed out again: the first three are 0x10000000,
        // 0x10000008 and 0x10000010. A deleted handle therefore stays unknown and does not come to
        // mean a newer object.
        uintptr_t handle = nextRef;
        nextRef += 8;
        refs[handle] = Ref{std::move(obj), owner};
        return reinterpret_cast<jobject>(handle);
    }

    // The object behind a reference; null for a null or unknown reference
    // (the latter is a fault).
    ObjectPtr resolve(jobject ref, const char* fn) {
        if (!ref) return nullptr;
        auto it = refs.find(reinterpret_cast<uintptr_t>(ref));
        if (it == refs.end()) {
            fault("%s: unknown or deleted reference", fn);
            return nullptr;
        }
        // The shared pointer returned keeps the object alive even if the reference is deleted
        // afterwards.
        return it->second.object;
    }

    // Takes the class by name only, so exceptions such as java/lang/NoSuchMethodError can be
    // raised without that class having been defined here.
    ObjectPtr makeThrowable(const std::string& className, const std::string& message) {
        auto obj = std::make_shared<JObject>();
        obj->kind = JObject::Kind::Throwable;
        obj->className = className;
        obj->message = message;
        return obj;
    }

    // Sets the exception for this thread's env alone. An exception already pending is dropped in
    // favour of the new one.
    void raise(ThreadState& ts, const std::string& className, const std::string& message) {
        ts.pending = makeThrowable(className, message);
    }
};

namespace {

using Impl = InProcessJava::Impl;

// Valid only for an env that AttachCurrentThread or GetEnv of this side gave out, since the cast
// assumes an EnvSlot around it.
EnvSlot* slotOf(JNIEnv* env) { return reinterpret_cast<EnvSlot*>(env); }

// Entry of every env function: takes the side's lock and checks the env's
// thread and, where the function may not be called with an exception
// pending, that none is.
class Entry {
public:
    // The checks only record faults; the function goes on, using the state the env belongs to and
    // not that of the calling thread. Functions that JNI lets run while an exception is pending,
    // such as ExceptionClear and the releases, pass true for exceptionAllowed.
    Entry(JNIEnv* env, const char* fn, bool exceptionAllowed = false)
        : slot_(slotOf(env)), lock_(slot_->impl->mutex), fn_(fn) {
        ThreadState& ts = *slot_->state;
        if (!ts.attached) {
            impl().fault("%s: env of a detached thread", fn);
        } else if (ts.thread != std::this_thread::get_id()) {
            impl().fault("%s: env used on another thread than its own", fn);
        }
        if (!exceptionAllowed && ts.pending) {
            impl().fault("%s called with a Java exception pending (%s)", fn, ts.pending->className.c_str());
        }
    }
    Impl& impl() { return *slot_->impl; }
    ThreadState& state() { return *slot_->state; }
    std::unique_lock<std::mutex>& lock() { return lock_; }
    // The JNI function this entry is for, as its faults name it.
    const char* fn() const { return fn_; }

private:
    // Declared before lock_ because members are initialised in this order, and lock_ reaches the
    // mutex through slot_.
    EnvSlot* slot_;
    std::unique_lock<std::mutex> lock_;
    const char* fn_;
};

// --- functions this side does not implement ---

void refuseUnsupported(JNIEnv* env, const char* fn) {
    // Passes true so that a call made with an exception pending yields one fault, about the
    // missing function, and not two.
    Entry e(env, fn, true);
    e.impl().fault("%s is not implemented by the in-process Java side", fn);
    // Replaces whatever was pending. Native code that checks for exceptions sees the failure, and
    // code that does not gets the zero value returned by Unsupported::call.
    e.impl().raise(e.state(), "java/lang/UnsupportedOperationException", fn);
}

// Only declared here: a table slot whose type matches neither specialisation below fails to
// compile instead of getting a wrong stub.
template <typename Fn, SlotName Name>
struct Unsupported;

template <typename R, typename... A, SlotName Name>
struct Unsupported<R(JNICALL*)(JNIEnv*, A...), Name> {
    static R JNICALL call(JNIEnv* env, A...) {
        refuseUnsupported(env, Name.text);
        // Zero, false or null for the result type, and also valid when R is void.
        return R();
    }
};

// Slots such as CallObjectMethod take C variadic arguments, which makes them a different function
// type from the fixed forms, so they need their own match. The extra arguments are never read.
template <typename R, typename... A, SlotName Name>
struct Unsupported<R(JNICALL*)(JNIEnv*, A..., ...), Name> {
    static R JNICALL call(JNIEnv* env, A..., ...) {
        refuseUnsupported(env, Name.text);
        return R();
    }
};

// Gives each listed slot a stub that reports its own name. The table starts out zeroed, so a
// function left off this list, and not set by the constructor, would be a null pointer and crash
// when called.
void fillUnsupported(JNINativeInterface_& t) {
// decltype picks the stub with the slot's exact signature, and the stringised slot name becomes
// the name in the fault.
#define UNSUPPORTED(slot) t.slot = Unsupported<decltype(t.slot), #slot>::call;
    UNSUPPORTED(GetVersion) UNSUPPORTED(DefineClass) UNSUPPORTED(FindClass) UNSUPPORTED(FromReflectedMethod)
    UNSUPPORTED(FromReflectedField) UNSUPPORTED(ToReflectedMethod) UNSUPPORTED(GetSuperclass)
    UNSUPPORTED(IsAssignableFrom) UNSUPPORTED(ToReflectedField) UNSUPPORTED(Throw) UNSUPPORTED(ThrowNew)
    UNSUPPORTED(ExceptionOccurred) UNSUPPORTED(ExceptionDescribe) UNSUPPORTED(ExceptionClear)
    UNSUPPORTED(FatalError) UNSUPPORTED(PushLocalFrame) UNSUPPORTED(PopLocalFrame) UNSUPPORTED(NewGlobalRef)
    UNSUPPORTED(DeleteGlobalRef) UNSUPPORTED(DeleteLocalRef) UNSUPPORTED(IsSameObject) UNSUPPORTED(NewLocalRef)
    UNSUPPORTED(EnsureLocalCapacity) UNSUPPORTED(AllocObject) UNSUPPORTED(NewObject) UNSUPPORTED(NewObjectV)
    UNSUPPORTED(NewObjectA) UNSUPPORTED(GetObjectClass) UNSUPPORTED(IsInstanceOf) UNSUPPORTED(GetMethodID)
    UNSUPPORTED(CallObjectMethod) UNSUPPORTED(CallObjectMethodV) UNSUPPORTED(CallObjectMethodA)
    UNSUPPORTED(CallBooleanMethod) UNSUPPORTED(CallBooleanMethodV) UNSUPPORTED(CallBooleanMethodA)
    UNSUPPORTED(CallByteMethod) UNSUPPORTED(CallByteMethodV) UNSUPPORTED(CallByteMethodA)
    UNSUPPORTED(CallCharMethod) UNSUPPORTED(CallCharMethodV) UNSUPPORTED(CallCharMethodA)
    UNSUPPORTED(CallShortMethod) UNSUPPORTED(CallShortMethodV) UNSUPPORTED(CallShortMethodA)
    UNSUPPORTED(CallIntMethod) UNSUPPORTED(CallIntMethodV) UNSUPPORTED(CallIntMethodA)
    UNSUPPORTED(CallLongMethod) UNSUPPORTED(CallLongMethodV) UNSUPPORTED(CallLongMethodA)
    UNSUPPORTED(CallFloatMethod) UNSUPPORTED(CallFloatMethodV) UNSUPPORTED(CallFloatMethodA)
    UNSUPPORTED(CallDoubleMethod) UNSUPPORTED(CallDoubleMethodV) UNSUPPORTED(CallDoubleMethodA)
    UNSUPPORTED(CallVoidMethod) UNSUPPORTED(CallVoidMethodV) UNSUPPORTED(CallVoidMethodA)
    UNSUPPORTED(CallNonvirtualObjectMethod) UNSUPPORTED(CallNonvirtualObjectMethodV)
    UNSUPPORTED(CallNonvirtualObjectMethodA) UNSUPPORTED(CallNonvirtualBooleanMethod)
    UNSUPPORTED(CallNonvirtualBooleanMethodV) UNSUPPORTED(CallNonvirtualBooleanMethodA)
    UNSUPPORTED(CallNonvirtualByteMethod) UNSUPPORTED(CallNonvirtualByteMethodV)
    UNSUPPORTED(CallNonvirtualByteMethodA) UNSUPPORTED(CallNonvirtualCharMethod)
    UNSUPPORTED(CallNonvirtualCharMethodV) UNSUPPORTED(CallNonvirtualCharMethodA)
    UNSUPPORTED(CallNonvirtualShortMethod) UNSUPPORTED(CallNonvirtualShortMethodV)
    UNSUPPORTED(CallNonvirtualShortMethodA) UNSUPPORTED(CallNonvirtualIntMethod)
    UNSUPPORTED(CallNonvirtualIntMethodV) UNSUPPORTED(CallNonvirtualIntMethodA)
    UNSUPPORTED(CallNonvirtualLongMethod) UNSUPPORTED(CallNonvirtualLongMethodV)
    UNSUPPORTED(CallNonvirtualLongMethodA) UNSUPPORTED(CallNonvirtualFloatMethod)
    UNSUPPORTED(CallNonvirtualFloatMethodV) UNSUPPORTED(CallNonvirtualFloatMethodA)
    UNSUPPORTED(CallNonvirtualDoubleMethod) UNSUPPORTED(CallNonvirtualDoubleMethodV)
    UNSUPPORTED(CallNonvirtualDoubleMethodA) UNSUPPORTED(CallNonvirtualVoidMethod)
    UNSUPPORTED(CallNonvirtualVoidMethodV) UNSUPPORTED(CallNonvirtualVoidMethodA) UNSUPPORTED(GetFieldID)
    UNSUPPORTED(GetObjectField) UNSUPPORTED(GetBooleanField) UNSUPPORTED(GetByteField) UNSUPPORTED(GetCharField)
    UNSUPPORTED(GetShortField) UNSUPPORTED(GetIntField) UNSUPPORTED(GetLongField) UNSUPPORTED(GetFloatField)
    UNSUPPORTED(GetDoubleField) UNSUPPORTED(SetObjectField) UNSUPPORTED(SetBooleanField)
    UNSUPPORTED(SetByteField) UNSUPPORTED(SetCharField) UNSUPPORTED(SetShortField) UNSUPPORTED(SetIntField)
    UNSUPPORTED(SetLongField) UNSUPPORTED(SetFloatField) UNSUPPORTED(SetDoubleField)
    UNSUPPORTED(GetStaticMethodID) UNSUPPORTED(CallStaticObjectMethod) UNSUPPORTED(CallStaticObjectMethodV)
    UNSUPPORTED(CallStaticObjectMethodA) UNSUPPORTED(CallStaticBooleanMethod)
    UNSUPPORTED(CallStaticBooleanMethodV) UNSUPPORTED(CallStaticBooleanMethodA)
    UNSUPPORTED(CallStaticByteMethod) UNSUPPORTED(CallStaticByteMethodV) UNSUPPORTED(CallStaticByteMethodA)
    UNSUPPORTED(CallStaticCharMethod) UNSUPPORTED(CallStaticCharMethodV) UNSUPPORTED(CallStaticCharMethodA)
    UNSUPPORTED(CallStaticShortMethod) UNSUPPORTED(CallStaticShortMethodV)
    UNSUPPORTED(CallStaticShortMethodA) UNSUPPORTED(CallStaticIntMethod) UNSUPPORTED(CallStaticIntMethodV)
    UNSUPPORTED(CallStaticIntMethodA) UNSUPPORTED(CallStaticLongMethod) UNSUPPORTED(CallStaticLongMethodV)
    UNSUPPORTED(CallStaticLongMethodA) UNSUPPORTED(CallStaticFloatMethod) UNSUPPORTED(CallStaticFloatMethodV)
    UNSUPPORTED(CallStaticFloatMethodA) UNSUPPORTED(CallStaticDoubleMethod)
    UNSUPPORTED(CallStaticDoubleMethodV) UNSUPPORTED(CallStaticDoubleMethodA)
    UNSUPPORTED(CallStaticVoidMethod) UNSUPPORTED(CallStaticVoidMethodV) UNSUPPORTED(CallStaticVoidMethodA)
    UNSUPPORTED(GetStaticFieldID) UNSUPPORTED(GetStaticObjectField) UNSUPPORTED(GetStaticBooleanField)
    UNSUPPORTED(GetStaticByteField) UNSUPPORTED(GetStaticCharField) UNSUPPORTED(GetStaticShortField)
    UNSUPPORTED(GetStaticIntField) UNSUPPORTED(GetStaticLongField) UNSUPPORTED(GetStaticFloatField)
    UNSUPPORTED(GetStaticDoubleField) UNSUPPORTED(SetStaticObjectField) UNSUPPORTED(SetStaticBooleanField)
    UNSUPPORTED(SetStaticByteField) UNSUPPORTED(SetStaticCharField) UNSUPPORTED(SetStaticShortField)
    UNSUPPORTED(SetStaticIntField) UNSUPPORTED(SetStaticLongField) UNSUPPORTED(SetStaticFloatField)
    UNSUPPORTED(SetStaticDoubleField) UNSUPPORTED(NewString) UNSUPPORTED(GetStringLength)
    UNSUPPORTED(GetStringChars) UNSUPPORTED(ReleaseStringChars) UNSUPPORTED(NewStringUTF)
    UNSUPPORTED(GetStringUTFLength) UNSUPPORTED(GetStringUTFChars) UNSUPPORTED(ReleaseStringUTFChars)
    UNSUPPORTED(GetArrayLength) UNSUPPORTED(NewObjectArray) UNSUPPORTED(GetObjectArrayElement)
    UNSUPPORTED(SetObjectArrayElement) UNSUPPORTED(NewBooleanArray) UNSUPPORTED(NewByteArray)
    UNSUPPORTED(NewCharArray) UNSUPPORTED(NewShortArray) UNSUPPORTED(NewIntArray) UNSUPPORTED(NewLongArray)
    UNSUPPORTED(NewFloatArray) UNSUPPORTED(NewDoubleArray) UNSUPPORTED(GetBooleanArrayElements)
    UNSUPPORTED(GetByteArrayElements) UNSUPPORTED(GetCharArrayElements) UNSUPPORTED(GetShortArrayElements)
    UNSUPPORTED(GetIntArrayElements) UNSUPPORTED(GetLongArrayElements) UNSUPPORTED(GetFloatArrayElements)
    UNSUPPORTED(GetDoubleArrayElements) UNSUPPORTED(ReleaseBooleanArrayElements)
    UNSUPPORTED(ReleaseByteArrayElements) UNSUPPORTED(ReleaseCharArrayElements)
    UNSUPPORTED(ReleaseShortArrayElements) UNSUPPORTED(ReleaseIntArrayElements)
    UNSUPPORTED(ReleaseLongArrayElements) UNSUPPORTED(ReleaseFloatArrayElements)
    UNSUPPORTED(ReleaseDoubleArrayElements) UNSUPPORTED(GetBooleanArrayRegion) UNSUPPORTED(GetByteArrayRegion)
    UNSUPPORTED(GetCharArrayRegion) UNSUPPORTED(GetShortArrayRegion) UNSUPPORTED(GetIntArrayRegion)
    UNSUPPORTED(GetLongArrayRegion) UNSUPPORTED(GetFloatArrayRegion) UNSUPPORTED(GetDoubleArrayRegion)
    UNSUPPORTED(SetBooleanArrayRegion) UNSUPPORTED(SetByteArrayRegion) UNSUPPORTED(SetCharArrayRegion)
    UNSUPPORTED(SetShortArrayRegion) UNSUPPORTED(SetIntArrayRegion) UNSUPPORTED(SetLongArrayRegion)
    UNSUPPORTED(SetFloatArrayRegion) UNSUPPORTED(SetDoubleArrayRegion) UNSUPPORTED(RegisterNatives)
    UNSUPPORTED(UnregisterNatives) UNSUPPORTED(MonitorEnter) UNSUPPORTED(MonitorExit) UNSUPPORTED(GetJavaVM)
    UNSUPPORTED(GetStringRegion) UNSUPPORTED(GetStringUTFRegion) UNSUPPORTED(GetPrimitiveArrayCritical)
    UNSUPPORTED(ReleasePrimitiveArrayCritical) UNSUPPORTED(GetStringCritical)
    UNSUPPORTED(ReleaseStringCritical) UNSUPPORTED(NewWeakGlobalRef) UNSUPPORTED(DeleteWeakGlobalRef)
    UNSUPPORTED(ExceptionCheck) UNSUPPORTED(NewDirectByteBuffer) UNSUPPORTED(GetDirectBufferAddress)
    UNSUPPORTED(GetDirectBufferCapacity) UNSUPPORTED(GetObjectRefType)
#undef UNSUPPORTED
}

// --- version, classes, method ids ---

jint JNICALL GetVersion(JNIEnv*) { return JNI_VERSION_1_6; }

jclass JNICALL FindClass(JNIEnv* env, const char* name) {
    Entry e(env, "FindClass");
    // A null name is misuse and is recorded as a fault; a name that was simply not defined only
    // raises the exception, since native code may look for a class and handle its absence.
    if (!name) {
        e.impl().fault("FindClass(null)");
        e.impl().raise(e.state(), "java/lang/NoClassDefFoundError", "null");
        return nullptr;
    }
    auto it = e.impl().classes.find(name);
    if (it == e.impl().classes.end()) {
        e.impl().raise(e.state(), "java/lang/NoClassDefFoundError", name);
        return nullptr;
    }
    // Each lookup makes a new local reference that the caller has to delete, even when the class
    // was found before.
    return static_cast<jclass>(e.impl().newRef(it->second, &e.state()));
}

jmethodID JNICALL GetStaticMethodID(JNIEnv* env, jclass clazz, const char* name, const char* sig) {
    Entry e(env, "GetStaticMethodID");
    ObjectPtr cls = e.impl().resolve(clazz, "GetStaticMethodID");
    if (!cls || cls->kind != JObject::Kind::Class || !name || !sig) {
        // Tells the three causes apart for the fault. A non-null handle that is unknown leaves two
        // faults, one from resolve and this one.
        e.impl().fault("GetStaticMethodID: %s", !cls ? "no class" : (!name || !sig) ? "null name or signature"
                                                                                    : "not a class");
        e.impl().raise(e.state(), "java/lang/NoSuchMethodError", name ? name : "null");
        return nullptr;
    }
    auto it = e.impl().methods.find({cls->className, name, sig});
    // A removed method is still in the map with defined off, and has to look just like one that
    // never existed.
    if (it == e.impl().methods.end() || !it->second->defined) {
        // The message joins the three parts, for instance a/B.run()V for class a/B, name run and
        // signature ()V.
        e.impl().raise(e.state(), "java/lang/NoSuchMethodError", cls->className + "." + name + sig);
        return nullptr;
    }
    return reinterpret_cast<jmethodID>(it->second->id);
}

jint JNICALL GetJavaVM(JNIEnv* env, JavaVM** vm) {
    Entry e(env, "GetJavaVM");
    if (!vm) return JNI_ERR;
    *vm = &e.impl().vmSlot.vm;
    return JNI_OK;
}

// --- static calls ---

JavaValue argumentFrom(Impl& impl, char kind, const jvalue* a, va_list* ap, const char* fn) {
    // A call brings its arguments either as an array of jvalue or as a va_list. Since ap is a
    // pointer to the list, each call takes one argument and leaves the list at the next, so
    // arguments must be fetched strictly in order and once each.
    if (a) {
        switch (kind) {
        case 'Z': return JavaValue(a->z != 0);
        case 'B': return JavaValue(static_cast<int32_t>(a->b));
        case 'C': return JavaValue(static_cast<int32_t>(a->c));
        case 'S': return JavaValue(static_cast<int32_t>(a->s));
        case 'I': return JavaValue(static_cast<int32_t>(a->i));
        case 'J': return JavaValue(static_cast<int64_t>(a->j));
        case 'F': return JavaValue(a->f);
        case 'D': return JavaValue(a->d);
        default: break;
        }
        jobject ref = a->l;
        ObjectPtr obj = impl.resolve(ref, fn);
        // Only strings carry over to the handler, converted to UTF-8. A null, a class, a throwable
        // or an unknown reference arrives as a null value.
        if (obj && obj->kind == JObject::Kind::String) return JavaValue(utf16ToUtf8(obj->text));
        return JavaValue::null();
    }
    // C promotes small integers to int and float to double when they pass through an ellipsis, so
    // they must be read as those types and narrowed again. A jchar of 65535 arrives as the int
    // 65535 and stays so, while a jbyte of -1 stays -1.
    switch (kind) {
    case 'Z': return JavaValue(va_arg(*ap, int) != 0);
    case 'B': return JavaValue(static_cast<int32_t>(static_cast<jbyte>(va_arg(*ap, int))));
    case 'C': return JavaValue(static_cast<int32_t>(static_cast<jchar>(va_arg(*ap, int))));
    case 'S': return JavaValue(static_cast<int32_t>(static_cast<jshort>(va_arg(*ap, int))));
    case 'I': return JavaValue(static_cast<int32_t>(va_arg(*ap, jint)));
    case 'J': return JavaValue(static_cast<int64_t>(va_arg(*ap, jlong)));
    case 'F': return JavaValue(static_cast<float>(va_arg(*ap, double)));
    case 'D': return JavaValue(va_arg(*ap, double));
    default: break;
    }
    jobject ref = va_arg(*ap, jobject);
    ObjectPtr obj = impl.resolve(ref, fn);
    if (obj && obj->kind == JObject::Kind::String) return JavaValue(utf16ToUtf8(obj->text));
    return JavaValue::null();
}

// Serves the fault text only. Kinds not listed, the reference types, all read as Object.
const char* kindName(char kind) {
    switch (kind) {
    case 'V': return "void";
    case 'Z': return "boolean";
    case 'B': return "byte";
    case 'C': return "char";
    case 'S': return "short";
    case 'I': return "int";
    case 'J': return "long";
    case 'F': return "float";
    case 'D': return "double";
    default: return "Object";
    }
}

// Converts a scripted answer to the method's result kind. False (a fault)
// when the answer does not fit.
bool answerFits(const JavaValue& v, char kind) {
    // A void method accepts any answer, which is then ignored. Integer kinds take Int or Long but
    // no floating value, float and double take any number, and a boolean is never interchangeable
    // with an integer. Reference results can only be a string or null.
    switch (kind) {
    case 'V': return true;
    case 'Z': return v.kind() == JavaValue::Kind::Boolean;
    case 'B': case 'C': case 'S': case 'I': case 'J':
        return v.kind() == JavaValue::Kind::Int || v.kind() == JavaValue::Kind::Long;
    case 'F': case 'D': return v.isNumber();
    default: return v.kind() == JavaValue::Kind::String || v.kind() == JavaValue::Kind::Null;
    }
}

// The common path of every CallStatic<Type>Method[V|A]: `ap` holds the
// arguments of a plain or V form; without it `a` is the A form's array.
jvalue staticCall(JNIEnv* env, jclass clazz, jmethodID mid, const jvalue* a, va_list* ap, char family,
                  const char* fn) {
    jvalue result;
    // Clearing the whole union means that each early return below hands back 0, false or null,
    // whichever member the caller reads.
    std::memset(&result, 0, sizeof result);
    // The call, the handler and the return kind are copied out of the locked block, because the
    // Method may be redefined or removed by the time the handler returns.
    JavaCall call;
    InProcessJava::Handler handler;
    char returnKind = 'V';
    {
        Entry e(env, fn);
        Impl& impl = e.impl();
        auto it = impl.methodsById.find(reinterpret_cast<uintptr_t>(mid));
        // Id, class and family are checked before any argument is read: the parameter kinds come
        // from the method, and reading a va_list by the wrong kinds would be undefined behaviour.
        if (it == impl.methodsById.end() || !it->second->defined) {
            impl.fault("%s: unknown method id", fn);
            impl.raise(e.state(), "java/lang/NoSuchMethodError", "unknown method id");
            return result;
        }
        const Method& m = *it->second;
        ObjectPtr cls = impl.resolve(clazz, fn);
        // Compares the class path exactly, so a method must be called through the class it was
        // defined on.
        if (!cls || cls->kind != JObject::Kind::Class || cls->className != m.classPath) {
            impl.fault("%s: class handle does not belong to %s.%s", fn, m.classPath.c_str(), m.name.c_str());
            impl.raise(e.state(), "java/lang/IncompatibleClassChangeError", m.name);
            return result;
        }
        returnKind = m.parsed.returnKind();
        // The family letter comes from the function called. CallStaticIntMethod passes 'I', so on
        // a method with signature ()J, whose result is a long, it is refused and returns 0.
        if (returnKind != family) {
            impl.fault("%s on %s.%s%s, which returns %s", fn, m.classPath.c_str(), m.name.c_str(),
                       m.signature.c_str(), kindName(returnKind));
            impl.raise(e.state(), "java/lang/IncompatibleClassChangeError", m.name);
            return result;
        }
        const auto& kinds = m.parsed.parameterKinds();
        // A null array is accepted only for a method without parameters, where the loop below does
        // not touch it.
        if (!ap && !a && !kinds.empty()) {
            impl.fault("%s: null argument array for %s.%s%s", fn, m.classPath.c_str(), m.name.c_str(),
                       m.signature.c_str());
            impl.raise(e.state(), "java/lang/NullPointerException", m.name);
            return result;
        }
        call.classPath = m.classPath;
        call.name = m.name;
        call.signature = m.signature;
        for (size_t i = 0; i < kinds.size(); ++i) {
            call.args.push_back(argumentFrom(impl, kinds[i], ap ? nullptr : a + i, ap, fn));
        }
        // Logged before the handler runs, so a call whose handler throws is still on record, and
        // calls the handler itself makes appear after this one.
        Impl::keepLast(impl.log, call);
        // A copy, so that a removeStatic or a new definition during the call cannot destroy the
        // function while it is running.
        handler = m.handler;
    }

    // The scripted method runs outside the lock.
    JavaValue answer;
    // With the mutex free, a handler can use the env or this object's own methods, for example to
    // define another method; under the lock that would deadlock. It also means that handlers may
    // run on several threads at once.
    bool threw = false;
    try {
        // An empty handler leaves the default-constructed answer, which then goes through the same
        // checks as a scripted one.
        if (handler) answer = handler(call);
    } catch (...) {
        threw = true;
    }

    // Takes the lock again to store the outcome. Pending exceptions are allowed here because the
    // handler may have used this env and left one.
    Entry e(env, fn, true);
    Impl& impl = e.impl();
    if (threw) {
        impl.fault("%s: the scripted %s.%s threw a C++ exception", fn, call.classPath.c_str(), call.name.c_str());
        // A C++ exception does not travel on through the JNI function; the caller finds a
        // RuntimeException pending, with the method's name as its message.
        impl.raise(e.state(), "java/lang/RuntimeException", call.name);
        return result;
    }
    // Has to come before answerFits, which would refuse an exception for most result kinds and
    // accept it unnoticed for a void method.
    if (answer.kind() == JavaValue::Kind::Exception) {
        impl.raise(e.state(), answer.asString(), answer.exceptionMessage());
        return result;
    }
    // A misfit is recorded as a fault only. No Java exception is raised, so the native caller just
    // sees the zero result.
    if (!answerFits(answer, returnKind)) {
        impl.fault("%s: the answer %s of %s.%s%s does not fit its result", fn, answer.toString().c_str(),
                   call.classPath.c_str(), call.name.c_str(), call.signature.c_str());
        return result;
    }
    switch (returnKind) {
    case 'V': break;
    case 'Z': result.z = answer.asBool() ? JNI_TRUE : JNI_FALSE; break;
    // The narrow kinds keep only the low bits of a larger answer: 300 for a byte method becomes 44
    // (300 - 256), and 65601 for a char method becomes 65 (65601 - 65536).
    case 'B': result.b = static_cast<jbyte>(answer.asLong()); break;
    case 'C': result.c = static_cast<jchar>(answer.asLong()); break;
    case 'S': result.s = static_cast<jshort>(answer.asLong()); break;
    case 'I': result.i = static_cast<jint>(answer.asLong()); break;
    case 'J': result.j = static_cast<jlong>(answer.asLong()); break;
    case 'F': result.f = static_cast<jfloat>(answer.asDouble()); break;
    case 'D': result.d = answer.asDouble(); break;
    default:
        // Makes a new string with a local reference owned by the env's thread. A null answer skips
        // this and leaves result.l null from the initial clearing.
        if (answer.kind() == JavaValue::Kind::String) {
            auto obj = std::make_shared<JObject>();
            obj->kind = JObject::Kind::String;
            obj->text = utf8ToUtf16(answer.asString());
            result.l = impl.newRef(std::move(obj), &e.state());
        }
        break;
    }
    return result;
}

// Builds the A, V and plain variadic forms for one result type, all ending in staticCall. The V
// form works on a copy because va_list is an array type on some platforms, where a parameter of
// that type decays to a pointer and its address would not be a va_list*.
#define STATIC_FAMILY(Name, Type, member, letter)                                                          \
    Type JNICALL CallStatic##Name##MethodA(JNIEnv* env, jclass c, jmethodID m, const jvalue* a) {           \
        return staticCall(env, c, m, a, nullptr, letter, "CallStatic" #Name "MethodA").member;              \
    }                                                                                                       \
    Type JNICALL CallStatic##Name##MethodV(JNIEnv* env, jclass c, jmethodID m, va_list ap) {                \
        va_list copy;                                                                                       \
        va_copy(copy, ap);                                                                                  \
        Type r = staticCall(env, c, m, nullptr, &copy, letter, "CallStatic" #Name "MethodV").member;        \
        va_end(copy);                                                                                       \
        return r;                                                                                           \
    }                                                                                                       \
    Type JNICALL CallStatic##Name##Method(JNIEnv* env, jclass c, jmethodID m, ...) {                        \
        va_list ap;                                                                                         \
        va_start(ap, m);                                                                                    \
        Type r = staticCall(env, c, m, nullptr, &ap, letter, "CallStatic" #Name "Method").member;           \
        va_end(ap);                                                                                         \
        return r;                                                                                           \
    }

// The letter is compared with the method's return kind, and the member is the union field
// staticCall fills for that letter, so the two must belong together in each line.
STATIC_FAMILY(Object, jobject, l, 'L')
STATIC_FAMILY(Boolean, jboolean, z, 'Z')
STATIC_FAMILY(Byte, jbyte, b, 'B')
STATIC_FAMILY(Char, jchar, c, 'C')
STATIC_FAMILY(Short, jshort, s, 'S')
STATIC_FAMILY(Int, jint, i, 'I')
STATIC_FAMILY(Long, jlong, j, 'J')
STATIC_FAMILY(Float, jfloat, f, 'F')
STATIC_FAMILY(Double, jdouble, d, 'D')
#undef STATIC_FAMILY

void JNICALL CallStaticVoidMethodA(JNIEnv* env, jclass c, jmethodID m, const jvalue* a) {
    // The void forms are written out because there is no union member to return; the zeroed result
    // is dropped.
    staticCall(env, c, m, a, nullptr, 'V', "CallStaticVoidMethodA");
}
void JNICALL CallStaticVoidMethodV(JNIEnv* env, jclass c, jmethodID m, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    staticCall(env, c, m, nullptr, &copy, 'V', "CallStaticVoidMethodV");
    va_end(copy);
}
void JNICALL CallStaticVoidMethod(JNIEnv* env, jclass c, jmethodID m, ...) {
    va_list ap;
    va_start(ap, m);
    staticCall(env, c, m, nullptr, &ap, 'V', "CallStaticVoidMethod");
    va_end(ap);
}

// --- exceptions ---

jboolean JNICALL ExceptionCheck(JNIEnv* env) {
    Entry e(env, "ExceptionCheck", true);
    return e.state().pending ? JNI_TRUE : JNI_FALSE;
}

// Leaves the exception pending, so the caller still has to clear it. Each call makes another local
// reference to the same throwable, or returns null when nothing is pending.
jthrowable JNICALL ExceptionOccurred(JNIEnv* env) {
    Entry e(env, "ExceptionOccurred", true);
    return static_cast<jthrowable>(e.impl().newRef(e.state().pending, &e.state()));
}

void JNICALL ExceptionClear(JNIEnv* env) {
    Entry e(env, "ExceptionClear", true);
    e.state().pending.reset();
}

// Clears the exception after logging it, so a later ExceptionCheck reports none.
void JNICALL ExceptionDescribe(JNIEnv* env) {
    Entry e(env, "ExceptionDescribe", true);
    if (!e.state().pending) return;
    engine::log("Java exception %s: %s", e.state().pending->className.c_str(), e.state().pending->message.c_str());
    e.state().pending.reset();
}

jint JNICALL Throw(JNIEnv* env, jthrowable obj) {
    Entry e(env, "Throw", true);
    ObjectPtr t = e.impl().resolve(obj, "Throw");
    if (!t || t->kind != JObject::Kind::Throwable) {
        e.impl().fault("Throw: not a throwable");
        return JNI_ERR;
    }
    // Shares the throwable behind the reference, so deleting that reference afterwards does not
    // affect the pending exception.
    e.state().pending = t;
    return JNI_OK;
}

// Any class handle will do; whether the class is a throwable is not checked. A null message
// becomes an empty one.
jint JNICALL ThrowNew(JNIEnv* env, jclass clazz, const char* msg) {
    Entry e(env, "ThrowNew", true);
    ObjectPtr cls = e.impl().resolve(clazz, "ThrowNew");
    if (!cls || cls->kind != JObject::Kind::Class) {
        e.impl().fault("ThrowNew: not a class");
        return JNI_ERR;
    }
    e.impl().raise(e.state(), cls->className, msg ? msg : "");
    return JNI_OK;
}

void JNICALL FatalError(JNIEnv* env, const char* msg) {
    Entry e(env, "FatalError", true);
    // Only records the fault and returns, so the native code after the call keeps running, whereas
    // a real VM would end the process here.
    e.impl().fault("FatalError: %s", msg ? msg : "");
}

// --- references ---

void JNICALL DeleteLocalRef(JNIEnv* env, jobject obj) {
    Entry e(env, "DeleteLocalRef", true);
    // Deleting null is allowed and does nothing.
    if (!obj) return;
    auto it = e.impl().refs.find(reinterpret_cast<uintptr_t>(obj));
    if (it == e.impl().refs.end()) {
        e.impl().fault("DeleteLocalRef of an unknown or already deleted reference");
        return;
    }
    // A global reference is reported and kept: it has to outlive the local ones and goes only
    // through DeleteGlobalRef.
    if (!it->second.owner) {
        e.impl().fault("DeleteLocalRef of a global reference");
        return;
    }
    // Reported, yet deleted all the same; the erase below runs in both cases.
    if (it->second.owner != &e.state()) e.impl().fault("DeleteLocalRef of another thread's local reference");
    e.impl().refs.erase(it);
}

jobject JNICALL NewLocalRef(JNIEnv* env, jobject obj) {
    Entry e(env, "NewLocalRef", true);
    // A null or unknown reference resolves to null, and newRef turns that into a null result.
    return e.impl().newRef(e.impl().resolve(obj, "NewLocalRef"), &e.state());
}

jobject JNICALL NewGlobalRef(JNIEnv* env, jobject obj) {
    Entry e(env, "NewGlobalRef", true);
    // The null owner is what makes it global, so a detaching thread leaves it alone.
    return e.impl().newRef(e.impl().resolve(obj, "NewGlobalRef"), nullptr);
}

void JNICALL DeleteGlobalRef(JNIEnv* env, jobject obj) {
    Entry e(env, "DeleteGlobalRef", true);
    if (!obj) return;
    auto it = e.impl().refs.find(reinterpret_cast<uintptr_t>(obj));
    // A local reference given here is reported and stays in the table.
    if (it == e.impl().refs.end() || it->second.owner) {
        e.impl().fault("DeleteGlobalRef of %s", it == e.impl().refs.end() ? "an unknown reference" : "a local reference");
        return;
    }
    e.impl().refs.erase(it);
}

jboolean JNICALL IsSameObject(JNIEnv* env, jobject a, jobject b) {
    Entry e(env, "IsSameObject", true);
    // Compares identity and not content: two strings created from the same text differ, while two
    // references to one string, or two nulls, are the same.
    return e.impl().resolve(a, "IsSameObject") == e.impl().resolve(b, "IsSameObject") ? JNI_TRUE : JNI_FALSE;
}

jint JNICALL EnsureLocalCapacity(JNIEnv* env, jint capacity) {
    Entry e(env, "EnsureLocalCapacity");
    // There is no limit on local references here, so nothing is reserved and only a negative count
    // is refused.
    return capacity < 0 ? JNI_ERR : JNI_OK;
}

jobjectRefType JNICALL GetObjectRefType(JNIEnv* env, jobject obj) {
    Entry e(env, "GetObjectRefType", true);
    if (!obj) return JNIInvalidRefType;
    // Looks the handle up directly instead of through resolve, because asking about an unknown
    // reference is a valid question and must not count as a fault.
    auto it = e.impl().refs.find(reinterpret_cast<uintptr_t>(obj));
    if (it == e.impl().refs.end()) return JNIInvalidRefType;
    return it->second.owner ? JNILocalRefType : JNIGlobalRefType;
}

// --- strings ---

ObjectPtr stringOf(Entry& e, jstring str) {
    // Shared by the functions that take a string. On null or a non-string it records a fault,
    // leaves a NullPointerException pending and returns null, so a caller only has to return its
    // own empty result.
    const char* fn = e.fn();
    ObjectPtr obj = e.impl().resolve(str, fn);
    if (!obj || obj->kind != JObject::Kind::String) {
        e.impl().fault("%s: %s", fn, str ? "not a string" : "null string");
        e.impl().raise(e.state(), "java/lang/NullPointerException", fn);
        return nullptr;
    }
    return obj;
}

jstring JNICALL NewString(JNIEnv* env, const jchar* units, jsize len) {
    Entry e(env, "NewString");
    // Null characters are accepted with length 0 and give an empty string.
    if (len < 0 || (!units && len > 0)) {
        e.impl().fault("NewString: bad characters or length %d", static_cast<int>(len));
        e.impl().raise(e.state(), "java/lang/IllegalArgumentException", "NewString");
        return nullptr;
    }
    auto obj = std::make_shared<JObject>();
    obj->kind = JObject::Kind::String;
    // Copies exactly len units, so zero units inside the text are kept and the source needs no
    // terminator.
    obj->text.assign(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(len));
    return static_cast<jstring>(e.impl().newRef(std::move(obj), &e.state()));
}

jstring JNICALL NewStringUTF(JNIEnv* env, const char* bytes) {
    Entry e(env, "NewStringUTF");
    // Null in, null out, with neither a fault nor an exception.
    if (!bytes) return nullptr;
    auto obj = std::make_shared<JObject>();
    obj->kind = JObject::Kind::String;
    obj->text = modifiedUtf8ToUtf16(bytes);
    return static_cast<jstring>(e.impl().newRef(std::move(obj), &e.state()));
}

jsize JNICALL GetStringLength(JNIEnv* env, jstring str) {
    Entry e(env, "GetStringLength");
    ObjectPtr s = stringOf(e, str);
    return s ? static_cast<jsize>(s->text.size()) : 0;
}

jsize JNICALL GetStringUTFLength(JNIEnv* env, jstring str) {
    Entry e(env, "GetStringUTFLength");
    ObjectPtr s = stringOf(e, str);
    // Encodes the text just to count it. The result is in bytes, without a terminator, and can be
    // larger than GetStringLength.
    return s ? static_cast<jsize>(utf16ToModifiedUtf8(s->text).size()) : 0;
}

// Keeps a copy handed out to native code until its release; the copy's
// characters are the key.
const void* pin(Entry& e, std::unique_ptr<Pinned> p, const void* key, jboolean* isCopy) {
    // Each Get makes a separate entry, even for the same string, so each needs its own release;
    // pinnedStrings shows what is still out.
    e.impl().pinned[key] = std::move(p);
    if (isCopy) *isCopy = JNI_TRUE;
    return key;
}

const jchar* pinUnits(Entry& e, jstring str, jboolean* isCopy) {
    ObjectPtr s = stringOf(e, str);
    if (!s) return nullptr;
    auto p = std::make_unique<Pinned>();
    p->units = s->text;
    p->units.push_back(0);  // a terminator, though JNI promises none
    // Taken after the push_back, which may reallocate. Moving the unique_ptr later does not move
    // the Pinned, so the address holds even for a short string whose characters lie inside the
    // string object.
    const void* key = p->units.data();
    return static_cast<const jchar*>(pin(e, std::move(p), key, isCopy));
}

void unpin(Entry& e, const void* chars, bool utf) {
    auto it = e.impl().pinned.find(chars);
    // The encoding must match too: characters from GetStringUTFChars passed to ReleaseStringChars
    // are a fault, and the copy stays pinned. The normal and the critical UTF-16 forms are not
    // told apart.
    if (!chars || it == e.impl().pinned.end() || it->second->utf != utf) {
        e.impl().fault("%s of characters this side did not hand out", e.fn());
        return;
    }
    e.impl().pinned.erase(it);
}

const jchar* JNICALL GetStringChars(JNIEnv* env, jstring str, jboolean* isCopy) {
    Entry e(env, "GetStringChars");
    return pinUnits(e, str, isCopy);
}

void JNICALL ReleaseStringChars(JNIEnv* env, jstring, const jchar* chars) {
    Entry e(env, "ReleaseStringChars", true);
    unpin(e, chars, false);
}

// Works as GetStringChars does: it hands out a copy and holds no lock until the release, so other
// env calls in between still work.
const jchar* JNICALL GetStringCritical(JNIEnv* env, jstring str, jboolean* isCopy) {
    Entry e(env, "GetStringCritical");
    return pinUnits(e, str, isCopy);
}

void JNICALL ReleaseStringCritical(JNIEnv* env, jstring, const jchar* chars) {
    Entry e(env, "ReleaseStringCritical", true);
    unpin(e, chars, false);
}

const char* JNICALL GetStringUTFChars(JNIEnv* env, jstring str, jboolean* isCopy) {
    Entry e(env, "GetStringUTFChars");
    ObjectPtr s = stringOf(e, str);
    if (!s) return nullptr;
    auto p = std::make_unique<Pinned>();
    // Marks the copy as UTF bytes, which unpin compares with the kind of release used.
    p->utf = true;
    p->bytes = utf16ToModifiedUtf8(s->text);
    const char* key = p->bytes.c_str();
    return static_cast<const char*>(pin(e, std::move(p), key, isCopy));
}

void JNICALL ReleaseStringUTFChars(JNIEnv* env, jstring, const char* chars) {
    Entry e(env, "ReleaseStringUTFChars", true);
    unpin(e, chars, true);
}

void JNICALL GetStringRegion(JNIEnv* env, jstring str, jsize start, jsize len, jchar* buf) {
    Entry e(env, "GetStringRegion");
    ObjectPtr s = stringOf(e, str);
    if (!s) return;
    // Adding as size_t avoids overflow of the signed jsize, as with start 2147483647 and len 1.
    // The end may equal the length: for four units, start 2 with len 2 passes, and so does start 4
    // with len 0. A bad range raises the exception without recording a fault.
    if (start < 0 || len < 0 || static_cast<size_t>(start) + static_cast<size_t>(len) > s->text.size() ||
        (!buf && len > 0)) {
        e.impl().raise(e.state(), "java/lang/StringIndexOutOfBoundsException", "GetStringRegion");
        return;
    }
    std::copy_n(s->text.data() + start, len, reinterpret_cast<char16_t*>(buf));
}

void JNICALL GetStringUTFRegion(JNIEnv* env, jstring str, jsize start, jsize len, char* buf) {
    Entry e(env, "GetStringUTFRegion");
    ObjectPtr s = stringOf(e, str);
    if (!s) return;
    // A null buffer is refused even for length 0, because a terminator is always written.
    if (start < 0 || len < 0 || static_cast<size_t>(start) + static_cast<size_t>(len) > s->text.size() || !buf) {
        e.impl().raise(e.state(), "java/lang/StringIndexOutOfBoundsException", "GetStringUTFRegion");
        return;
    }
    // start and len count UTF-16 units while the output is in bytes, so the buffer may need more
    // than len + 1: one unit for U+00E9 takes two bytes plus the terminator.
    std::string bytes = utf16ToModifiedUtf8(std::u16string_view(s->text).substr(start, len));
    std::memcpy(buf, bytes.c_str(), bytes.size() + 1);
}

// --- the VM ---

Impl& implOf(JavaVM* vm) { return *reinterpret_cast<VmSlot*>(vm)->impl; }

// Reads the calling thread's own map, so the answer is always about the thread that asks; null
// means it is not attached to this side.
ThreadState* attachedState(Impl& impl) {
    auto it = tlsAttached.find(impl.serial);
    return it == tlsAttached.end() ? nullptr : it->second;
}

jint JNICALL AttachCurrentThread(JavaVM* vm, void** penv, void*) {
    Impl& impl = implOf(vm);
    std::lock_guard<std::mutex> lock(impl.mutex);
    ThreadState* ts = attachedState(impl);
    // A thread that is already attached gets its existing env back, and one detach undoes any
    // number of attaches.
    if (!ts) {
        if (!impl.spareThreads.empty()) {
            ts = impl.spareThreads.back();
            impl.spareThreads.pop_back();
        } else {
            // Each state is allocated on its own, so growth of the vector does not move it and the
            // env pointers given out stay valid.
            impl.threads.push_back(std::make_unique<ThreadState>());
            ts = impl.threads.back().get();
            // Set once per state; a reused state keeps these pointers, because they refer to
            // itself and to the same Impl.
            ts->slot.env.functions = &impl.envTable;
            ts->slot.impl = &impl;
            ts->slot.state = ts;
        }
        ts->thread = std::this_thread::get_id();
        ts->attached = true;
        tlsAttached[impl.serial] = ts;
    }
    if (penv) *penv = &ts->slot.env;
    return JNI_OK;
}

jint JNICALL DetachCurrentThread(JavaVM* vm) {
    Impl& impl = implOf(vm);
    std::lock_guard<std::mutex> lock(impl.mutex);
    ThreadState* ts = attachedState(impl);
    if (!ts) return JNI_EDETACHED;
    // The VM frees what the thread still holds.
    for (auto it = impl.refs.begin(); it != impl.refs.end();) {
        // Drops this thread's local references only. Global ones have a null owner and can never
        // match ts.
        it = it->second.owner == ts ? impl.refs.erase(it) : std::next(it);
    }
    // The state is emptied but still reachable through the old env, so Entry can report its use
    // until another thread takes the state over.
    ts->attached = false;
    ts->pending.reset();
    ts->thread = std::thread::id();
    impl.spareThreads.push_back(ts);
    tlsAttached.erase(impl.serial);
    return JNI_OK;
}

bool knownVersion(jint version) {
    // Versions before 9 are listed one by one, so 1.3 (0x00010003) is refused. For later ones
    // 0x00090000 passes as major 9, while 0x00090001 fails because its low half is not zero.
    switch (version) {
    case JNI_VERSION_1_1: case JNI_VERSION_1_2: case JNI_VERSION_1_4: case JNI_VERSION_1_6:
    case JNI_VERSION_1_8:
        return true;
    default:
        // JNI_VERSION_9 and later: the major number in the high half, no minor.
        return (version & 0xFFFF) == 0 && (version >> 16) >= 9 && (version >> 16) <= 99;
    }
}

// Only looks: a thread that is not attached gets JNI_EDETACHED and stays unattached. The output is
// cleared before the version check, so the caller does not keep an old pointer on these failures.
jint JNICALL GetEnv(JavaVM* vm, void** penv, jint version) {
    Impl& impl = implOf(vm);
    std::lock_guard<std::mutex> lock(impl.mutex);
    if (!penv) return JNI_ERR;
    *penv = nullptr;
    if (!knownVersion(version)) return JNI_EVERSION;
    ThreadState* ts = attachedState(impl);
    if (!ts) return JNI_EDETACHED;
    *penv = &ts->slot.env;
    return JNI_OK;
}

// Always refuses, since the VM lives and ends with its InProcessJava object.
jint JNICALL DestroyJavaVM(JavaVM*) { return JNI_ERR; }

}  // namespace

InProcessJava::InProcessJava() : impl_(std::make_unique<Impl>()) {
    JNINativeInterface_& t = impl_->envTable;
    // Must run first: the assignments that follow replace the stubs of the functions implemented
    // here, and the other way round the stubs would overwrite them.
    fillUnsupported(t);
    t.GetVersion = GetVersion;
    t.FindClass = FindClass;
    t.GetStaticMethodID = GetStaticMethodID;
    t.GetJavaVM = GetJavaVM;
// Sets the three forms of one result type together. A type left out would keep its reporting
// stubs.
#define SET_FAMILY(Name)                                     \
    t.CallStatic##Name##Method = CallStatic##Name##Method;   \
    t.CallStatic##Name##MethodV = CallStatic##Name##MethodV; \
    t.CallStatic##Name##MethodA = CallStatic##Name##MethodA;
    SET_FAMILY(Object) SET_FAMILY(Boolean) SET_FAMILY(Byte) SET_FAMILY(Char) SET_FAMILY(Short)
    SET_FAMILY(Int) SET_FAMILY(Long) SET_FAMILY(Float) SET_FAMILY(Double) SET_FAMILY(Void)
#undef SET_FAMILY
    t.ExceptionCheck = ExceptionCheck;
    t.ExceptionOccurred = ExceptionOccurred;
    t.ExceptionClear = ExceptionClear;
    t.ExceptionDescribe = ExceptionDescribe;
    t.Throw = Throw;
    t.ThrowNew = ThrowNew;
    t.FatalError = FatalError;
    t.DeleteLocalRef = DeleteLocalRef;
    t.NewLocalRef = NewLocalRef;
    t.NewGlobalRef = NewGlobalRef;
    t.DeleteGlobalRef = DeleteGlobalRef;
    t.IsSameObject = IsSameObject;
    t.EnsureLocalCapacity = EnsureLocalCapacity;
    t.GetObjectRefType = GetObjectRefType;
    t.NewString = NewString;
    t.NewStringUTF = NewStringUTF;
    t.GetStringLength = GetStringLength;
    t.GetStringUTFLength = GetStringUTFLength;
    t.GetStringChars = GetStringChars;
    t.ReleaseStringChars = ReleaseStringChars;
    t.GetStringCritical = GetStringCritical;
    t.ReleaseStringCritical = ReleaseStringCritical;
    t.GetStringUTFChars = GetStringUTFChars;
    t.ReleaseStringUTFChars = ReleaseStringUTFChars;
    t.GetStringRegion = GetStringRegion;
    t.GetStringUTFRegion = GetStringUTFRegion;

    JNIInvokeInterface_& v = impl_->vmTable;
    v.DestroyJavaVM = DestroyJavaVM;
    v.AttachCurrentThread = AttachCurrentThread;
    v.DetachCurrentThread = DetachCurrentThread;
    v.GetEnv = GetEnv;
    // Daemon threads are not treated differently, so both entries share one function.
    v.AttachCurrentThreadAsDaemon = AttachCurrentThread;
    impl_->vmSlot.vm.functions = &impl_->vmTable;
    impl_->vmSlot.impl = impl_.get();
}

InProcessJava::~InProcessJava() {
    // Withdraws the VM only if this side is still the installed one, so destroying an older side
    // does not remove a newer one.
    if (JniHelper::getJavaVM() == javaVM()) JniHelper::setJavaVM(nullptr);
    // Reaches only the destroying thread's map. Other threads may keep an entry, but no later side
    // has this serial, so it is never looked up again.
    tlsAttached.erase(impl_->serial);
}

JavaVM* InProcessJava::javaVM() { return &impl_->vmSlot.vm; }

void InProcessJava::install() { JniHelper::setJavaVM(javaVM()); }

void InProcessJava::defineClass(const std::string& classPath) {
    // Defining a class again changes nothing: the existing object stays, and so do the handles to
    // it.
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->classObject(classPath);
}

bool InProcessJava::defineStatic(const std::string& classPath, const std::string& name, const std::string& signature,
                                 Handler handler) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto parsed = JniSignature::parse(signature);
    // The one check covers an unparsable signature and an empty class path or name, and nothing is
    // registered in these cases.
    if (!parsed || name.empty() || classPath.empty()) {
        impl_->fault("defineStatic %s.%s: malformed signature \"%s\"", classPath.c_str(), name.c_str(),
                     signature.c_str());
        return false;
    }
    // Defines the class along with the method, so defineClass is needed only for a class without
    // scripted methods.
    impl_->classObject(classPath);
    auto& slot = impl_->methods[{classPath, name, signature}];
    if (!slot) {
        slot = std::make_unique<Method>();
        slot->classPath = classPath;
        slot->name = name;
        slot->signature = signature;
        slot->parsed = *parsed;
    }
    // Redefining a live method skips this and keeps its id, so ids that native code has cached
    // reach the new handler. After a removal the id changes, for instance from 0x1000 to 0x1008 if
    // no other was given out in between.
    if (!slot->defined || slot->id == 0) {
        // A fresh id: ids handed out for a removed method stay invalid.
        slot->id = impl_->nextMethodId;
        impl_->nextMethodId += 8;
        impl_->methodsById[slot->id] = slot.get();
    }
    slot->defined = true;
    slot->handler = std::move(handler);
    return true;
}

bool InProcessJava::answer(const std::string& classPath, const std::string& name, const std::string& signature,
                           JavaValue value) {
    // A fixed answer is just a handler that ignores its arguments, so it replaces an earlier
    // handler for the same method and is replaced by a later one.
    return defineStatic(classPath, name, signature, [value](const JavaCall&) { return value; });
}

void InProcessJava::removeStatic(const std::string& classPath, const std::string& name, const std::string& signature) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->methods.find({classPath, name, signature});
    if (it == impl_->methods.end()) return;
    // The entry is kept and only marked, and the class stays defined. A call already running
    // finishes with its own copy of the handler.
    it->second->defined = false;
    impl_->methodsById.erase(it->second->id);
    it->second->handler = nullptr;
}

bool InProcessJava::hasStatic(const std::string& classPath, const std::string& name,
                              const std::string& signature) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->methods.find({classPath, name, signature});
    return it != impl_->methods.end() && it->second->defined;
}

std::vector<JavaCall> InProcessJava::calls() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // A copy made under the lock, so the caller can go through it while other threads go on
    // calling.
    return std::vector<JavaCall>(impl_->log.begin(), impl_->log.end());
}

std::vector<JavaCall> InProcessJava::callsTo(const std::string& name) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::vector<JavaCall> out;
    for (const auto& c : impl_->log) {
        // Matches the method name alone, so calls on different classes and overloads come back
        // together, oldest first.
        if (c.name == name) out.push_back(c);
    }
    return out;
}

void InProcessJava::clearCalls() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->log.clear();
}

size_t InProcessJava::liveLocalReferences() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Counts the references of all attached threads, not just the caller's.
    return static_cast<size_t>(std::count_if(impl_->refs.begin(), impl_->refs.end(),
                                             [](const auto& r) { return r.second.owner != nullptr; }));
}

size_t InProcessJava::liveGlobalReferences() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return static_cast<size_t>(std::count_if(impl_->refs.begin(), impl_->refs.end(),
                                             [](const auto& r) { return r.second.owner == nullptr; }));
}

size_t InProcessJava::pinnedStrings() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->pinned.size();
}

std::vector<std::string> InProcessJava::faults() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return std::vector<std::string>(impl_->faults.begin(), impl_->faults.end());
}

size_t InProcessJava::attachedThreads() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // States are kept after a detach, so the spare ones are subtracted: three states with one
    // spare mean two attached threads.
    return impl_->threads.size() - impl_->spareThreads.size();
}

void InProcessJava::clearFaults() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->faults.clear();
}

// Meant to be called without the lock held, as in a handler, since Entry takes it. The text is
// read as plain UTF-8, unlike NewStringUTF, which expects JNI's modified form.
jstring InProcessJava::newString(JNIEnv* env, const std::string& utf8) {
    Entry e(env, "newString", true);
    auto obj = std::make_shared<JObject>();
    obj->kind = JObject::Kind::String;
    obj->text = utf8ToUtf16(utf8);
    return static_cast<jstring>(e.impl().newRef(std::move(obj), &e.state()));
}

jclass InProcessJava::classHandle(JNIEnv* env, const std::string& classPath) {
    Entry e(env, "classHandle", true);
    auto it = e.impl().classes.find(classPath);
    // An undefined class gives null with no exception raised, unlike FindClass.
    if (it == e.impl().classes.end()) return nullptr;
    return static_cast<jclass>(e.impl().newRef(it->second, &e.state()));
}

}  // namespace engine
