#pragma once
// A count kept in the settings store under the key `Record::kKey`; the base of
// each tool's stored record (Record : StoredCount<Record>).

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/io/UserDefault.h"

template <class Record>
struct StoredCount {
    int count = 0;

    // Reads the count (0 when absent).
    void load() { count = engine::UserDefault::getInstance()->getIntegerForKey(Record::kKey, 0); }
    // Writes the count.
    void save() const { engine::UserDefault::getInstance()->setIntegerForKey(Record::kKey, count); }
    // The count becomes max(0, count + delta) and is written at once.
    void changeCount(int delta) {
        const int64_t next = std::clamp<int64_t>(int64_t(count) + delta, 0, INT_MAX);
        count = static_cast<int>(next);
        save();
    }
};
