/*
 * Keeps an ordered list of quads beside the one texture they share and edits that list by
 * position. Both factories end in initWithTexture, which sets the capacity and empties the list.
 * Capacity is a limit on the number of quads, not allocated memory: it is checked before the list
 * grows, so the size stays at or below it. Inserts that do not fit are dropped whole and without a
 * report, while the calls that resize or fill clip the amount.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

TextureAtlas* TextureAtlas::create(const std::string& file, std::size_t capacity) {
    auto* a = new TextureAtlas();
    if (a->initWithFile(file, capacity)) {
        a->autorelease();
        return a;
    }
    // The failed object still has its creation reference and never reached the autorelease pool,
    // so it is let go here.
    a->release();
    return nullptr;
}

TextureAtlas* TextureAtlas::createWithTexture(Texture2D* texture, std::size_t capacity) {
    auto* a = new TextureAtlas();
    if (a->initWithTexture(texture, capacity)) {
        a->autorelease();
        return a;
    }
    a->release();
    return nullptr;
}

TextureAtlas::TextureAtlas() = default;
TextureAtlas::~TextureAtlas() { safeRelease(_texture); }

bool TextureAtlas::initWithFile(const std::string& file, std::size_t capacity) {
    Texture2D* t = Director::getInstance()->getTextureCache()->addImage(file);
    return t && initWithTexture(t, capacity);
}

bool TextureAtlas::initWithTexture(Texture2D* texture, std::size_t capacity) {
    safeAssign(_texture, texture);
    _capacity = capacity;
    _quads.clear();
    // The advance allocation stops at 65536 quads, so a huge capacity costs no memory up front;
    // the vector still grows past that when quads arrive.
    _quads.reserve(std::min<std::size_t>(capacity, 1u << 16));
    return true;
}

void TextureAtlas::setTexture(Texture2D* texture) { safeAssign(_texture, texture); }

void TextureAtlas::updateQuad(const V3F_C4B_T2F_Quad& quad, std::size_t index) {
    // With capacity 4 and two quads, index 1 replaces, index 2 appends and index 3 is refused
    // because it would leave a hole.
    if (index > _quads.size() || index >= _capacity) return;
    if (index == _quads.size())
        _quads.push_back(quad);
    else
        _quads[index] = quad;
}

void TextureAtlas::insertQuad(const V3F_C4B_T2F_Quad& quad, std::size_t index) {
    if (index > _quads.size() || _quads.size() >= _capacity) return;
    _quads.insert(_quads.begin() + static_cast<std::ptrdiff_t>(index), quad);
}

void TextureAtlas::insertQuads(const V3F_C4B_T2F_Quad* quads, std::size_t index, std::size_t amount) {
    // All or nothing: with 6 of 8 places used, three quads are refused rather than cut to two.
    if (!quads || index > _quads.size() || _quads.size() + amount > _capacity) return;
    _quads.insert(_quads.begin() + static_cast<std::ptrdiff_t>(index), quads, quads + amount);
}

void TextureAtlas::insertQuadFromIndex(std::size_t fromIndex, std::size_t newIndex) {
    if (fromIndex >= _quads.size() || newIndex >= _quads.size() || fromIndex == newIndex) return;
    // newIndex is the position after the removal: moving 0 to 2 in A B C D gives B C D, then B C A
    // D.
    V3F_C4B_T2F_Quad q = _quads[fromIndex];
    _quads.erase(_quads.begin() + static_cast<std::ptrdiff_t>(fromIndex));
    _quads.insert(_quads.begin() + static_cast<std::ptrdiff_t>(newIndex), q);
}

void TextureAtlas::removeQuadAtIndex(std::size_t index) { removeQuadsAtIndex(index, 1); }

void TextureAtlas::removeQuadsAtIndex(std::size_t index, std::size_t amount) {
    if (index >= _quads.size() || amount == 0) return;
    // Clipped at the end of the list: from index 3 of 5 quads, a request for 10 removes 2.
    amount = std::min(amount, _quads.size() - index);
    auto b = _quads.begin() + static_cast<std::ptrdiff_t>(index);
    _quads.erase(b, b + static_cast<std::ptrdiff_t>(amount));
}

void TextureAtlas::removeAllQuads() { _quads.clear(); }

void TextureAtlas::disableQuad(std::size_t index) {
    if (index >= _quads.size()) return;
    auto& q = _quads[index];
    q.tl.vertices = q.bl.vertices = q.tr.vertices = q.br.vertices = Vec3();
}

bool TextureAtlas::isQuadDisabled(std::size_t index) const {
    if (index >= _quads.size()) return false;
    const auto& q = _quads[index];
    return q.tl.vertices.isZero() && q.bl.vertices.isZero() && q.tr.vertices.isZero() && q.br.vertices.isZero();
}

bool TextureAtlas::resizeCapacity(std::size_t capacity) {
    _capacity = capacity;
    if (_quads.size() > capacity) _quads.resize(capacity);
    return true;
}

void TextureAtlas::increaseTotalQuadsWith(std::size_t amount) {
    const std::size_t n = std::min(_quads.size() + amount, _capacity);
    _quads.resize(n);
}

void TextureAtlas::moveQuadsFromIndex(std::size_t oldIndex, std::size_t amount, std::size_t newIndex) {
    if (amount == 0 || oldIndex == newIndex) return;
    if (oldIndex + amount > _quads.size() || newIndex + amount > _quads.size()) return;
    // The copy is taken first because erase shifts later quads over the old ones. In A B C D E,
    // moving 2 from 0 to 3 gives C D E, then C D E A B.
    std::vector<V3F_C4B_T2F_Quad> moved(_quads.begin() + static_cast<std::ptrdiff_t>(oldIndex),
                                        _quads.begin() + static_cast<std::ptrdiff_t>(oldIndex + amount));
    auto b = _quads.begin() + static_cast<std::ptrdiff_t>(oldIndex);
    _quads.erase(b, b + static_cast<std::ptrdiff_t>(amount));
    _quads.insert(_quads.begin() + static_cast<std::ptrdiff_t>(newIndex), moved.begin(), moved.end());
}

void TextureAtlas::moveQuadsFromIndex(std::size_t index, std::size_t newIndex) {
    if (index >= _quads.size()) return;
    const std::size_t amount = _quads.size() - index;
    if (newIndex + amount > _capacity) return;
    // The list grows to hold the moved tail: A B C with index 1 and newIndex 2 becomes A B B C.
    // Slot 1 keeps its old quad until it is written again.
    if (newIndex + amount > _quads.size()) _quads.resize(newIndex + amount);
    std::vector<V3F_C4B_T2F_Quad> moved(_quads.begin() + static_cast<std::ptrdiff_t>(index),
                                        _quads.begin() + static_cast<std::ptrdiff_t>(index + amount));
    std::copy(moved.begin(), moved.end(), _quads.begin() + static_cast<std::ptrdiff_t>(newIndex));
}

void TextureAtlas::fillWithEmptyQuadsFromIndex(std::size_t index, std::size_t amount) {
    if (index > _quads.size()) return;
    // With capacity 8, index 2 and amount 10 this fills slots 2 to 7.
    const std::size_t end = std::min(index + amount, _capacity);
    if (end > _quads.size()) _quads.resize(end);
    for (std::size_t i = index; i < end; ++i) _quads[i] = V3F_C4B_T2F_Quad{};
}

std::string TextureAtlas::getDescription() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "<TextureAtlas | totalQuads = %zu>", _quads.size());
    return buf;
}

}  // namespace engine
