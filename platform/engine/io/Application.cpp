#include "engine/io/Application.h"

#include "engine/io/Device.h"
#include "engine/io/UserDefault.h"

// Stands in until the game defines its own entry (which then takes its place
// at link time): no application object, so the runner steps empty frames.
extern "C" __attribute__((weak)) void engine_android_app_init(void) {}

namespace engine {
namespace {

Application* s_instance = nullptr;

}  // namespace

Application::Application() { s_instance = this; }

Application::~Application() {
    if (s_instance == this) s_instance = nullptr;
}

Application* Application::getInstance() { return s_instance; }

int Application::run() {
    if (_launched) return 1;
    _launched = true;
    return applicationDidFinishLaunching() ? 0 : 1;
}

void Application::enterBackground() {
    if (_inBackground) return;
    _inBackground = true;
    applicationDidEnterBackground();
    UserDefault::getInstance()->flush();
}

void Application::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    applicationWillEnterForeground();
}

bool Application::openURL(const std::string& url) { return Device::openURL(url); }

}  // namespace engine
