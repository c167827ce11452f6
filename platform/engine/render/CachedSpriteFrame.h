#pragma once
// One sprite frame of the cache by name, looked up again only when the cache
// may have changed what the name gives (its generation moved): for code that
// shows the same few pictures very often and would otherwise hash the name
// at every use. Null while the cache has no frame of that name. Engine thread
// only, like the cache.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/render/SpriteFrameCache.h"

namespace engine {

class CachedSpriteFrame {
public:
    CachedSpriteFrame() = default;
    explicit CachedSpriteFrame(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }

    SpriteFrame* get() {
        const uint64_t now = SpriteFrameCache::getGeneration();
        if (_generation != now) {
            _frame = _name.empty() ? nullptr : SpriteFrameCache::getInstance()->getSpriteFrameByName(_name);
            _generation = SpriteFrameCache::getGeneration();
        }
        return _frame;
    }

private:
    std::string _name;
    SpriteFrame* _frame = nullptr;
    uint64_t _generation = UINT64_MAX;  // the cache's generation _frame was looked up in
};

}  // namespace engine
