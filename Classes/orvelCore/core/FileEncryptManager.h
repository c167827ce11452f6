#pragma once

#include <string>

#include "engine/base/Data.h"
#include "orvelCore/core/SingletonT.h"

namespace kx {

// Switches the asset indirection on and assembles indirected assets.
//
// An indirection file ("<asset>.meta", big-endian): a 16-bit key word (low
// byte k used), a signed byte n, then the names of two pieces as scrambled
// texts. The asset is the first piece with its first n bytes combined with k
// by exclusive or, followed by the second piece. Pieces are read through the
// file utilities again, so they (and the indirection file itself) may be
// indirected in turn.
class FileEncryptManager : public SingletonT<FileEncryptManager> {
public:
    // Deepest chain of indirections followed; a deeper one (a cycle) reads
    // as missing.
    static constexpr int kMaxIndirectionDepth = 8;

    FileEncryptManager();
    ~FileEncryptManager();

    // Installs FileUtilsExtendAndroid over the engine's file utilities; only
    // the first call does anything.
    void active();
    bool isActive() const { return _active; }

    // The assembled content named by an indirection file; empty when the
    // indirection file or its names are unusable.
    engine::Data getUnencryptData(const std::string& metaPath);
    std::string getUnencryptString(const std::string& metaPath);

private:
    bool _active = false;
};

}  // namespace kx
