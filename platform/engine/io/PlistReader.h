#pragma once
// Reads XML property lists into Values: <dict> becomes a ValueMap, <array> a
// ValueVector, <string>/<date>/<data> text, <integer> an int (a double when it
// does not fit), <real> a double, <true/>/<false/> a bool. Unknown elements and
// values without a key inside a dict are skipped.

#include <cstddef>

#include "engine/base/Value.h"

namespace engine {

class PlistReader {
public:
    // The outermost <dict> of the document; false (and `out` empty) when the
    // document is malformed or its outermost container is not a dict.
    static bool readDictionary(const char* data, size_t size, ValueMap& out);
    // The outermost <array> of the document, likewise.
    static bool readArray(const char* data, size_t size, ValueVector& out);
};

}  // namespace engine
