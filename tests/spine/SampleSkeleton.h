#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "spine/Atlas.h"
#include "spine/AtlasPage.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#include "spine/TextureLoader.h"

// A small skeleton and its atlas, written out here so tests know every number:
// root -> arm (x 10) -> hand (x 20); a clipping slot "mask" that ends at
// "handSlot"; skins "default" and "red"; events "hit" and "step" (with audio);
// animations "swing" (arm rotates 0 -> 90 over 1 s, events at 0.25 and 0.75),
// "move" (root translates, hand scales, colour, attachment and draw order keys)
// and "empty".
namespace sample {

inline const char* kAtlas =
    "\n"
    "skeleton.png\n"
    "size: 128,64\n"
    "format: RGBA8888\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "body\n"
    "  rotate: false\n"
    "  xy: 0, 0\n"
    "  size: 40, 60\n"
    "  orig: 40, 60\n"
    "  offset: 0, 0\n"
    "  index: -1\n"
    "body_red\n"
    "  rotate: true\n"
    "  xy: 40, 0\n"
    "  size: 40, 60\n"
    "arm\n"
    "  bounds: 100, 0, 20, 8\n"
    "hand\n"
    "  xy: 100, 10\n"
    "  size: 8, 8\n"
    "  orig: 10, 12\n"
    "  offset: 1, 2\n";

inline const char* kSkeleton = R"({
"skeleton": {"hash": "h", "spine": "3.8.99", "width": 100, "height": 100},
"bones": [
  {"name": "root"},
  {"name": "arm", "parent": "root", "x": 10, "length": 20},
  {"name": "hand", "parent": "arm", "x": 20}
],
"slots": [
  {"name": "body", "bone": "root", "attachment": "body"},
  {"name": "mask", "bone": "root", "attachment": "mask"},
  {"name": "armSlot", "bone": "arm", "attachment": "arm", "color": "ff000080", "blend": "additive"},
  {"name": "handSlot", "bone": "hand", "attachment": "hand"},
  {"name": "hit", "bone": "root", "attachment": "hitbox"}
],
"skins": [
  {"name": "default", "attachments": {
    "body": {"body": {"width": 40, "height": 60}},
    "mask": {"mask": {"type": "clipping", "end": "handSlot", "vertexCount": 3, "vertices": [0, 0, 50, 0, 0, 50]}},
    "armSlot": {"arm": {"x": 10, "width": 20, "height": 8}},
    "handSlot": {"hand": {"width": 8, "height": 8}},
    "hit": {"hitbox": {"type": "boundingbox", "vertexCount": 2, "vertices": [1, 0, 5, 6, 1, 2, 1, 0, 0, 0.5, 2, 0, 0, 0.5]}}
  }},
  {"name": "red", "attachments": {
    "body": {"body": {"path": "body_red", "width": 40, "height": 60}}
  }}
],
"events": {
  "hit": {"int": 3, "float": 0.5, "string": "boom"},
  "step": {"audio": "sounds/step.ogg", "volume": 0.8, "balance": -0.5}
},
"animations": {
  "swing": {
    "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
    "events": [{"time": 0.75, "name": "step", "volume": 0}, {"time": 0.25, "name": "hit", "int": 7}]
  },
  "move": {
    "bones": {
      "root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 100, "y": -50}]},
      "hand": {"scale": [{"time": 0, "curve": "stepped"}, {"time": 1, "x": 2, "y": 3}]}
    },
    "slots": {
      "armSlot": {
        "attachment": [{"time": 0.5, "name": null}],
        "color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00000000"}]
      }
    },
    "drawOrder": [{"time": 0.5, "offsets": [{"slot": "body", "offset": 2}]}]
  },
  "empty": {}
}
})";

// Records the pages it loads; the "texture" is the page itself.
class RecordingTextureLoader : public spine::TextureLoader {
public:
    void load(spine::AtlasPage& page, const std::string& path) override {
        loaded.push_back(path);
        page.setRendererObject(&page);
    }
    void unload(void* texture) override { unloaded.push_back(texture); }

    std::vector<std::string> loaded;
    std::vector<void*> unloaded;
};

// The sample atlas (pages under "EFFECT") and skeleton data read from it.
struct Loaded {
    explicit Loaded(const char* skeleton = kSkeleton, float scale = 1) {
        atlas = std::make_unique<spine::Atlas>(kAtlas, std::strlen(kAtlas), "EFFECT", &textures);
        spine::SkeletonJson json(atlas.get());
        json.setScale(scale);
        data.reset(json.readSkeletonData(skeleton));
        error = json.getError();
    }

    RecordingTextureLoader textures;
    std::unique_ptr<spine::Atlas> atlas;
    std::unique_ptr<spine::SkeletonData> data;
    std::string error;
};

}  // namespace sample
