#pragma once
// The calls the in-process Java side recorded for one method name, each as
// its arguments in text joined by commas ("\"passlevel\"", "4", "").

#include <string>
#include <vector>

namespace engine {
class InProcessJava;
}

namespace testsupport {

std::vector<std::string> javaCallArgs(const engine::InProcessJava& java, const std::string& method);

}  // namespace testsupport
