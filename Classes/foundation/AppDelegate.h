#pragma once

#include "engine/io/Application.h"

// The game's application object: the GL context attributes, the launch (the
// start-up configuration, the design resolution, the file indirection and the
// loading scene) and the background and foreground callbacks.
class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
