#pragma once

// The four commands of the rank server.
enum class RequestCommand : int {
    RegisterUser = 0,
    PullGlobal = 1,
    PullLocal = 2,
    PushScore = 3,
};
