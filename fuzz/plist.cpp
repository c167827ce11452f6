// Property lists and XML from outside data: the SAX parser and the plist reader.
#include <cstddef>
#include <cstdint>

#include "engine/base/Value.h"
#include "engine/io/PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    engine::ValueMap map;
    engine::PlistReader::readDictionary(text, size, map);
    engine::ValueVector vec;
    engine::PlistReader::readArray(text, size, vec);
    return 0;
}
