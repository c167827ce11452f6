#pragma once

#include <functional>
#include <string>

#include "orvelCore/core/CreateT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine::ui {
class VideoPlayer;
}

namespace kx {

// Control type 19: a video playing in the editor rectangle from the moment
// the box is built. On the player's first completion the box runs its
// completion action (once per box); then the video stops, or, looping,
// starts again from the beginning. Every box is recorded in
// UIVideoPlayBoxCache while it exists.
//
// Parameters by position: 0 source type (0 a file, 1 a URL; another type
// hands the player nothing), 1 the source, 2 loop when 1, 3 enter action,
// 4 exit action, 5 completion action (-1 none). Layout values: 1 z-order,
// 7 start hidden, 9-12 the rectangle.
class UIVideoPlayBox : public CreateT<UIVideoPlayBox, UIBase> {
public:
    enum SourceType : int {
        Source_File = 0,
        Source_URL = 1,
    };
    using CompletionFunction = std::function<void()>;

    UIVideoPlayBox(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UIVideoPlayBox() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    // Plays another source: the completion handling of building stays (the
    // completion action still runs at most once per box) and `onComplete`
    // is called on every completion after it.
    void playVideo(int sourceType, const std::string& source, CompletionFunction onComplete);

    engine::ui::VideoPlayer* getPlayer() const { return _player; }
    int getSourceType() const { return _sourceType; }
    const std::string& getSource() const { return _source; }
    bool isLoop() const { return _loop; }
    int getCompletionActionId() const { return _completionActionId; }
    bool isCompletionActionDone() const { return _completionActionDone; }

private:
    // Hands the source to the player by its type.
    void handSource();
    void listenForCompletion(CompletionFunction onComplete);
    void onCompleted();

    int _sourceType = Source_File;
    std::string _source;
    bool _loop = false;
    int _completionActionId = -1;
    bool _completionActionDone = false;
    engine::ui::VideoPlayer* _player = nullptr;
};

}  // namespace kx
