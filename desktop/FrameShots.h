#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class FrameCanvas;
}

namespace desktop {

// The frames to save as pictures (from --shot-at and the script's `shot`). For a frame with a
// shot, a canvas of the view's frame size becomes the renderer's screen target while the frame
// runs, so the frame's draw commands are rasterised into it; after the frame every picture asked
// for is written as PNG. Failures are reported (stderr and the log) as they happen and make the
// run's exit status non-zero at the end; they never stop the run.
class FrameShots {
public:
    FrameShots();
    ~FrameShots();

    void add(long frame, const std::string& file);
    bool has(long frame) const { return _pending.count(frame) > 0; }
    std::size_t pendingCount() const { return _pending.size(); }

    // Around Director::mainLoop of frame `frame` (counted from 0).
    void beforeFrame(long frame);
    void afterFrame(long frame);

    // At the end of the run: shots of frames never run are failures too. True when every
    // picture asked for was written.
    bool finish(long framesRun);
    const std::vector<std::string>& getErrors() const { return _errors; }
    const std::vector<std::string>& getWritten() const { return _written; }

private:
    void fail(const std::string& why);

    std::multimap<long, std::string> _pending;
    std::unique_ptr<engine::FrameCanvas> _canvas;
    unsigned long _rendersBefore = 0;
    std::vector<std::string> _errors;
    std::vector<std::string> _written;
};

}  // namespace desktop
