/*
 * Collects the commands that nodes queue, runs them in order and keeps a record of what was drawn.
 * addCommand() files a command under the group on top of the group stack; render() walks the
 * default queue and enters a group's queue where its group command stands. Quads and triangles go
 * to the innermost pushed target, or to the screen target when none is pushed. The clip and target
 * methods keep stacks that mark each record with its clip depth and target. Commands are borrowed
 * pointers and must outlive the render.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cfloat>
#include <mutex>
#include <set>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/GLProgramCache.h"
#include "engine/scene/Director.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/FrameCanvas.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GroupCommand.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrianglesCommand.h"

namespace engine {

namespace {
std::mutex gQueueIdMutex;
std::set<int> gFreeQueueIds;
int gNextQueueId = 1;
constexpr int kMaxGroupDepth = 64;

// The box around a command's points, kept as its extremes while they come.
class Bounds {
public:
    // The first point sets both extremes, so the zeros the fields start with do not count: (5, 2)
    // then (3, 8) gives x 3, y 2, width 2, height 6.
    void add(const Vec3& p) {
        if (_empty) {
            _minX = _maxX = p.x;
            _minY = _maxY = p.y;
            _empty = false;
            return;
        }
        _minX = std::min(_minX, p.x);
        _maxX = std::max(_maxX, p.x);
        _minY = std::min(_minY, p.y);
        _maxY = std::max(_maxY, p.y);
    }
    // The zero rectangle when no point came.
    Rect rect() const { return _empty ? Rect() : Rect(_minX, _minY, _maxX - _minX, _maxY - _minY); }

private:
    float _minX = 0, _minY = 0, _maxX = 0, _maxY = 0;
    bool _empty = true;
};
}  // namespace

const char* const Renderer::EVENT_RENDERER_RECREATED = "event_renderer_recreated";

void Renderer::notifyRendererRecreated() {
    // Programs are reloaded before the event goes out, so listeners run after that step.
    GLProgramCache::getInstance()->reloadDefaultGLPrograms();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_RENDERER_RECREATED);
}

int Renderer::allocateRenderQueueID() {
    std::lock_guard<std::mutex> lock(gQueueIdMutex);
    if (!gFreeQueueIds.empty()) {
        // The lowest freed id is reused first: with 2 and 5 free, the next calls return 2, then 5,
        // then a new number.
        int id = *gFreeQueueIds.begin();
        gFreeQueueIds.erase(gFreeQueueIds.begin());
        return id;
    }
    return gNextQueueId++;
}

void Renderer::releaseRenderQueueID(int id) {
    if (id <= 0) return;
    std::lock_guard<std::mutex> lock(gQueueIdMutex);
    gFreeQueueIds.insert(id);
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::addCommand(RenderCommand* command) { addCommand(command, _groupStack.back()); }

void Renderer::addCommand(RenderCommand* command, int renderQueueID) {
    if (!command) return;
    _queues[renderQueueID].push_back(command);
    _added.push_back(command);
}

void Renderer::pushGroup(int renderQueueID) { _groupStack.push_back(renderQueueID); }

void Renderer::popGroup() {
    // The bottom entry stays, since addCommand() reads the top of the stack without a check; an
    // extra popGroup() does nothing.
    if (_groupStack.size() > 1) _groupStack.pop_back();
}

std::size_t Renderer::getQueuedCommandCount() const {
    std::size_t n = 0;
    for (const auto& [id, q] : _queues) n += q.size();
    return n;
}

void Renderer::clear() {
    // Commands queued since the last render (a render texture drawn from an update, say) are
    // kept: they belong to this frame.
    clearDrawnCommands();
    _added.clear();
}

void Renderer::clearDrawnCommands() {
    _records.clear();
    _drawOrder.clear();
    _drawCalls = 0;
    _drawnVertices = 0;
}

std::vector<DrawRecord> Renderer::getDraws() const {
    std::vector<DrawRecord> out;
    for (const auto& r : _records)
        if (r.kind == DrawRecord::Kind::QUADS || r.kind == DrawRecord::Kind::TRIANGLES) out.push_back(r);
    return out;
}

void Renderer::render() {
    if (_rendering) return;  // a command asked for a render while rendering: ignored
    _rendering = true;
    ++_renderCount;
    if (_screenTarget) _screenTarget->beginFrame(_clearColor);
    processQueue(DEFAULT_RENDER_QUEUE, 0);
    // Group queues whose group command was never queued are dropped.
    _queues.clear();
    // Unbalanced clip or target calls do not leak into the next frame.
    _clipStack.clear();
    _targets.clear();
    // A group left open would otherwise take the next frame's commands.
    _groupStack.assign(1, DEFAULT_RENDER_QUEUE);
    _rendering = false;
}

// Unlike clear(), this throws away commands still waiting and closes open groups; the records of
// the last frame stay.
void Renderer::clean() {
    _queues.clear();
    _added.clear();
    _groupStack.assign(1, DEFAULT_RENDER_QUEUE);
}

void Renderer::processQueue(int queueID, int depth) {
    // Depths 0 to 64 run; a group at depth 65 is logged and skipped.
    if (depth > kMaxGroupDepth) {
        log("Renderer: render groups nested too deeply; the rest is skipped");
        return;
    }
    auto it = _queues.find(queueID);
    if (it == _queues.end()) return;
    // The list is taken out of the map before it runs, so a command that queues others cannot
    // change it under the loop, and a second group command with this id finds nothing left to run.
    std::vector<RenderCommand*> queue = std::move(it->second);
    _queues.erase(it);
    // Stable, so equal orders keep the order they were queued in: A at 0, B at -1, C at 0 run as
    // B, A, C. The order counts within one queue; a group's contents run where its group command
    // sorts.
    std::stable_sort(queue.begin(), queue.end(), [](const RenderCommand* a, const RenderCommand* b) {
        return a->getGlobalOrder() < b->getGlobalOrder();
    });
    for (RenderCommand* c : queue) runCommand(c, depth);
}

DrawRecord Renderer::makeRecord(DrawRecord::Kind kind, const RenderCommand* command) const {
    DrawRecord r;
    r.kind = kind;
    if (command) {
        r.globalZ = command->getGlobalOrder();
        r.owner = command->getOwner();
        r.transform = command->getModelView();
    }
    // Read from the stacks as they stand now, so a caller that pushes before this call, or pops
    // after it, has its own clip or target counted in the record.
    r.clipDepth = static_cast<int>(_clipStack.size());
    r.inStencil = !_clipStack.empty() && _clipStack.back().inStencil;
    r.target = _targets.empty() ? 0 : _targets.back()->getTargetNumber();
    return r;
}

void Renderer::runCommand(RenderCommand* command, int depth) {
    // Groups are left out, as their contents add themselves; empty draws are still listed.
    if (command->getType() != RenderCommand::Type::GROUP_COMMAND) _drawOrder.push_back(command);
    switch (command->getType()) {
        case RenderCommand::Type::QUAD_COMMAND: {
            auto* q = static_cast<QuadCommand*>(command);
            // Must come before the read of getQuads()[0] below; a null array has count 0 too.
            if (q->getQuadCount() == 0) return;
            DrawRecord r = makeRecord(DrawRecord::Kind::QUADS, q);
            r.texture = q->getTexture();
            if (r.texture) {
                r.textureName = r.texture->getName();
                r.texturePath = r.texture->getPath();
            }
            r.programState = q->getGLProgramState();
            r.blend = q->getBlendType();
            r.quadCount = static_cast<int>(q->getQuadCount());
            r.vertexCount = r.quadCount * 4;
            r.indexCount = r.quadCount * 6;
            // The first quad's top-left corner stands for the colour of the whole command,
            // whatever the other corners hold.
            r.color = q->getQuads()[0].tl.colors;
            r.opacity = r.color.a;
            const Mat4& mv = q->getModelView();
            Bounds bounds;
            for (std::size_t i = 0; i < q->getQuadCount(); ++i) {
                const auto& quad = q->getQuads()[i];
                for (const auto* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) bounds.add(mv.transformPoint(v->vertices));
            }
            r.bounds = bounds.rect();
            if (r.programState) r.programState->apply(mv);
            if (RenderTarget* target = currentTarget()) {
                // The two triangles share the edge between vertices 1 and 2; the quad's four
                // corners are read as an array that starts at tl.
                static const unsigned short kQuadIdx[6] = {0, 1, 2, 3, 2, 1};
                for (std::size_t i = 0; i < q->getQuadCount(); ++i)
                    target->drawTriangles(&q->getQuads()[i].tl, 4, kQuadIdx, 6, mv, r.texture, r.blend);
            }
            // One command counts as one draw call even though the target gets a call per quad: 3
            // quads add 1 call and 12 vertices.
            ++_drawCalls;
            _drawnVertices += static_cast<std::size_t>(r.vertexCount);
            _records.push_back(std::move(r));
            return;
        }
        case RenderCommand::Type::TRIANGLES_COMMAND: {
            auto* t = static_cast<TrianglesCommand*>(command);
            const auto& tri = t->getTriangles();
            if (tri.vertCount <= 0 || tri.indexCount <= 0) return;
            DrawRecord r = makeRecord(DrawRecord::Kind::TRIANGLES, t);
            r.texture = t->getTexture();
            if (r.texture) {
                r.textureName = r.texture->getName();
                r.texturePath = r.texture->getPath();
            }
            r.programState = t->getGLProgramState();
            r.blend = t->getBlendType();
            r.vertexCount = tri.vertCount;
            r.indexCount = tri.indexCount;
            r.color = tri.verts[0].colors;
            r.opacity = r.color.a;
            const Mat4& mv = t->getModelView();
            Bounds bounds;
            // Covers the whole vertex array, including vertices that no index uses.
            for (int i = 0; i < tri.vertCount; ++i) bounds.add(mv.transformPoint(tri.verts[i].vertices));
            r.bounds = bounds.rect();
            if (r.programState) r.programState->apply(mv);
            if (RenderTarget* target = currentTarget())
                target->drawTriangles(tri.verts, tri.vertCount, tri.indices, tri.indexCount, mv, r.texture, r.blend);
            ++_drawCalls;
            _drawnVertices += static_cast<std::size_t>(r.vertexCount);
            _records.push_back(std::move(r));
            return;
        }
        case RenderCommand::Type::CUSTOM_COMMAND: {
            auto* c = static_cast<CustomCommand*>(command);
            if (!c->name.empty()) {
                DrawRecord r = makeRecord(DrawRecord::Kind::CUSTOM, c);
                r.name = c->name;
                // Recorded before execute(), so the name comes ahead of records its callback adds;
                // an unnamed command leaves none of its own.
                _records.push_back(std::move(r));
            }
            c->execute();
            return;
        }
        case RenderCommand::Type::GROUP_COMMAND:
            processQueue(static_cast<GroupCommand*>(command)->getRenderQueueID(), depth + 1);
            return;
        default:
            return;
    }
}

RenderTarget* Renderer::currentTarget() const {
    if (!_targets.empty()) return _targets.back();
    return _screenTarget;
}

void Renderer::paintTriangles(const V3F_C4B_T2F* verts, int vertCount, const unsigned short* indices, int indexCount,
                              const Mat4& modelView, Texture2D* texture, const BlendFunc& blend) {
    // Draws without adding a record or a draw call to the counts, unlike queued quads and
    // triangles.
    if (RenderTarget* target = currentTarget()) target->drawTriangles(verts, vertCount, indices, indexCount, modelView, texture, blend);
}

void Renderer::beginClip(const void* owner, bool inverted, float alphaThreshold) {
    // Pushed before the record is made, so an outermost clip is recorded with clipDepth 1 and
    // inStencil true.
    _clipStack.push_back({owner, true});
    if (RenderTarget* target = currentTarget()) target->beginStencil(inverted, alphaThreshold);
    DrawRecord r = makeRecord(DrawRecord::Kind::CLIP_BEGIN, nullptr);
    r.owner = owner;
    r.inverted = inverted;
    r.alphaThreshold = alphaThreshold;
    _records.push_back(std::move(r));
}

void Renderer::beginClipContent(const void* owner) {
    if (_clipStack.empty()) return;
    _clipStack.back().inStencil = false;
    if (RenderTarget* target = currentTarget()) target->beginClippedContent();
    DrawRecord r = makeRecord(DrawRecord::Kind::CLIP_CONTENT, nullptr);
    r.owner = owner;
    _records.push_back(std::move(r));
}

void Renderer::endClip(const void* owner) {
    if (_clipStack.empty()) return;
    _clipStack.back().inStencil = false;
    DrawRecord r = makeRecord(DrawRecord::Kind::CLIP_END, nullptr);
    r.owner = owner;
    _records.push_back(std::move(r));
    // Popped after the record, which thus still shows the depth of the clip it closes, matching
    // beginClip().
    _clipStack.pop_back();
    if (RenderTarget* target = currentTarget()) target->endStencil();
}

void Renderer::beginTarget(RenderTarget* target, const void* owner) {
    if (!target) return;
    // Pushed first so that the record carries the new target's own number.
    _targets.push_back(target);
    DrawRecord r = makeRecord(DrawRecord::Kind::TARGET_BEGIN, nullptr);
    r.owner = owner;
    _records.push_back(std::move(r));
}

void Renderer::endTarget(RenderTarget* target, const void* owner) {
    // Only the innermost target can be ended; a mismatched call changes nothing and leaves no
    // record.
    if (_targets.empty() || _targets.back() != target) return;
    DrawRecord r = makeRecord(DrawRecord::Kind::TARGET_END, nullptr);
    r.owner = owner;
    _records.push_back(std::move(r));
    _targets.pop_back();
}

bool Renderer::checkVisibility(const Mat4& transform, const Size& size) const {
    // Without a visible rectangle nothing is culled.
    if (_visibleRect.size.width <= 0 || _visibleRect.size.height <= 0) return true;
    // Tests the upright box around the four transformed corners, so a rotated node can pass though
    // its shape misses the rectangle. A 10 by 10 node moved to (100, 0) is tested as x 100..110, y
    // 0..10.
    Bounds box;
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(size.width, 0, 0), Vec3(0, size.height, 0), Vec3(size.width, size.height, 0)})
        box.add(transform.transformPoint(p));
    return box.rect().intersectsRect(_visibleRect);
}

}  // namespace engine
