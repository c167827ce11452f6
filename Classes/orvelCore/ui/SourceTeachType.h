#pragma once

#include <string>
#include <vector>

namespace kx {

// One tutorial step type of "teachData.bin": its name and the kind of each
// parameter position.
class SourceTeachType {
public:
    // Parameter kinds: 1 int32, 2 text, 3 rectangle, 4 fraction (int32
    // hundredths), 5 pair of int16, 6 and 8 one int16 (both kept with the
    // ints), 7 point (two int32 hundredths). Other kinds store nothing.
    using BaseElementType = int;

    std::string name;
    std::vector<BaseElementType> kinds;
};

}  // namespace kx
