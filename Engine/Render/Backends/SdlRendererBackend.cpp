// Render backend for the window: SDL2's 2-D renderer (SDL_RenderGeometry) on the platform
// backend's SDL_Window, accelerated when a driver offers it, SDL's software renderer otherwise.
// Limits: one uploaded copy per texture, re-uploaded when its content version changes; a frame is
// issued at present (or when its pixels are read), and one that asks for just what is on screen
// is only paced, not drawn again. Depends on SDL2's video subsystem, started by the window.
#include "Engine/Render/Backends/SdlRendererBackend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"

namespace Engine {

namespace {

static_assert(sizeof(Color32) == sizeof(SDL_Color));

// What one frame asks the renderer for, kept until the frame is shown. A frame asking for
// exactly what the one on screen did would draw the same pixels: it is not drawn again.
struct FrameRecord {
    struct Command {
        bool clear = false;
        bool whole = false;     // a clear of the whole output, or a draw without a clip
        Color32 color;          // of a clear
        PixelRect rect;         // a clear's area or a draw's clip
        std::int64_t texture = 0;  // instance id, 0 for none
        std::uint64_t version = 0;
        SDL_Texture* native = nullptr;  // not compared: the id and version say what it holds
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;

        bool SameAs(const Command& o) const {
            return clear == o.clear && whole == o.whole && color == o.color && rect == o.rect && texture == o.texture &&
                   version == o.version && mode == o.mode && firstVertex == o.firstVertex &&
                   vertexCount == o.vertexCount && firstIndex == o.firstIndex && indexCount == o.indexCount;
        }
    };
    int width = 0, height = 0;
    std::vector<Command> commands;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;

