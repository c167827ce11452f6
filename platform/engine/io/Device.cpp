/*
 * Keeps what callers ask of the device in one process-wide record that the getters read back;
 * quitting also ends the director.
 */
#include "engine/io/Device.h"

#include <cmath>

#include "engine/base/BoundedRecord.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

struct Record {
    BoundedRecord<float> vibrations;
    BoundedRecord<std::string> urls;
    bool quit = false;
};

Record& record() {
    static Record r;
    return r;
}

}  // namespace

void Device::vibrate(float durationSeconds) {
    // A refused duration still pushes an entry, so a bad call shows up as 0 instead of vanishing.
    record().vibrations.push(std::isfinite(durationSeconds) && durationSeconds > 0.f ? durationSeconds : 0.f);
}

bool Device::openURL(const std::string& url) {
    if (url.empty()) return false;
    record().urls.push(url);
    return true;
}

void Device::quit() {
    record().quit = true;
    Director::getInstance()->end();
}

const std::vector<float>& Device::getVibrations() { return record().vibrations.view(); }
const std::vector<std::string>& Device::getOpenedURLs() { return record().urls.view(); }
bool Device::hasQuit() { return record().quit; }

// The director is untouched, so it stays ended after a quit.
void Device::reset() { record() = Record(); }

}  // namespace engine
