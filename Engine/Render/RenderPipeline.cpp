/*
 * Turns the enabled cameras, masks and renderers into draw calls on one backend. RenderFrame
 * counts the frame, has DrawFrame draw it, offers it to Screenshot and presents it. DrawFrame runs
 * DrawCamera per camera, which sorts the renderers through Collect, cuts each one's clip
 * rectangles in ClipsFor and feeds a DrawBatcher. The functions share a single State, whose
 * pending-clear flag passes from DrawFrame through the cameras, so the order of clears, cameras
 * and overlay passes matters.
 */
#include "Engine/Render/RenderPipeline.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Backends/ScreenViewBackend.h"
#include "Engine/Render/Backends/SdlRendererBackend.h"
#include "Engine/Render/Backends/SoftwareBackend.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawBatcher.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"

namespace Engine {

namespace {

// One list holds both kinds of pass: just one of the two callbacks is set, and each loop skips
// entries lacking its kind.
struct Pass {
    RenderPipeline::PassId id;
    RenderPipeline::CameraPass camera;
    RenderPipeline::OverlayPass overlay;
};

struct State {
    std::unique_ptr<RenderBackend> backend;
    RenderBackend* target = nullptr;  // what this frame's cameras draw into: the screen
    FrameHooks::HookId hook = 0;
    std::vector<Pass> passes;
    RenderPipeline::PassId nextPass = 0;
    int frames = 0;
    RenderPipeline::Stats stats;
    // The frame's black clear, not yet done: a first camera that clears the whole output does it
    // in its own colour instead, so no pixel is cleared twice.
    bool screenClearPending = false;
};

State& S() {
    static State state;
    return state;
}

// One level of a sort key: a renderer, or a sorting group containing it.
struct SortLevel {
    int layer;
    int order;
    float distance;  // drawn far to near
    std::int64_t id;

    // The id settles full ties, because std::sort is not stable and equal sprites could otherwise
    // swap places between frames.
    bool operator<(const SortLevel& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        if (distance != o.distance) return distance > o.distance;
        return id < o.id;
    }
};

constexpr int kMaxLevels = 5;  // deeper nesting leaves middle groups out of the key

struct DrawEntry {
    Renderer* renderer;
    SortingGroup* group;  // nearest
    std::array<SortLevel, kMaxLevels> levels;
    int count;