    void Reset() { commands.clear(), vertices.clear(), indices.clear(); }
    bool SameAs(const FrameRecord& o) const {
        return width == o.width && height == o.height && commands.size() == o.commands.size() &&
               std::equal(commands.begin(), commands.end(), o.commands.begin(),
                          [](const Command& a, const Command& b) { return a.SameAs(b); }) &&
               indices == o.indices && vertices.size() == o.vertices.size() &&
               std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(RenderVertex)) == 0;
    }
};

// Presented frames are paced by the display (vsync); a frame not drawn again waits as long as
// a present would have, so the game's pace is the same either way.
class SdlRendererBackend final : public RenderBackend {
public:
    explicit SdlRendererBackend(SDL_Renderer* renderer) : m_Renderer(renderer), m_Window(SDL_RenderGetWindow(renderer)) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0) {
            if (info.name) m_DriverName = info.name;
            m_Vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        }
        SDL_DisplayMode mode{};
        if (m_Window && SDL_GetWindowDisplayMode(m_Window, &mode) == 0 && mode.refresh_rate > 0)
            m_FrameSeconds = 1.0 / mode.refresh_rate;
        SDL_AddEventWatch(&SdlRendererBackend::WatchEvents, this);
        m_LastShown = Seconds();
    }

    ~SdlRendererBackend() override {
        SDL_DelEventWatch(&SdlRendererBackend::WatchEvents, this);
        for (auto& [id, entry] : m_Textures) SDL_DestroyTexture(entry.native);
        SDL_DestroyRenderer(m_Renderer);
    }

    std::string GetName() const override { return m_DriverName; }
    // As measured with a GL rasteriser on the CPU, in nanoseconds of its time: a change of
    // clip, texture or blending costs it as much as shading a few thousand pixels.
    DrawCosts GetDrawCosts() const override { return {45000.0f, 13.0f, 4.0f}; }

    int GetWidth() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_Renderer, &w, &h);
        return w;
    }
    int GetHeight() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_Renderer, &w, &h);
        return h;
    }

    void Clear(Color32 color, const PixelRect* area) override {
        FrameRecord::Command c;
        c.clear = true;
        c.color = color;
        const PixelRect output{0, 0, GetWidth(), GetHeight()};
        // A clear of the whole output is the driver's own clear, not a rectangle drawn over it.
        c.whole = !area || PixelRect::Intersect(*area, output) == output;
        if (!c.whole) c.rect = *area;
        m_Frame.commands.push_back(c);
    }

    void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                       const PixelRect* clip) override {
        if (vertices.empty() || indices.size() < 3) return;
        if (clip && clip->IsEmpty()) return;
        FrameRecord::Command c;
        c.whole = !clip;
        if (clip) c.rect = *clip;
        const Entry* entry = texture ? Upload(*texture) : nullptr;
        if (entry) {
            c.texture = texture->GetInstanceID();
            c.version = entry->version;
            c.native = entry->native;
        }
        // Opaque texels (or none) in opaque vertex colours hide what is under them, so they are
        // drawn without blending, which leaves the same pixels for less work.
        const bool opaque = (!entry || entry->opaque) &&
                            std::all_of(vertices.begin(), vertices.end(), [](const RenderVertex& v) { return v.color.a == 255; });
        c.mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        c.firstVertex = m_Frame.vertices.size();
        c.vertexCount = vertices.size();
        c.firstIndex = m_Frame.indices.size();
        c.indexCount = indices.size();
        m_Frame.vertices.insert(m_Frame.vertices.end(), vertices.begin(), vertices.end());
        m_Frame.indices.insert(m_Frame.indices.end(), indices.begin(), indices.end());
        m_Frame.commands.push_back(c);
    }

    void Present() override {
        m_Frame.width = GetWidth();
        m_Frame.height = GetHeight();
        const bool unchanged = !m_MustDraw && m_Drawn == 0 && m_Frame.SameAs(m_Shown);
        if (unchanged) {
            WaitAsLongAsAPresent();
        } else {
            Draw();
            SDL_RenderPresent(m_Renderer);
            m_LastShown = Seconds();
        }
        m_MustDraw = false;
        std::swap(m_Shown, m_Frame);
        m_Frame.Reset();
        m_Drawn = 0;
        ++m_FrameSerial;
        SweepDeadTextures();
    }

    std::shared_ptr<Texture> ReadPixels() override {
        Draw();
        const int w = GetWidth();
        const int h = GetHeight();
        auto image = std::make_shared<Texture>(w, h);
        std::vector<Color32> topDown(static_cast<std::size_t>(w) * h);
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, topDown.data(), w * 4) != 0) {
            Debug::LogError(std::string("cannot read the frame: ") + SDL_GetError());
            return image;
        }
        std::vector<Color32> bottomUp(topDown.size());
        for (int row = 0; row < h; ++row)
            std::copy_n(&topDown[static_cast<std::size_t>(h - 1 - row) * w], w, &bottomUp[static_cast<std::size_t>(row) * w]);
        image->SetPixels32(bottomUp);
        return image;
    }

