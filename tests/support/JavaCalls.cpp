/*
 * Flattens the recorded calls of one method into strings, in the order callsTo yields them.
 */
#include "support/JavaCalls.h"

#include "jni/InProcessJava.h"

namespace testsupport {

std::vector<std::string> javaCallArgs(const engine::InProcessJava& java, const std::string& method) {
    std::vector<std::string> out;
    for (const engine::JavaCall& call : java.callsTo(method)) {
        std::string args;
        for (const engine::JavaValue& v : call.args) {
            if (!args.empty()) args += ",";
            args += v.toString();
        }
        // A call without arguments still adds an empty string, so the result's size equals the
        // number of calls.
        out.push_back(args);
    }
    return out;
}

}  // namespace testsupport
