#pragma once

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

namespace kx {
class Spine;
class UILabelTTF;
class UIProgressBar;
}  // namespace kx

// The title screen ("cover"), the running form of the title scene. Its
// buttons start the endless game ("bt1") or its tutorial ("bt12"), switch
// the sound effects ("bt10"), open the leaderboard ("bt11") and the maker's
// privacy-policy ("bt15") and terms-of-use ("bt14") pages.
//
// The first title form of a run plays the loading animation: the bar "tb4"
// and the label "or13" count from 1 to 100 %, one step a frame, with every
// button but the untouchable "bt1" hidden; then a player who has finished
// the endless tutorial gets the buttons' entrance and the skeletons' "show"
// animations, and one who has not goes straight into the tutorial. Later
// title forms start with the bar full and the buttons entering.
//
// Every build refreshes the game date, brings the player's leaderboard
// record up to date, may open the update notice, and once the tutorial is
// done asks for the banner 1 s later. Controls and skeletons the form data
// lacks are skipped, each with one log line.
class UIFormCover : public kx::CreateSimpleT<UIFormCover, kx::UICustomBase> {
public:
    static constexpr int kLoadingFrames = 100;
    static constexpr int kClickIntervalMs = 1000;
    // The game action the buttons enter with.
    static constexpr int kButtonEnterAction = 145;
    // The tag of the "play" skeleton of the loading animation under "or18".
    static constexpr int kPlaySkeletonTag = 1;
    static constexpr float kBannerDelaySeconds = 1.f;
    static constexpr int kBannerPosition = 4;
    static constexpr float kSceneFadeSeconds = 0.5f;
    static constexpr const char* kLoadingSound = "sounds/loading.mp3";

    // True until the first title form of the run is built.
    static bool IsFirstEnterCover;
    // Tests: the next title form plays the loading animation again.
    static void resetFirstEnterCover() { IsFirstEnterCover = true; }

    explicit UIFormCover(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormCover() override;

    // One frame of the loading animation; scheduled on the first title form only.
    void update(float dt) override;

    void initUI();
    void initButton();
    void onLoadingBegin();
    void onLoadingEnd();
    // Game action 145 on "bt10", "bt11", "bt12", "bt13", "bt15" and "bt14".
    void playButtonEnterAction();
    // Opens the update notice once per announced version newer than the app.
    void tryShowUpdateForm();
    // Look 0 when on, 1 when off (played once).
    void updateVoiceButton(bool on);

    int getLoadingCount() const { return loadingCount; }

private:
    // The form's element of that name; null, with one log line, when the
    // form data lacks it.
    kx::UIBase* control(const char* name);
    // Binds the button behind the click interval; the handler first logs
    // "UIFormCover::initButton " and the name.
    kx::UIBase* bindButton(const char* name, void (UIFormCover::*handler)());
    // The skeleton playing `animation` (looping or once) under `parent`; null,
    // with one log line, when the skeleton cannot be made or there is no parent.
    kx::Spine* addSkeleton(const char* skeleton, const char* animation, bool loop, kx::UIBase* parent);
    // When the animation playing ends, `next` loops and the completion
    // callbacks are cleared.
    static void thenLoop(kx::Spine* spine, const char* next);
    static void setVisible(kx::UIBase* element, bool visible);

    void onPlay();
    void onSound();
    void onRankBoard();
    void onTutorial();
    void onPrivacyPolicy();
    void onTermsOfUse();

    int loadingCount = 0;
    kx::UIBase* rankRedDot = nullptr;       // "or19"
    kx::UIBase* loadingEnd = nullptr;       // "tb5"
    kx::UIBase* loadingPanel = nullptr;     // "or9"
    kx::UIProgressBar* loadingBar = nullptr;  // "tb4"
    kx::UILabelTTF* loadingLabel = nullptr;   // "or13"
    kx::UIBase* logoParent = nullptr;       // "or5"
    kx::UIBase* playParent = nullptr;       // "or18"
    kx::UIBase* playButton = nullptr;       // "bt1"
    kx::UIBase* soundButton = nullptr;      // "bt10"
    kx::UIBase* rankButton = nullptr;       // "bt11"
    kx::UIBase* tutorialButton = nullptr;   // "bt12"
    kx::UIBase* button13 = nullptr;         // "bt13": entrance animation only
    kx::UIBase* privacyButton = nullptr;    // "bt15"
    kx::UIBase* termsButton = nullptr;      // "bt14"
};
