#pragma once

#include <string>

// A message box with a text field, answering the text typed. This platform
// has no such box: nothing is shown and the answer is empty.
std::string MessageBoxWithTextFiled(const std::string& title, const std::string& message,
                                    const std::string& defaultText);
