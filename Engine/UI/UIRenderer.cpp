/*
 * Draws canvas layers through two render passes, one run per camera and one for overlays. Each
 * pass first updates the canvases, then walks the collected layers in order, picks those that
 * belong to it and feeds their graphics to a DrawBatcher. DrawGraphic moves a mesh into world
 * space and splits its indices by texture. The vertex buffer is shared by all graphics, so drawing
 * is not reentrant.
 */
#include "Engine/UI/UIRenderer.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/StateReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawBatcher.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasLayers.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

namespace {

struct RendererState {
    bool installed = false;
    std::vector<DrawBatcher::WorldVertex> vertices;
    std::vector<int> indices;
};

RendererState& R() {
    static RendererState r;
    return r;
}
// Installed again on next use: the render layer's reset dropped the passes.
const StateReset c_Reset{ResetStage::Modules, [] { R() = RendererState(); }};

void DrawGraphic(Graphic& g, DrawBatcher& batcher, const PixelRect& clip) {
    const VertexHelper& mesh = g.GetMesh();
    if (mesh.GetCurrentIndexCount() == 0) return;
    // Wholly transparent (a full-screen press catcher), it would blend every pixel it covers for
    // nothing: skipped, as sprites of alpha 0 are. It still catches presses.
    const std::span<const UIVertex> meshVertices = mesh.GetVertices();
    if (std::all_of(meshVertices.begin(), meshVertices.end(), [](const UIVertex& v) { return v.color.a == 0; })) return;
    // One local-to-world frame per graphic: three transform walks instead of one per vertex.
    const Transform* t = g.GetTransform();
    // The transformed origin and axis tips describe the whole mapping because it is affine, so
    // scale and rotation are carried by the three differences.
    const Vector3 origin = t->TransformPoint(Vector3::Zero());
    const Vector3 right = t->TransformPoint(Vector3::Right()) - origin;
    const Vector3 up = t->TransformPoint(Vector3::Up()) - origin;
    const Vector3 forward = t->TransformPoint(Vector3::Forward()) - origin;
    RendererState& r = R();
    // Overwritten by the next graphic while the batcher is still collecting, so AddTriangles must
    // not hold on to this buffer after it returns.
    r.vertices.clear();
    for (const UIVertex& v : meshVertices)
        r.vertices.push_back({origin + right * v.position.x + up * v.position.y + forward * v.position.z, v.color, v.uv});
    const std::span<const int> indices = mesh.GetIndices();
    const std::span<const PixelRect> clips(&clip, 1);
    // Indices before done are already drawn; those outside a section use the graphic's main
    // texture. With 18 indices and one section at 6 of length 6, the calls cover 0-5 (main), 6-11
    // (section) and 12-17 (main). This needs sections in rising order without overlap.
    int done = 0;
    for (const VertexHelper::Section& s : mesh.GetSections()) {
        if (s.firstIndex > done) batcher.AddTriangles(g.GetMainTexture(), r.vertices, indices.subspan(done, s.firstIndex - done), clips);
        batcher.AddTriangles(s.texture, r.vertices, indices.subspan(s.firstIndex, s.indexCount), clips);
        done = s.firstIndex + s.indexCount;
    }
    if (done < static_cast<int>(indices.size()))
        batcher.AddTriangles(g.GetMainTexture(), r.vertices, indices.subspan(done), clips);
}

void DrawLayer(const CanvasLayer& layer, DrawBatcher& batcher, const PixelRect& clip) {
    for (Graphic* g : layer.graphics) DrawGraphic(*g, batcher, clip);
}

}  // namespace

void UIRenderer::DrawOverlays(RenderBackend& backend) {
    Canvas::ForceUpdateCanvases();
    const float w = static_cast<float>(backend.GetWidth());
    const float h = static_cast<float>(backend.GetHeight());
    // Overlay world space is screen pixels: a projection that maps it one to one.
    CameraProjection identity;
    identity.position = {w * 0.5f, h * 0.5f, -10.0f};
    // The orthographic size is half the height: at 1920 by 1080 the view is centred on (960, 540)
    // and reaches 540 up and down, so y runs from 0 to 1080.
    identity.orthographicSize = h * 0.5f;
    identity.aspect = h > 0.0f ? w / h : 1.0f;
    identity.pixelRect = Rect(0.0f, 0.0f, w, h);
    DrawBatcher batcher(backend, identity);
    const PixelRect clip{0, 0, backend.GetWidth(), backend.GetHeight()};
    // A camera canvas with no camera set is drawn here as an overlay, since DrawForCamera would
    // not match it to any camera.
    for (const CanvasLayer* layer : CollectCanvasLayers())
        if (layer->mode == RenderMode::ScreenSpaceOverlay || (layer->mode == RenderMode::ScreenSpaceCamera && !layer->camera))
            DrawLayer(*layer, batcher, clip);
    batcher.Flush();
}

void UIRenderer::DrawForCamera(Camera& camera, RenderBackend& backend) {
    Canvas::ForceUpdateCanvases();
    DrawBatcher batcher(backend, camera.GetProjection());
    const PixelRect clip = DrawBatcher::ToBackendRect(camera.GetPixelRect(), backend.GetHeight());
    for (const CanvasLayer* layer : CollectCanvasLayers()) {
        // World-space layers are drawn for each camera that runs this pass, camera-space ones just
        // for their own.
        const bool mine = layer->mode == RenderMode::WorldSpace ||
                          (layer->mode == RenderMode::ScreenSpaceCamera && layer->camera == &camera);
        if (mine) DrawLayer(*layer, batcher, clip);
    }
    batcher.Flush();
}

void UIRenderer::Install() {
    RendererState& r = R();
    if (r.installed) return;
    r.installed = true;
    // Installing twice would add both passes again and draw the UI double, which the installed
    // flag prevents.
    RenderPipeline::AddCameraPass([](Camera& camera, RenderBackend& backend) { DrawForCamera(camera, backend); });
    RenderPipeline::AddOverlayPass([](RenderBackend& backend) { DrawOverlays(backend); });
}

}  // namespace Engine