    // Compares keys level by level, outermost first. Renderers in the same group tie on its level,
    // since the id matches too, and are decided by the next one; a renderer outside is decided
    // against the group's own level, which keeps the group together.
    bool operator<(const DrawEntry& o) const {
        const int n = std::min(count, o.count);
        for (int i = 0; i < n; ++i) {
            if (levels[i] < o.levels[i]) return true;
            if (o.levels[i] < levels[i]) return false;
        }
        return count < o.count;
    }
};

float DistanceAlong(const Vector3& from, const Vector3& forward, const Component& c) {
    return Vector3::Dot(c.GetTransform()->GetPosition() - from, forward);
}

void Collect(const Camera& camera, std::vector<DrawEntry>& out) {
    const Vector3 eye = camera.GetTransform()->GetPosition();
    const Vector3 forward = camera.GetTransform()->GetForward();
    out.clear();
    for (Renderer* r : Renderer::GetEnabledRenderers()) {
        DrawEntry e{r, nullptr, {}, 0};
        std::array<SortingGroup*, kMaxLevels> groups{};
        int groupCount = 0;
        // Walks from the renderer's own object up to the root, so the first active group found is
        // the nearest. With six nested groups, numbered from 0 at the inside, the slots end as 0,
        // 1, 2 and 5: the last slot is overwritten on the way up.
        for (const Transform* t = r->GetTransform(); t; t = t->GetParent()) {
            SortingGroup* g = t->GetGameObject()->GetComponent<SortingGroup>();
            if (!g || !g->IsActiveAndEnabled()) continue;
            if (!e.group) e.group = g;
            // Keep the outermost groups when nesting is deeper than the key.
            if (groupCount < kMaxLevels - 1) groups[static_cast<std::size_t>(groupCount++)] = g;
            else groups[static_cast<std::size_t>(kMaxLevels - 2)] = g;
        }
        // The walk stored groups from the inside out; the key needs the outermost first. At most
        // four groups plus the renderer's own level fill the five slots.
        for (int i = groupCount - 1; i >= 0; --i) {
            SortingGroup* g = groups[static_cast<std::size_t>(i)];
            e.levels[static_cast<std::size_t>(e.count++)] = {SortingLayer::GetLayerValueFromID(g->GetSortingLayerID()),
                                                             g->GetSortingOrder(), DistanceAlong(eye, forward, *g),
                                                             g->GetInstanceID()};
        }
        e.levels[static_cast<std::size_t>(e.count++)] = {SortingLayer::GetLayerValueFromID(r->GetSortingLayerID()),
                                                         r->GetSortingOrder(), DistanceAlong(eye, forward, *r),
                                                         r->GetInstanceID()};
        out.push_back(e);
    }
    std::sort(out.begin(), out.end());
}

PixelRect ScreenRectOfWorld(const CameraProjection& projection, const Rect& world, int outputHeight) {
    Vector2 lo = Vector2::PositiveInfinity();
    Vector2 hi = Vector2::NegativeInfinity();
    // All four corners are projected because a rolled camera turns the rectangle; the result is
    // the upright box round them.
    for (Vector2 corner : {world.GetMin(), world.GetMax(), Vector2(world.x, world.GetYMax()), Vector2(world.GetXMax(), world.y)}) {
        const Vector3 s = projection.WorldToScreenPoint(corner);
        lo = Vector2::Min(lo, Vector2(s.x, s.y));
        hi = Vector2::Max(hi, Vector2(s.x, s.y));
    }
    return DrawBatcher::ToBackendRect(Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y), outputHeight);
}

// The clip rectangles of one renderer: the viewport, or the viewport inside / outside the
// masks that apply to it, as disjoint rectangles, joined where they continue each other (a
// stack of masks makes one column), since each is a draw of its own.
void ClipsFor(const DrawEntry& e, const PixelRect& viewport, const std::vector<PixelRect>& maskRects,
              const std::vector<SortingGroup*>& maskGroups, std::vector<PixelRect>& out) {
    out.clear();
    const int mode = e.renderer->GetMaskMode();
    if (mode == static_cast<int>(SpriteMaskInteraction::None)) {
        out.push_back(viewport);
        return;
    }
    std::vector<PixelRect> applicable;
    // A mask without a group applies to every interacting renderer, one with a group only to
    // renderers whose nearest active group is the same.
    for (std::size_t i = 0; i < maskRects.size(); ++i)
        if (!maskGroups[i] || maskGroups[i] == e.group) applicable.push_back(PixelRect::Intersect(maskRects[i], viewport));
    std::vector<PixelRect> scratch;
    if (mode == static_cast<int>(SpriteMaskInteraction::VisibleOutsideMask)) {
        // Starts from the whole viewport and cuts away one mask after another, so with no
        // applicable mask the renderer stays fully visible. In the inside mode below, no mask
        // means no rectangles, and DrawCamera skips the renderer.
        std::vector<PixelRect> pieces{viewport};
        for (const PixelRect& cut : applicable) {
            scratch.clear();
            for (const PixelRect& piece : pieces) DrawBatcher::Subtract(piece, cut, scratch);
            pieces.swap(scratch);
        }
        for (const PixelRect& piece : pieces) DrawBatcher::AddJoined(out, piece);
        return;
    }
    // Inside: the union, made disjoint so overlapping masks do not draw a sprite twice.
    for (std::size_t i = 0; i < applicable.size(); ++i) {
        // Each mask keeps only what the earlier ones left uncovered: for masks spanning x 0 to 10
        // and 5 to 15 at equal height, the first gives 0 to 10 and the second 10 to 15.
        std::vector<PixelRect> pieces{applicable[i]};
        for (std::size_t j = 0; j < i; ++j) {
            scratch.clear();
            for (const PixelRect& piece : pieces) DrawBatcher::Subtract(piece, applicable[j], scratch);
            pieces.swap(scratch);
        }
        for (const PixelRect& piece : pieces)
            if (!piece.IsEmpty()) DrawBatcher::AddJoined(out, piece);
    }
}

void ClearPendingScreen(RenderBackend& backend) {
    // The flag goes down with the first call, so cameras after it, and DrawFrame's own call at the
    // end, do not wipe what is drawn.
    if (!S().screenClearPending) return;
    S().screenClearPending = false;
    backend.Clear({0, 0, 0, 255});
}

void DrawCamera(Camera& camera, RenderBackend& backend, RenderPipeline::Stats& stats) {
    CatchAndLog("Camera.PreCull", [&] { camera.PreCull.Raise(&camera); });
    if (!camera.IsActiveAndEnabled()) return;  // a handler may have turned it off
    const CameraProjection projection = camera.GetProjection();
    const int outputHeight = backend.GetHeight();
    const PixelRect viewport = DrawBatcher::ToBackendRect(projection.pixelRect, outputHeight);
    if (viewport.IsEmpty()) return;
    const bool clears = camera.GetClearFlags() == CameraClearFlags::SolidColor;
    const PixelRect output{0, 0, backend.GetWidth(), backend.GetHeight()};
    // A camera clearing the whole output does the frame's black clear in its own colour.
    if (clears && PixelRect::Intersect(viewport, output) == output) S().screenClearPending = false;
    else ClearPendingScreen(backend);

    std::vector<PixelRect> maskRects;
    std::vector<SortingGroup*> maskGroups;
    for (SpriteMask* mask : SpriteMask::GetEnabledMasks()) {
        maskRects.push_back(ScreenRectOfWorld(projection, mask->GetWorldRect(), outputHeight));
        maskGroups.push_back(SortingGroup::Of(*mask));
    }

    static std::vector<DrawEntry> entries;
    Collect(camera, entries);
    DrawBatcher batcher(backend, projection);
    if (clears) batcher.ClearFirst(camera.GetBackgroundColor(), viewport);
    std::vector<PixelRect> clips;
    for (const DrawEntry& e : entries) {
        ClipsFor(e, viewport, maskRects, maskGroups, clips);
        if (clips.empty()) continue;
        CatchAndLog("Renderer.Draw", [&] { e.renderer->Draw(batcher, clips); });
    }
    // Has to come before the count is read and before the camera passes, which draw straight to
    // the backend and must land on top of the batched sprites.
    batcher.Finish();
    ++stats.cameras;
    stats.renderers += static_cast<int>(entries.size());
    stats.drawCalls += batcher.GetDrawCalls();

    // Iterates over a copy, so a pass may add or remove passes while it runs; such changes take
    // effect from the next loop over the list.
    for (const Pass& pass : std::vector<Pass>(S().passes))
        if (pass.camera) CatchAndLog("RenderPipeline camera pass", [&] { pass.camera(camera, backend); });
}

}  // namespace

