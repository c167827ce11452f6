#include "desktop/FrameShots.h"

#include <cstdio>

#include "desktop/PngFile.h"
#include "engine/base/Log.h"
#include "engine/render/FrameCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace desktop {

FrameShots::FrameShots() = default;

FrameShots::~FrameShots() {
    // Never leave the renderer pointing at a canvas that is gone.
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (renderer && _canvas && renderer->getScreenTarget() == _canvas.get()) renderer->setScreenTarget(nullptr);
}

void FrameShots::add(long frame, const std::string& file) { _pending.emplace(frame, file); }

void FrameShots::beforeFrame(long frame) {
    if (!has(frame)) return;
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    engine::Renderer* renderer = director->getRenderer();
    if (!view || !renderer) return;
    const engine::Size frameSize = view->getFrameSize();
    const int w = static_cast<int>(frameSize.width + 0.5f), h = static_cast<int>(frameSize.height + 0.5f);
    if (!_canvas || _canvas->getWidth() != w || _canvas->getHeight() != h) _canvas = std::make_unique<engine::FrameCanvas>(w, h);
    const engine::Rect& vp = view->getViewPortRect();
    _canvas->setViewTransform(view->getScaleX(), view->getScaleY(), vp.origin.x, vp.origin.y);
    // A frame the director does not draw (the loop is stopped) shows a cleared screen.
    _canvas->beginFrame(renderer->getClearColor());
    renderer->setScreenTarget(_canvas.get());
    _rendersBefore = renderer->getRenderedFrames();
}

void FrameShots::afterFrame(long frame) {
    auto range = _pending.equal_range(frame);
    if (range.first == range.second) return;
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (renderer && renderer->getScreenTarget() == _canvas.get()) {
        renderer->setScreenTarget(nullptr);
        if (renderer->getRenderedFrames() == _rendersBefore)
            engine::log("blockpuzzle: frame %ld was not drawn (the frame loop is stopped); its picture is blank", frame);
    }
    std::vector<unsigned char> rows = _canvas ? _canvas->getRowsTopFirst() : std::vector<unsigned char>();
    // A screen shows no transparency: what was blended over the cleared frame left its alpha
    // below 255 (a half-black veil over the scene, say), and a picture viewer would show the
    // picture over its own backdrop instead of as the phone shows it.
    for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    for (auto it = range.first; it != range.second; ++it) {
        std::string error;
        if (!_canvas) {
            fail("cannot write " + it->second + ": there is no view to take a picture of");
            continue;
        }
        if (writePngFile(it->second, rows.data(), _canvas->getWidth(), _canvas->getHeight(), error)) {
            engine::log("blockpuzzle: frame %ld saved as %s", frame, it->second.c_str());
            _written.push_back(it->second);
        } else {
            fail(error);
        }
    }
    _pending.erase(range.first, range.second);
}

bool FrameShots::finish(long framesRun) {
    for (const auto& [frame, file] : _pending)
        fail("no picture " + file + ": frame " + std::to_string(frame) + " was never run (the run ended after " +
             std::to_string(framesRun) + " frames)");
    _pending.clear();
    return _errors.empty();
}

void FrameShots::fail(const std::string& why) {
    _errors.push_back(why);
    std::fprintf(stderr, "blockpuzzle: %s\n", why.c_str());
    std::fflush(stderr);
}

}  // namespace desktop
