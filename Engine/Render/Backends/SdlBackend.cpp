/*
 * Draws straight into a window through an SDL renderer, issuing each clear and draw as it is
 * called. A textured draw first passes through Upload, which finds or refreshes the texture's
 * native copy in a map keyed by instance id; Present shows the frame and then drops copies whose
 * owners are gone. Clip and draw blend mode are state kept by the renderer between calls, so each
 * operation sets what it relies on. CreateWindowBackend makes the renderer and hands its ownership
 * to the backend.
 */
#include "Engine/Render/Backends/SdlBackend.h"

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Resources/ResourceLog.h"

namespace Engine {

namespace {

// DrawTriangles passes vertex colours to SDL by reinterpreting their address, and ReadPixels takes
// four bytes per pixel into Color32, so the sizes have to agree.
static_assert(sizeof(Color32) == sizeof(SDL_Color));

class SdlBackend final : public RenderBackend {
public:
    explicit SdlBackend(SDL_Renderer* renderer) : m_Renderer(renderer) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) m_DriverName = info.name;
    }

    ~SdlBackend() override {
        // Textures go before the renderer: SDL_DestroyRenderer frees those still attached to it,
        // which would leave these pointers dangling.
        for (auto& [id, entry] : m_Textures) SDL_DestroyTexture(entry.native);
        SDL_DestroyRenderer(m_Renderer);
    }

    std::string GetName() const override { return m_DriverName; }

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
        // A clip left by the previous draw would otherwise cut the filled rectangle; blending is
        // off so that the colour replaces what is there, alpha included.
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_Renderer, color.r, color.g, color.b, color.a);
        if (!area) {
            SDL_RenderClear(m_Renderer);
            return;
        }
        const SDL_Rect rect{area->x, area->y, area->width, area->height};
        SDL_RenderFillRect(m_Renderer, &rect);
    }

    void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                       const PixelRect* clip) override {
        // Fewer than three indices make no triangle, and front() below needs at least one vertex.
        if (vertices.empty() || indices.size() < 3) return;
        if (clip) {
            if (clip->IsEmpty()) return;
            const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
            SDL_RenderSetClipRect(m_Renderer, &rect);
        } else {
            SDL_RenderSetClipRect(m_Renderer, nullptr);
        }
        // Null also comes back when the upload fails; the triangles are then drawn in their vertex
        // colours alone.
        SDL_Texture* native = texture ? Upload(*texture) : nullptr;
        // Untextured geometry blends with the renderer's draw mode, which clears leave at none.
        if (!native) SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
        const RenderVertex& first = vertices.front();
        constexpr int stride = sizeof(RenderVertex);
        // Position, colour and texture coordinates are interleaved in one array, so all three
        // pointers start in the first vertex and advance by the same stride.
        SDL_RenderGeometryRaw(m_Renderer, native, &first.x, stride, reinterpret_cast<const SDL_Color*>(&first.color),
                              stride, &first.u, stride, static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()), sizeof(int));
    }

    void Present() override {
        SDL_RenderPresent(m_Renderer);
        SweepDeadTextures();
    }

    // Call it before Present, since SDL does not promise what the back buffer holds afterwards. A
    // failed read still returns an image of the output's size, not null.
    std::shared_ptr<Texture> ReadPixels() override {
        const int w = GetWidth();
        const int h = GetHeight();
        auto image = std::make_shared<Texture>(w, h);
        std::vector<Color32> topDown(static_cast<std::size_t>(w) * h);
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, topDown.data(), w * 4) != 0) {
            ResourceLog::Error(std::string("cannot read the frame: ") + SDL_GetError());
            return image;
        }
        std::vector<Color32> bottomUp(topDown.size());
        // SDL delivers the top row first while the image is filled from the bottom row: with h =
        // 3, row 0 takes source row 2 and row 2 takes source row 0.
        for (int row = 0; row < h; ++row)
            std::copy_n(&topDown[static_cast<std::size_t>(h - 1 - row) * w], w, &bottomUp[static_cast<std::size_t>(row) * w]);
        image->SetPixels32(bottomUp);
        return image;
    }

private:
    struct Entry {
        // Tests false once the texture is destroyed, which is how the sweep finds dead entries; it
        // does not keep the texture alive.
        Ref<const Texture> owner;
        SDL_Texture* native = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
    };

    SDL_Texture* Upload(const Texture& texture) {
        // An unknown id gets an empty entry here, whose null `native` leads to the creation below.
        Entry& entry = m_Textures[texture.GetInstanceID()];
        if (entry.native && entry.version == texture.GetContentVersion()) return entry.native;
        // A native texture's size is fixed, so only a change of size needs a new one; new content
        // of the same size is written into the old.
        if (entry.native && (entry.width != texture.GetWidth() || entry.height != texture.GetHeight())) {
            SDL_DestroyTexture(entry.native);
            entry.native = nullptr;
        }
        if (!entry.native) {
            entry.native = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             texture.GetWidth(), texture.GetHeight());
            if (!entry.native) {
                ResourceLog::Error(std::string("cannot create a texture: ") + SDL_GetError());
                // This ends the life of `entry`, so nothing may use it afterwards. The next draw
                // of the texture starts with a new entry and tries again.
                m_Textures.erase(texture.GetInstanceID());
                return nullptr;
            }
            SDL_SetTextureBlendMode(entry.native, SDL_BLENDMODE_BLEND);
            entry.owner = &texture;
            entry.width = texture.GetWidth();
            entry.height = texture.GetHeight();
        }
        // The pixels must be read before they are released below; the pitch is four bytes per
        // texel.
        SDL_UpdateTexture(entry.native, nullptr, texture.TopDownData(), texture.GetWidth() * 4);
        // The renderer keeps its own copy; art that can be decoded again does not stay twice.
        texture.ReleasePixels();
        SDL_SetTextureScaleMode(entry.native, texture.GetFilterMode() == FilterMode::Point ? SDL_ScaleModeNearest
                                                                                          : SDL_ScaleModeLinear);
        entry.version = texture.GetContentVersion();
        return entry.native;
    }

    // Textures are destroyed by their owners at any time; their uploads go at the next present.
    void SweepDeadTextures() {
        for (auto it = m_Textures.begin(); it != m_Textures.end();) {
            if (it->second.owner) {
                ++it;
                continue;
            }
            SDL_DestroyTexture(it->second.native);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = m_Textures.erase(it);
        }
    }

    SDL_Renderer* m_Renderer;
    std::string m_DriverName;
    std::unordered_map<std::int64_t, Entry> m_Textures;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateWindowBackend(void* sdlWindow) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) return nullptr;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        ResourceLog::Warning(std::string("no accelerated renderer, using software: ") + SDL_GetError());
        // Vsync is not requested for the fallback, so Present may return without waiting for the
        // display.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        ResourceLog::Error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlBackend>(renderer);
}

}  // namespace Engine