void RenderPipeline::SetBackend(std::unique_ptr<RenderBackend> backend) {
    State& s = S();
    s.backend = std::move(backend);
    // The hook stays when the backend is later replaced or set to null; RenderFrame then returns
    // at once if there is none.
    if (s.backend && !s.hook) s.hook = FrameHooks::Add(FrameStep::Render, &RenderPipeline::RenderFrame, "render");
    if (s.backend) Screen::SetSize(s.backend->GetWidth(), s.backend->GetHeight());
}

RenderBackend* RenderPipeline::GetBackend() { return S().backend.get(); }

bool RenderPipeline::InstallForApplication() {
    PlatformBackend* platform = Application::GetBackend();
    std::unique_ptr<RenderBackend> backend;
    if (platform && platform->GetNativeWindow()) {
        // A window whose renderer cannot be made does not fall back to software: the function
        // fails and a backend set earlier stays in place.
        backend = CreateSdlRendererBackend(platform->GetNativeWindow());
    } else {
        const ApplicationOptions& options = Application::GetOptions();
        const int w = platform && platform->GetWidth() > 0 ? platform->GetWidth() : options.WindowWidth;
        const int h = platform && platform->GetHeight() > 0 ? platform->GetHeight() : options.WindowHeight;
        backend = CreateSoftwareBackend(w, h);
    }
    if (!backend) {
        Debug::LogError("RenderPipeline: no renderer could be made");
        return false;
    }
    SetBackend(std::move(backend));
    return true;
}

