#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kx {

// One entry of the control type table: the type's name and the kind of each
// of its parameter positions.
struct UISourceControlType {
    // How a parameter value of each kind is stored, and the pool it goes to.
    enum BaseElementType : int16_t {
        String = 1,      // string -> string pool
        Int32 = 2,       // int32 -> int pool
        Int16 = 3,       // signed int16 -> int pool
        UInt32 = 4,      // uint32 -> unsigned pool
        Hundredths = 5,  // int32 of hundredths -> float pool
        Short = 6,       // signed int16 -> int pool
    };

    std::string name;
    std::vector<int16_t> kinds;
};

}  // namespace kx
