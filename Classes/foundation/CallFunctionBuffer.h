#pragma once

#include <functional>
#include <map>
#include <string>

#include "foundation/AnyParam.h"

// Named display functions, called at once.
class CallFunctionBuffer {
public:
    using Function = std::function<void(const AnyParam&)>;

    // Stores or replaces the function of the name.
    void registerFunction(const std::string& name, Function function);
    // Calls the function of the name with the caller's bag; an unregistered
    // name is ignored.
    void call(const std::string& name, const AnyParam& param);
    // Removes all functions.
    void clear();

private:
    std::map<std::string, Function> _functions;
};
