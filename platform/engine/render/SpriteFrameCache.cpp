/*
 * Turns plist sheets into sprite frames kept by name in one shared cache. The file overloads
 * resolve and parse the sheet, settle its texture and pass the dictionary to
 * addSpriteFramesWithDictionary, which stores frames through addSpriteFrame. _loadingSheet is set
 * around that call so that the names are recorded under their sheet and can be removed with it.
 * Lookups try frame names first, then aliases, and changes to either advance the generation
 * number.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FileBytes.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
SpriteFrameCache* gInstance = nullptr;

// Numbers of a text like "{{1,2},{3,4}}" or "{5,6}", in order; braces and blanks are ignored.
std::vector<float> numbersIn(const std::string& s) {
    std::vector<float> out;
    const char* p = s.c_str();
    const char* end = p + s.size();
    // Eight numbers are more than any caller here reads; the largest need is four, for a
    // rectangle.
    while (p < end && out.size() < 8) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* next = nullptr;
            float v = std::strtof(p, &next);
            // A lone sign or dot parses as no number; without this step the loop would stay on it
            // forever.
            if (next == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = next;
        } else {
            ++p;
        }
    }
    return out;
}

Rect rectFromString(const std::string& s) {
    auto n = numbersIn(s);
    // Too few numbers give the zero rectangle, not a partly filled one.
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}
Vec2 pointFromString(const std::string& s) {
    auto n = numbersIn(s);
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}
Size sizeFromString(const std::string& s) {
    auto n = numbersIn(s);
    return n.size() >= 2 ? Size(n[0], n[1]) : Size::ZERO;
}

// A missing key gives a shared null value, so callers can chain conversions without testing. That
// value is static because a reference to it is returned; a found value is valid only as long as
// the map.
const Value& field(const ValueMap& m, const char* key) {
    static const Value kNone;
    auto it = m.find(key);
    return it == m.end() ? kNone : it->second;
}

// Keeps the slash so a file name can be appended: "ui/a.plist" gives "ui/", and "a.plist" gives an
// empty string.
std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Checks the size only, not the origin. A NaN size fails too, since its comparisons are false.
bool sane(const Rect& r) { return r.size.width >= 0 && r.size.height >= 0 && r.size.width < 65536 && r.size.height < 65536; }
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!gInstance) gInstance = new SpriteFrameCache();
    return gInstance;
}

void SpriteFrameCache::destroyInstance() {
    // The counter is static and is not reset, so a cache made later continues from it and frames
    // remembered from this one are seen as stale.
    ++s_generation;
    delete gInstance;
    gInstance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

// Reads each frame by the sheet's format and skips unusable entries, so one bad entry does not
// reject the sheet. The result is true once at least one frame is stored.
bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture, const std::string& texturePath) {
    const ValueMap& frames = field(dict, "frames").asValueMap();
    if (frames.empty()) return false;
    const ValueMap& meta = field(dict, "metadata").asValueMap();
    const int format = field(meta, "format").asInt();
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: unsupported sheet format %d", format);
        return false;
    }
    int added = 0;
    for (const auto& [name, value] : frames) {
        const ValueMap& f = value.asValueMap();
        if (f.empty() || name.empty()) continue;
        SpriteFrame* frame = nullptr;
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        // Format 0 has separate number fields, 1 and 2 use brace texts with rotation only in 2,
        // and 3 has its own keys and aliases.
        if (format == 0) {
            rect = Rect(field(f, "x").asFloat(), field(f, "y").asFloat(), field(f, "width").asFloat(), field(f, "height").asFloat());
            offset = Vec2(field(f, "offsetX").asFloat(), field(f, "offsetY").asFloat());
            // The sign of a stored original size is dropped.
            original = Size(std::abs(field(f, "originalWidth").asFloat()), std::abs(field(f, "originalHeight").asFloat()));
        } else if (format == 1 || format == 2) {
            rect = rectFromString(field(f, "frame").asString());
            if (format == 2) rotated = field(f, "rotated").asBool();
            offset = pointFromString(field(f, "offset").asString());
            original = sizeFromString(field(f, "sourceSize").asString());
        } else {
            const Size spriteSize = sizeFromString(field(f, "spriteSize").asString());
            const Rect textureRect = rectFromString(field(f, "textureRect").asString());
            // Only the origin comes from textureRect; the size is taken from spriteSize.
            rect = Rect(textureRect.origin, spriteSize);
            rotated = field(f, "textureRotated").asBool();
            offset = pointFromString(field(f, "spriteOffset").asString());
            original = sizeFromString(field(f, "spriteSourceSize").asString());
            for (const Value& alias : field(f, "aliases").asValueVector()) {
                const std::string a = alias.asString();
                if (!a.empty()) {
                    _aliases[a] = name;
                    ++s_generation;
                }
            }
        }
        if (!sane(rect)) continue;
        // Without a usable source size the picture counts as untrimmed.
        if (original.width <= 0 || original.height <= 0) original = rect.size;
        // With no texture the frame keeps the path and loads it on first use.
        if (texture)
            frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        else
            frame = SpriteFrame::create(texturePath, rect, rotated, offset, original);
        if (!frame) continue;
        const Value& anchor = field(f, "anchor");
        // Set only when the sheet has the key, so hasAnchorPoint can tell a given anchor from the
        // default.
        if (!anchor.isNull()) frame->setAnchorPoint(pointFromString(anchor.asString()));
        addSpriteFrame(frame, name);
        // Frames added from a dictionary or from content directly belong to no sheet, so
        // removeSpriteFramesFromFile does not reach them.
        if (!_loadingSheet.empty()) _sheets[_loadingSheet].insert(name);
        ++added;
    }
    return added > 0;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    std::string full = resolveAssetPath(plist);
    // Sheets are keyed by resolved path; the name as given is the fallback when it does not
    // resolve.
    return _sheets.count(full.empty() ? plist : full) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName) {
    const std::string full = resolveAssetPath(plist);
    if (full.empty()) {
        log("SpriteFrameCache: sheet %s not found", plist.c_str());
        return false;
    }
    // A loaded sheet counts as success before the texture name is looked at, so a different
    // texture passed now has no effect.
    if (_sheets.count(full)) return true;
    std::string text;
    if (!readFileText(plist, text)) return false;
    ValueMap dict = FileUtils::getInstance()->getValueMapFromData(text.data(), static_cast<int>(text.size()));
    std::string texturePath = textureFileName;
    if (texturePath.empty()) {
        const ValueMap& meta = field(dict, "metadata").asValueMap();
        // The name under "realTextureFileName" takes precedence over "textureFileName".
        std::string name = field(meta, "realTextureFileName").asString();
        if (name.empty()) name = field(meta, "textureFileName").asString();
        if (!name.empty()) {
            texturePath = directoryOf(plist) + name;
        } else {
            texturePath = plist;
            auto dot = texturePath.find_last_of('.');
            auto slash = texturePath.find_last_of('/');
            // Cuts the extension only when the dot is in the file name: "ui/main.plist" becomes
            // "ui/main.png", while "v1.2/main" becomes "v1.2/main.png" with its directory intact.
            if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) texturePath.erase(dot);
            texturePath += ".png";
        }
    }
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(texturePath);
    // Not fatal: the frames are then created from the path and try the load again when used.
    if (!texture) log("SpriteFrameCache: texture %s of sheet %s not loaded", texturePath.c_str(), plist.c_str());
    _loadingSheet = full;
    const bool ok = addSpriteFramesWithDictionary(dict, texture, texturePath);
    // Left set, it would make frames added later from a plain dictionary count as part of this
    // sheet.
    _loadingSheet.clear();
    if (!ok) _sheets.erase(full);
    return ok;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    const std::string full = resolveAssetPath(plist);
    if (full.empty()) return false;
    if (_sheets.count(full)) return true;
    std::string text;
    if (!readFileText(plist, text)) return false;
    ValueMap dict = FileUtils::getInstance()->getValueMapFromData(text.data(), static_cast<int>(text.size()));
    _loadingSheet = full;
    const bool ok = addSpriteFramesWithDictionary(dict, texture);
    _loadingSheet.clear();
    if (!ok) _sheets.erase(full);
    return ok;
}

bool SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& content, Texture2D* texture) {
    ValueMap dict = FileUtils::getInstance()->getValueMapFromData(content.data(), static_cast<int>(content.size()));
    return addSpriteFramesWithDictionary(dict, texture);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& frameName) {
    if (!frame || frameName.empty()) return;
    auto it = _frames.find(frameName);
    if (it != _frames.end()) {
        // Storing the same frame again takes no second reference and leaves the generation alone,
        // so remembered lookups stay valid.
        if (it->second == frame) return;
        it->second->release();
    }
    // The cache holds one reference per name; removal and replacement each give it back.
    frame->retain();
    _frames[frameName] = frame;
    ++s_generation;
}

// The pointer is borrowed from the cache, so a caller that keeps it past a removal must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    if (it != _frames.end()) return it->second;
    auto a = _aliases.find(name);
    if (a != _aliases.end()) {
        // An alias can outrun its frame, for instance when the frame's rectangle was rejected, so
        // the target has to be looked up as well.
        it = _frames.find(a->second);
        if (it != _frames.end()) return it->second;
    }
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // A copy, because the alias entry that may supply the name is erased below.
    std::string key = name;
    auto a = _aliases.find(name);
    // A stored frame wins over an alias of the same name. Removing by alias removes the target
    // frame, and with it every alias of that frame.
    if (_frames.find(key) == _frames.end() && a != _aliases.end()) key = a->second;
    auto it = _frames.find(key);
    if (it == _frames.end()) return;
    it->second->release();
    _frames.erase(it);
    ++s_generation;
    for (auto i = _aliases.begin(); i != _aliases.end();) i = i->second == key ? _aliases.erase(i) : std::next(i);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [n, f] : _frames) f->release();
    _frames.clear();
    ++s_generation;
    _aliases.clear();
    _sheets.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string full = resolveAssetPath(plist);
    auto it = _sheets.find(full.empty() ? plist : full);
    if (it == _sheets.end()) return;
    // removeSpriteFrameByName does not touch _sheets, so the set being walked stays unchanged.
    for (const auto& name : it->second) removeSpriteFrameByName(name);
    _sheets.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    // Names are gathered first because removal erases from the map this loop walks.
    std::vector<std::string> names;
    // getTexture makes a frame that has only a file name load its texture, so it can be compared
    // as well.
    for (auto& [n, f] : _frames)
        if (f->getTexture() == texture) names.push_back(n);
    for (const auto& n : names) removeSpriteFrameByName(n);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> names;
    // A count of 1 is the cache's own reference. A new frame whose autorelease is still pending
    // has a higher count and stays.
    for (auto& [n, f] : _frames)
        if (f->getReferenceCount() == 1) names.push_back(n);
    for (const auto& n : names) removeSpriteFrameByName(n);
}

}  // namespace engine
