#pragma once
// The application object: the game derives its app delegate from it and the
// platform drives it. Constructing one makes it the instance (the previous
// one, if any, is no longer reached through getInstance).
//
// The platform's start-up calls the native start entry once; the game defines
// it, creates its app delegate there and keeps it. Then the platform asks
// initGLContextAttrs(), makes the GL view, calls run() (the launch) and later
// enterBackground() / enterForeground() as the app leaves and returns to the
// screen.

#include <string>

// The native start entry, defined by the game (the engine's own empty
// definition is weak and gives way to it).
extern "C" void engine_android_app_init(void);

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // Asked before the GL view exists: hand the context attributes to
    // GLView::setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // The launch callback; false when the app cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // ---- Driven by the platform ----
    // Launches the app once (applicationDidFinishLaunching): 0 when the launch
    // callback succeeded, 1 otherwise (and on a second call).
    int run();
    // The app leaves the screen: its callback, then the settings store writes
    // its pending changes. Ignored while already in the background.
    void enterBackground();
    // The app comes back. Ignored unless it is in the background.
    void enterForeground();
    bool isInBackground() const { return _inBackground; }
    bool hasLaunched() const { return _launched; }

    bool openURL(const std::string& url);

private:
    bool _launched = false;
    bool _inBackground = false;
};

}  // namespace engine
