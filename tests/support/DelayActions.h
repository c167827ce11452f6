#pragma once
// Game-action data for tests whose elements only need actions that take
// time: each given id is a delay of that many seconds (ids between them have
// no action), loaded into the action data manager in place of what it held,
// with the delay's creator registered for action type 0.

#include <map>

namespace testsupport {

void loadDelayActions(const std::map<int, double>& secondsById);

}  // namespace testsupport
