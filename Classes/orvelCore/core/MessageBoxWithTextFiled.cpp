/*
 * Ignores its arguments and returns an empty string straight away.
 */
#include "orvelCore/core/MessageBoxWithTextFiled.h"

std::string MessageBoxWithTextFiled(const std::string&, const std::string&, const std::string&) { return {}; }
