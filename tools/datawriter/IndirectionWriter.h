#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datawriter {

// Writes asset indirection files ("<asset>.meta") and the two pieces an
// asset is stored as.
class IndirectionWriter {
public:
    struct Pack {
        std::vector<uint8_t> meta;    // content of "<asset>.meta"
        std::vector<uint8_t> first;   // content of the first piece
        std::vector<uint8_t> second;  // content of the second piece
    };

    // The indirection file: key word, scrambled length, the two piece names
    // as scrambled texts (each under `nameKeyWord`).
    static std::vector<uint8_t> buildMeta(uint16_t keyWord, int8_t scrambled, const std::string& firstName,
                                          const std::string& secondName, uint16_t nameKeyWord = 0x3C5A);

    // Splits `content` at `splitAt` (cut to its size) into the two pieces,
    // combines the first `scrambled` bytes of the first piece with the key
    // word's low byte, and builds the matching indirection file.
    static Pack pack(const std::string& content, size_t splitAt, uint16_t keyWord, int8_t scrambled,
                     const std::string& firstName, const std::string& secondName);
};

}  // namespace datawriter
