/*
 * Installs the file reader that follows indirections and builds the content those indirections
 * name. The reader calls back into this class, which opens the indirection file and both pieces
 * through the file utilities, so one request can nest inside another on the same thread. A
 * per-thread depth counter and flag end such chains and make every level give up.
 */
#include "orvelCore/core/FileEncryptManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "orvelCore/core/FileUtilsExtendAndroid.h"
#include "orvelCore/core/InputStream.h"

namespace kx {

namespace {

// Depth of the indirections being assembled on this thread, and whether the
// current chain went too deep (then every level of it reads as missing).
thread_local int t_depth = 0;
// Stays set while the nested calls unwind and is cleared only when a new outermost request starts.
thread_local bool t_tooDeep = false;

// Counts a level for as long as assemble runs, so each early return also gives its level back.
struct DepthGuard {
    DepthGuard() {
        if (t_depth == 0) t_tooDeep = false;
        ++t_depth;
    }
    ~DepthGuard() { --t_depth; }
};

// The name must be non-empty both as written and once normalised.
bool usablePieceName(const std::string& name) {
    std::string normalised;
    return !name.empty() && engine::FileUtils::normalizeAssetPath(name, normalised) && !normalised.empty();
}

// Assembles into `out` (std::string holds both text and bytes); false when
// the indirection cannot be followed.
bool assemble(const std::string& metaPath, bool asText, std::string& out) {
    DepthGuard guard;
    // The guard has already counted this level, so levels 1 to 8 proceed and the ninth is refused.
    if (t_depth > FileEncryptManager::kMaxIndirectionDepth) {
        if (!t_tooDeep) engine::log("FileEncryptManager: indirection too deep at %s", metaPath.c_str());
        t_tooDeep = true;
        return false;
    }
    InputStream meta(metaPath);
    // Opening the indirection file may itself have followed a chain, so the flag is tested here as
    // well as the stream.
    if (meta.invalid() || t_tooDeep) return false;
    const auto key = static_cast<uint8_t>(meta.ReadJInt16() & 0xFF);
    const int scrambled = meta.ReadInt8();
    const std::string first = meta.ReadEncryptStringUTF8();
    const std::string second = meta.ReadEncryptStringUTF8();
    if (meta.overrun()) {
        engine::log("FileEncryptManager: damaged indirection file %s", metaPath.c_str());
        return false;
    }
    if (!usablePieceName(first) || !usablePieceName(second)) {
        engine::log("FileEncryptManager: refused piece name in %s", metaPath.c_str());
        return false;
    }
    auto* fu = engine::FileUtils::getInstance();
    std::string a, b;
    if (asText) {
        a = fu->getStringFromFile(first);
        // A chain cut off below comes back as ordinary empty content; the flag is what stops it
        // being joined as an empty piece.
        if (t_tooDeep) return false;
        b = fu->getStringFromFile(second);
    } else {
        engine::Data d = fu->getDataFromFile(first);
        if (t_tooDeep) return false;
        a.assign(reinterpret_cast<const char*>(d.bytes().data()), d.getSize());
        d = fu->getDataFromFile(second);
        b.assign(reinterpret_cast<const char*>(d.bytes().data()), d.getSize());
    }
    if (t_tooDeep) return false;
    // A zero or negative count leaves the first piece unchanged, and a count beyond the piece
    // stops at its end: 16 with a 10-byte piece changes 10 bytes.
    const size_t n = scrambled > 0 ? std::min(static_cast<size_t>(scrambled), a.size()) : 0;
    for (size_t i = 0; i < n; ++i) a[i] = static_cast<char>(static_cast<uint8_t>(a[i]) ^ key);
    out = std::move(a);
    out += b;
    return true;
}

}  // namespace

FileEncryptManager::FileEncryptManager() = default;
FileEncryptManager::~FileEncryptManager() = default;

void FileEncryptManager::active() {
    if (_active) return;
    auto* reader = new FileUtilsExtendAndroid();
    if (reader->init())
        engine::FileUtils::setDelegate(reader);
    else
        delete reader;
    // Set even when init fails, so the engine's own reader then stays in use and later calls do
    // not retry.
    _active = true;
}

engine::Data FileEncryptManager::getUnencryptData(const std::string& metaPath) {
    std::string bytes;
    engine::Data data;
    if (assemble(metaPath, false, bytes) && !bytes.empty())
        data.copy(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return data;
}

std::string FileEncryptManager::getUnencryptString(const std::string& metaPath) {
    std::string text;
    if (!assemble(metaPath, true, text)) text.clear();
    return text;
}

}  // namespace kx
