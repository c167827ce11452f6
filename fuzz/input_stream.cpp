// Any bytes through every read of the data reader, in an order the bytes choose.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "orvelCore/core/InputStream.h"

// Takes one byte to choose a read, lets that read consume what follows, and repeats until the
// stream overruns, runs dry or the step limit is reached.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    // The step limit ends the run even if a negative skip moves the position back.
    for (int step = 0; step < 4096 && !s.overrun() && s.remaining() > 0; ++step) {
        // A byte of 29 gives 5, the ReadJUInt32 case; 23 falls to the default, which reads nothing
        // more.
        switch (s.ReadUInt8() % 24) {
            case 0: (void)s.ReadInt8(); break;
            case 1: (void)s.ReadBool(); break;
            case 2: (void)s.ReadJInt16(); break;
            case 3: (void)s.ReadJUInt16(); break;
            case 4: (void)s.ReadJInt32(); break;
            case 5: (void)s.ReadJUInt32(); break;
            case 6: (void)s.ReadJInt64(); break;
            case 7: (void)s.ReadInt16(); break;
            case 8: (void)s.ReadInt32(); break;
            case 9: (void)s.ReadInt64(); break;
            case 10: (void)s.ReadJFloat(); break;
            case 11: (void)s.ReadStringUTF8(); break;
            case 12: (void)s.ReadEncryptStringUTF8(); break;
            case 13: (void)s.ReadArray1Int16(); break;
            case 14: (void)s.ReadArray1Int32(); break;
            case 15: (void)s.ReadArray2Int16(); break;
            case 16: (void)s.ReadArray2Int32(); break;
            case 17: {
                std::vector<int8_t> out(s.ReadUInt8());
                s.ReadInt8Array(out);
                break;
            }
            case 18: {
                // The size comes from the input, up to 65535, so it can exceed the bytes that
                // remain.
                std::vector<uint8_t> out(s.ReadJUInt16());
                s.ReadUInt8Array(out);
                break;
            }
            case 19: {
                // The length is a single byte, 255 at most, so it fits this buffer.
                uint8_t buffer[256];
                s.read(buffer, s.ReadUInt8());
                break;
            }
            // The count is signed, so skips can be negative as well.
            case 20: s.Skip(s.ReadJInt16()); break;
            case 21: s.Skip(static_cast<int>(s.ReadJInt32())); break;
            case 22: (void)s.ReadUInt8(); break;
            default: (void)s.position(); break;
        }
    }
    return 0;
}
