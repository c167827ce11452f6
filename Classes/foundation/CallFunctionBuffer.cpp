#include "foundation/CallFunctionBuffer.h"

void CallFunctionBuffer::registerFunction(const std::string& name, Function function) {
    _functions[name] = std::move(function);
}

void CallFunctionBuffer::call(const std::string& name, const AnyParam& param) {
    auto it = _functions.find(name);
    if (it == _functions.end() || !it->second) return;
    // A copy, so the function may replace itself or clear the table while it runs.
    Function function = it->second;
    function(param);
}

void CallFunctionBuffer::clear() { _functions.clear(); }
