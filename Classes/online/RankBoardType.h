#pragma once

// Which board a request is about; every command asks for the month's.
enum class RankBoardType : int {
    AllTime = 0,
    Month = 1,
};
