#pragma once
// The record a stand-in keeps of the calls it was asked, for tests to read: only the last
// `limit` entries are kept (10,000 by default), so a long scripted run does not grow it
// without end. Adding is O(1); view() gives the kept entries, oldest first, as a vector (rebuilt
// only after a change).

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class BoundedRecord {
public:
    static constexpr std::size_t kDefaultLimit = 10000;

    explicit BoundedRecord(std::size_t limit = kDefaultLimit) : _limit(limit > 0 ? limit : 1) {}

    void push(T entry) {
        _entries.push_back(std::move(entry));
        if (_entries.size() > _limit) _entries.pop_front();
        _stale = true;
    }
    void clear() {
        _entries.clear();
        _view.clear();
        _stale = false;
    }
    std::size_t size() const { return _entries.size(); }
    std::size_t limit() const { return _limit; }

    const std::vector<T>& view() const {
        if (_stale) {
            _view.assign(_entries.begin(), _entries.end());
            _stale = false;
        }
        return _view;
    }

private:
    std::size_t _limit;
    std::deque<T> _entries;
    mutable std::vector<T> _view;
    mutable bool _stale = false;
};

}  // namespace engine