private:
    struct Entry {
        Ref<const Texture> owner;
        SDL_Texture* native = nullptr;
        std::uint64_t version = 0;
        bool opaque = false;  // every texel's alpha is 255
        std::uint64_t recordedIn = 0;  // the frame serial of its last recorded draw
        int width = 0;
        int height = 0;
    };

    // Issues the recorded commands not yet drawn. A change of texture, blending or clip costs
    // the renderer far more than a draw call does, so draws go out in groups of one state: a
    // draw moves up to the last group drawn like it when nothing issued after that group touches
    // a pixel it may touch (two draws on disjoint pixels leave the same picture in either order).
    // Draws that reach no pixel are left out; a clip that cuts nothing off is not set.
    void Draw() {
        m_Groups.clear();
        const PixelRect output{0, 0, GetWidth(), GetHeight()};
        for (std::size_t i = m_Drawn; i < m_Frame.commands.size(); ++i) {
            const FrameRecord::Command& c = m_Frame.commands[i];
            const PixelRect clip = c.whole ? output : PixelRect::Intersect(c.rect, output);
            const PixelRect reach = c.clear ? clip : PixelRect::Intersect(Reach(c), output);
            const PixelRect box = PixelRect::Intersect(reach, clip);
            if (box.IsEmpty() && !c.clear) continue;
            // Drawn without a clip when its geometry stays inside it.
            const bool clipped = !c.clear && !(box == reach);
            Group* into = nullptr;
            for (std::size_t g = m_Groups.size(); g-- > 0 && m_Groups.size() - g <= kGroupsLookedBack;) {
                Group& group = m_Groups[g];
                if (!c.clear && group.JoinableBy(c, clipped)) {
                    into = &group;
                    break;
                }
                if (group.Touches(box)) break;
            }
            if (!into) {
                m_Groups.push_back({});
                into = &m_Groups.back();
                into->first = &c;
                into->clipped = clipped;
            }
            into->members.push_back(&c);
            into->boxes.push_back(box);
        }
        for (const Group& group : m_Groups) Issue(group);
        m_Drawn = m_Frame.commands.size();
    }

    // Draws of one state, in the order recorded.
    struct Group {
        const FrameRecord::Command* first = nullptr;
        bool clipped = false;  // the clip of `first` cuts its geometry
        std::vector<const FrameRecord::Command*> members;
        std::vector<PixelRect> boxes;  // the pixels each member may touch

        bool JoinableBy(const FrameRecord::Command& c, bool cClipped) const {
            return !first->clear && c.native == first->native && c.mode == first->mode && cClipped == clipped &&
                   (!clipped || c.rect == first->rect);
        }
        bool Touches(const PixelRect& box) const {
            return std::any_of(boxes.begin(), boxes.end(),
                               [&](const PixelRect& b) { return !PixelRect::Intersect(b, box).IsEmpty(); });
        }
    };
    // How far back a draw looks for a group to join: enough for the sprites of one frame,
    // without a search that grows with the square of the frame.
    static constexpr std::size_t kGroupsLookedBack = 32;

    // Every pixel a draw's geometry may touch.
    PixelRect Reach(const FrameRecord::Command& c) const {
        const RenderVertex* v = &m_Frame.vertices[c.firstVertex];
        float x0 = v[0].x, x1 = x0, y0 = v[0].y, y1 = y0;
        for (std::size_t k = 1; k < c.vertexCount; ++k)
            x0 = std::min(x0, v[k].x), x1 = std::max(x1, v[k].x), y0 = std::min(y0, v[k].y), y1 = std::max(y1, v[k].y);
        return PixelRect::Around(x0, y0, x1, y1);
    }

    void Issue(const Group& group) {
        for (const FrameRecord::Command* c : group.members) {
            if (c->clear) {
                SetClip(nullptr);
                SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(m_Renderer, c->color.r, c->color.g, c->color.b, c->color.a);
                if (c->whole) {
                    SDL_RenderClear(m_Renderer);
                } else {
                    const SDL_Rect rect{c->rect.x, c->rect.y, c->rect.width, c->rect.height};
                    SDL_RenderFillRect(m_Renderer, &rect);
                }
                continue;
            }
            SetClip(group.clipped ? &c->rect : nullptr);
            // Untextured geometry blends with the renderer's draw mode.
            if (c->native) SDL_SetTextureBlendMode(c->native, c->mode);
            else SDL_SetRenderDrawBlendMode(m_Renderer, c->mode);
            const RenderVertex& first = m_Frame.vertices[c->firstVertex];
            constexpr int stride = sizeof(RenderVertex);
            SDL_RenderGeometryRaw(m_Renderer, c->native, &first.x, stride,
                                  reinterpret_cast<const SDL_Color*>(&first.color), stride, &first.u, stride,
                                  static_cast<int>(c->vertexCount), &m_Frame.indices[c->firstIndex],
                                  static_cast<int>(c->indexCount), sizeof(int));
        }
    }

    void SetClip(const PixelRect* clip) {
        if (!clip) {
            SDL_RenderSetClipRect(m_Renderer, nullptr);
            return;
        }
        const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
        SDL_RenderSetClipRect(m_Renderer, &rect);
    }

    void WaitAsLongAsAPresent() {
        if (!m_Vsync) return;
        const double next = m_LastShown + m_FrameSeconds;
        const double wait = next - Seconds();
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        m_LastShown = std::max(next, Seconds());
    }

    static double Seconds() {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    // Whatever may have spoilt the picture on screen (uncovered, resized, shown again, a lost
    // device) means the next frame is drawn, changed or not. Called on the thread pumping events.
    static int SDLCALL WatchEvents(void* self, SDL_Event* e) {
        auto* backend = static_cast<SdlRendererBackend*>(self);
        if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET ||
            (e->type == SDL_WINDOWEVENT && backend->m_Window && e->window.windowID == SDL_GetWindowID(backend->m_Window)))
            backend->m_MustDraw = true;
        return 0;
    }

    const Entry* Upload(const Texture& texture) {
        Entry& entry = m_Textures[texture.GetInstanceID()];
        const bool current = entry.native && entry.version == texture.GetContentVersion();
        // Changed since a draw of this frame that is not issued yet: that draw goes out with the
        // content it was given before the upload replaces it.
        if (!current && entry.native && entry.recordedIn == m_FrameSerial) Draw();
        entry.recordedIn = m_FrameSerial;
        if (current) return &entry;
        if (entry.native && (entry.width != texture.GetWidth() || entry.height != texture.GetHeight())) {
            SDL_DestroyTexture(entry.native);
            entry.native = nullptr;
        }
        if (!entry.native) {
            entry.native = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             texture.GetWidth(), texture.GetHeight());
            if (!entry.native) {
                Debug::LogError(std::string("cannot create a texture: ") + SDL_GetError());
                m_Textures.erase(texture.GetInstanceID());
                return nullptr;
            }
            entry.owner = &texture;
            entry.width = texture.GetWidth();
            entry.height = texture.GetHeight();
        }
        SDL_UpdateTexture(entry.native, nullptr, texture.TopDownData(), texture.GetWidth() * 4);
        entry.opaque = texture.IsOpaque();  // while the pixels are here
        // The renderer keeps its own copy; art that can be decoded again does not stay twice.
        texture.ReleasePixels();
        SDL_SetTextureScaleMode(entry.native, texture.GetFilterMode() == FilterMode::Point ? SDL_ScaleModeNearest
                                                                                          : SDL_ScaleModeLinear);
        entry.version = texture.GetContentVersion();
        return &entry;
    }

    // Textures are destroyed by their owners at any time; their uploads go at the next present.
    void SweepDeadTextures() {
        for (auto it = m_Textures.begin(); it != m_Textures.end();) {
            if (it->second.owner) {
                ++it;
                continue;
            }
            SDL_DestroyTexture(it->second.native);
            it = m_Textures.erase(it);
        }
    }

    SDL_Renderer* m_Renderer;
    SDL_Window* m_Window;
    std::string m_DriverName;
    bool m_Vsync = false;
    double m_FrameSeconds = 1.0 / 60.0;
    double m_LastShown = 0.0;  // when the last presented or skipped frame was due
    std::unordered_map<std::int64_t, Entry> m_Textures;
    FrameRecord m_Frame;        // the frame being recorded
    FrameRecord m_Shown;        // the frame on screen
    std::size_t m_Drawn = 0;    // commands of m_Frame already issued (a read of the pixels issues them)
    std::vector<Group> m_Groups;  // Draw's
    std::uint64_t m_FrameSerial = 1;
    std::atomic<bool> m_MustDraw{true};
};

}  // namespace

std::unique_ptr<RenderBackend> CreateSdlRendererBackend(void* sdlWindow) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) return nullptr;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Debug::LogWarning(std::string("no accelerated renderer, using software: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Debug::LogError(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRendererBackend>(renderer);
}

}  // namespace Engine