void RenderPipeline::Shutdown() {
    State& s = S();
    if (s.hook) FrameHooks::Remove(s.hook);
    s.hook = 0;
    s.backend.reset();
}

void RenderPipeline::DrawFrame() {
    State& s = S();
    RenderBackend* output = s.backend.get();
    if (!output) return;
    Screen::SetSize(output->GetWidth(), output->GetHeight());
    // A pillarboxed screen is a part of the output; the black around it stays as cleared.
    const Rect screen = Screen::GetRectInOutput();
    // Lives only for this call, and target may point at it, hence the reset to null before
    // returning.
    std::optional<ScreenViewBackend> view;
    if (screen.width != static_cast<float>(output->GetWidth()) || screen.height != static_cast<float>(output->GetHeight()))
        view.emplace(*output, DrawBatcher::ToBackendRect(screen, output->GetHeight()));
    RenderBackend* backend = view ? &*view : output;
    // The bars need their black now; a whole-output screen may have it done by the first camera.
    if (view) output->Clear({0, 0, 0, 255});
    s.screenClearPending = !view;
    s.target = backend;
    Stats stats;
    for (Camera* camera : Camera::GetAllCameras()) DrawCamera(*camera, *backend, stats);
    // Still pending when no camera drew, for example with none enabled; the overlays need the
    // black under them.
    ClearPendingScreen(*backend);
    for (const Pass& pass : std::vector<Pass>(s.passes))
        if (pass.overlay) CatchAndLog("RenderPipeline overlay pass", [&] { pass.overlay(*backend); });
    s.target = nullptr;
    s.stats = stats;
}

void RenderPipeline::RenderFrame() {
    State& s = S();
    if (!s.backend) return;
    // Counted before drawing, so the first frame is number 1 for handlers and screenshot requests
    // alike. The screenshot comes before Present because pixels may not be readable after it.
    ++s.frames;
    DrawFrame();
    Screenshot::OnFrameDrawn(*s.backend, s.frames);
    s.backend->Present();
}

void RenderPipeline::ClearScreen(Color color) {
    State& s = S();
    // During a frame this clears just the screen view, leaving the bars alone; between frames, the
    // whole output. The pending clear is dropped because the black would otherwise paint over this
    // colour.
    if (RenderBackend* backend = s.target ? s.target : s.backend.get()) {
        backend->Clear(color);
        s.screenClearPending = false;
    }
}

RenderPipeline::PassId RenderPipeline::AddCameraPass(CameraPass pass) {
    State& s = S();
    // Ids start at 1 and are not reused, even after a reset, so an old id cannot remove a newer
    // pass. Passes run in the order added.
    s.passes.push_back({++s.nextPass, std::move(pass), nullptr});
    return s.nextPass;
}

RenderPipeline::PassId RenderPipeline::AddOverlayPass(OverlayPass pass) {
    State& s = S();
    s.passes.push_back({++s.nextPass, nullptr, std::move(pass)});
    return s.nextPass;
}

void RenderPipeline::RemovePass(PassId id) {
    std::erase_if(S().passes, [&](const Pass& p) { return p.id == id; });
}

int RenderPipeline::GetFrameCount() { return S().frames; }
RenderPipeline::Stats RenderPipeline::GetLastStats() { return S().stats; }

namespace {
// No backend, passes or counts.
const StateReset c_Reset{ResetStage::Modules, [] {
    // Shutdown keeps the passes, so the reset has to drop them, along with whatever their
    // callbacks captured.
    RenderPipeline::Shutdown();
    State& s = S();
    s.passes.clear();
    s.frames = 0;
    s.stats = {};
}};
}  // namespace

}  // namespace Engine
