#pragma once

// One daily-challenge control row: from `threshold` on, the two values apply
// (-1 means none).
struct DailyControlRow {
    int threshold = 0;
    int firstValue = -1;
    int secondValue = -1;

    bool operator==(const DailyControlRow& other) const = default;
};
