#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/render/DrawRecord.h"

namespace engine {

class FrameCanvas;
class RenderCommand;
class RenderTarget;
class Texture2D;
struct BlendFunc;
struct V3F_C4B_T2F;

// The recording renderer. Nodes queue commands while the scene is visited; render() then runs
// them in order (stable by global z-order, groups in place) and appends what each one drew to
// the frame's record, which tests read. Nothing reaches a screen; a render texture that is the
// current target paints the triangles into its own pixels, and a frame canvas set as the screen
// target receives everything drawn to the screen (a picture of the frame).
class Renderer {
public:
    static constexpr int DEFAULT_RENDER_QUEUE = 0;
    // Sent (as a custom event) when the graphics context was lost and made again.
    static const char* const EVENT_RENDERER_RECREATED;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Queues the command in the current group (the top of the group stack).
    void addCommand(RenderCommand* command);
    void addCommand(RenderCommand* command, int renderQueueID);
    void pushGroup(int renderQueueID);
    void popGroup();
    int getCurrentGroup() const { return _groupStack.back(); }
    int createRenderQueue() { return allocateRenderQueueID(); }

    // Start of a frame's draw: drops the last frame's record (commands queued since the last
    // render stay queued).
    void clear();
    // Runs every queued command and empties the queues.
    void render();
    // Drops the queued commands without running them.
    void clean();
    std::size_t getQueuedCommandCount() const;

    // The frame's record; cleared by clearDrawnCommands() at the start of each frame.
    const std::vector<DrawRecord>& getDrawnCommands() const { return _records; }
    void clearDrawnCommands();
    // Records of the given kinds only (quads and triangles: what was drawn).
    std::vector<DrawRecord> getDraws() const;
    std::size_t getDrawnBatches() const { return _drawCalls; }
    std::size_t getDrawnVertices() const { return _drawnVertices; }
    // Frames rendered since the renderer was made.
    unsigned getRenderCount() const { return _renderCount; }
    unsigned long getRenderedFrames() const { return _renderCount; }
    // Commands added since the last clear(), in the order they were added (pointers into their
    // nodes, valid while those live).
    const std::vector<RenderCommand*>& getCommands() const { return _added; }
    std::size_t getCommandCount() const { return _added.size(); }
    // Commands run since the frame's record was cleared, in order (groups flattened in place).
    const std::vector<RenderCommand*>& getDrawOrder() const { return _drawOrder; }

    // Clipping, called by the clipping node's commands while rendering.
    void beginClip(const void* owner, bool inverted, float alphaThreshold);
    void beginClipContent(const void* owner);
    void endClip(const void* owner);
    int getClipDepth() const { return static_cast<int>(_clipStack.size()); }

    // Render textures, called by their commands while rendering.
    void beginTarget(RenderTarget* target, const void* owner);
    void endTarget(RenderTarget* target, const void* owner);

    // The canvas that receives what is drawn to the screen (null: nothing is painted, the
    // default). Not owned; it must outlive its use or be unset first.
    void setScreenTarget(FrameCanvas* canvas) { _screenTarget = canvas; }
    FrameCanvas* getScreenTarget() const { return _screenTarget; }

    // For commands that paint while they run (a colour layer's custom command): the triangles go
    // to the current render texture or screen target, if any, as a triangles command's would.
    // Nothing is recorded.
    void paintTriangles(const V3F_C4B_T2F* verts, int vertCount, const unsigned short* indices, int indexCount,
                        const Mat4& modelView, Texture2D* texture, const BlendFunc& blend);

    // Visibility test of a node's box under its transform against the visible area (when one
    // was set; otherwise everything is visible).
    bool checkVisibility(const Mat4& transform, const Size& size) const;
    void setVisibleRect(const Rect& rect) { _visibleRect = rect; }
    const Rect& getVisibleRect() const { return _visibleRect; }

    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }

    // The graphics context came back: the kept shader programs are rebuilt from their sources
    // and "event_renderer_recreated" is sent through the director's event dispatcher.
    static void notifyRendererRecreated();

    // Numbers of the group queues, shared by all renderers.
    static int allocateRenderQueueID();
    static void releaseRenderQueueID(int id);

private:
    struct ClipState {
        const void* owner;
        bool inStencil;
    };

    void processQueue(int queueID, int depth);
    void runCommand(RenderCommand* command, int depth);
    DrawRecord makeRecord(DrawRecord::Kind kind, const RenderCommand* command) const;
    // The render texture being drawn into, else the screen target (may be null).
    RenderTarget* currentTarget() const;

    std::unordered_map<int, std::vector<RenderCommand*>> _queues;
    std::vector<int> _groupStack{DEFAULT_RENDER_QUEUE};
    std::vector<DrawRecord> _records;
    std::vector<RenderCommand*> _added;
    std::vector<RenderCommand*> _drawOrder;
    std::vector<ClipState> _clipStack;
    std::vector<RenderTarget*> _targets;
    FrameCanvas* _screenTarget = nullptr;
    std::size_t _drawCalls = 0;
    std::size_t _drawnVertices = 0;
    unsigned _renderCount = 0;
    Rect _visibleRect;
    Color4F _clearColor{0, 0, 0, 1};
    bool _rendering = false;
};

}  // namespace engine
