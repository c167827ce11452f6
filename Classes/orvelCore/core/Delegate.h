#pragma once

#include <functional>
#include <map>
#include <vector>

namespace kx {

// Multicast callback. Handlers are kept per group key (every handler of this
// program lands in group 0); a call runs the groups in ascending key order,
// each over a copy of its list taken when the group starts, so handlers added
// or removed during a call take effect from the next call on.
template <class R, class... Args>
class Delegate {
public:
    using Handler = std::function<R(Args...)>;

    Delegate& operator+=(Handler handler) {
        _groups[_currentKey].push_back(std::move(handler));
        return *this;
    }

    void operator()(Args... args) const {
        std::vector<int> keys;
        keys.reserve(_groups.size());
        for (const auto& g : _groups) keys.push_back(g.first);
        for (int key : keys) {
            auto it = _groups.find(key);
            if (it == _groups.end()) continue;
            const std::vector<Handler> pass = it->second;
            for (const auto& h : pass) {
                if (h) h(args...);
            }
        }
    }

    void clear() { _groups.clear(); }
    bool empty() const {
        for (const auto& g : _groups)
            if (!g.second.empty()) return false;
        return true;
    }
    int getCurrentKey() const { return _currentKey; }

private:
    int _currentKey = 0;
    std::map<int, std::vector<Handler>> _groups;
};

}  // namespace kx
