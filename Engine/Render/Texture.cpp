/*
 * Holds an image as 32-bit pixels, as palette indices, or as PNG bytes that are decoded when first
 * read and can be released and decoded again. Rows are stored top first while callers count y from
 * the bottom; Index and the row loops convert between the two. Reads call Load first. Edits go
 * through MutablePixels or Overwrite, which drop the PNG and the indices so that no later decode
 * can undo them. Each edit raises m_Version, which tells the opacity and region caches that their
 * answers are stale.
 */
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/SafeFile.h"
#include "Engine/Render/Backends/LibpngCodec.h"
#include "Engine/Render/Backends/SdlImageDecoder.h"

namespace Engine {

namespace {

int Wrap(int v, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Repeat) {
        const int m = v % size;
        // The remainder takes the sign of v, so -1 on a size of 4 gives -1 and is moved up to 3.
        return m < 0 ? m + size : m;
    }
    return std::clamp(v, 0, size - 1);
}

// Pictures other than PNG go to SDL_image (Backends/SdlImageDecoder.h), which sizes its buffers
// from the header too: only JPEG is passed on, and only once its header has been checked against
// the bound.
std::shared_ptr<Texture> DecodeOtherFormat(std::span<const std::uint8_t> encoded, const std::string& what) {
    // Finding a JPEG frame header doubles as the format test: without one, the bytes go no
    // further.
    const std::optional<Texture::ImageSize> size = Texture::JpegSize(encoded);
    if (!size) {
        Debug::LogWarning("cannot decode image " + what + ": not a PNG or JPEG image");
        return nullptr;
    }
    if (!Texture::WithinDecodeBound(size->width, size->height)) {
        Debug::LogWarning("cannot decode image " + what + ": " + Texture::DescribeBound(size->width, size->height));
        return nullptr;
    }
    return SdlImageDecoder::DecodeJpeg(encoded, what);
}

}  // namespace

std::string Texture::DescribeBound(std::uint64_t width, std::uint64_t height) {
    return "the image claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
           std::to_string(c_MaxDecodedSide) + " a side and " + std::to_string(c_MaxDecodedPixels) + " in all allowed";
}

bool Texture::WithinDecodeBound(std::uint64_t width, std::uint64_t height) {
    // The sides are tested before the product is formed, so a huge claim cannot slip through by
    // overflow: 2^32 times 2^32 would wrap to 0.
    return width >= 1 && height >= 1 && width <= c_MaxDecodedSide && height <= c_MaxDecodedSide &&
           width * height <= c_MaxDecodedPixels;
}

bool Texture::IsPng(std::span<const std::uint8_t> encoded) {
    // The four bytes SDL_image's detection looks at: a file it would read as PNG is read as PNG here.
    return encoded.size() >= 4 && encoded[0] == 0x89 && encoded[1] == 'P' && encoded[2] == 'N' && encoded[3] == 'G';
}

Texture::Decoded Texture::DecodePng(std::span<const std::uint8_t> encoded) {
    Decoded out;
    // The claimed size is tested before the bytes are handed over for decoding.
    out.error = LibpngCodec::ClaimBeyondBound(encoded);
    if (!out.error.empty()) return out;
    if (!LibpngCodec::Read(encoded, out)) {
        // Whatever a failed read left behind is discarded, so an error never comes with pixels.
        out = Decoded{};
        out.error = "Error reading the PNG file.";  // SDL_image's words, so the log reads as before
    }
    return out;
}

std::shared_ptr<Texture> Texture::FromDecoded(Decoded decoded) {
    const std::size_t count = static_cast<std::size_t>(std::max(decoded.width, 0)) * std::max(decoded.height, 0);
    // The buffer must hold exactly one entry per pixel. An indexed image also needs all 256
    // palette entries, so that any 8-bit index can be looked up without a range check.
    const bool whole = decoded.indices.empty() ? decoded.pixels.size() == count
                                               : decoded.indices.size() == count && decoded.palette.size() == 256;
    if (!decoded.error.empty() || decoded.width < 1 || decoded.height < 1 || !whole) {
        Debug::LogWarning("cannot decode image from memory: " +
                          (decoded.error.empty() ? std::string("no pixels") : decoded.error));
        return nullptr;
    }
    // The decoded pixels become the texture's own: no second buffer, no copy.
    if (!decoded.indices.empty())
        return std::shared_ptr<Texture>(
            new Texture(decoded.width, decoded.height, std::move(decoded.indices), std::move(decoded.palette), Adopt{}));
    return std::shared_ptr<Texture>(new Texture(decoded.width, decoded.height, std::move(decoded.pixels), Adopt{}));
}

// Sides below 1 are raised to 1, so a 0 x 5 request gives 1 x 5 and Wrap never divides by zero.
Texture::Texture(int width, int height)
    : m_Width(std::max(1, width)),
      m_Height(std::max(1, height)),
      m_Pixels(static_cast<std::size_t>(m_Width) * m_Height, Color32{}) {}

Texture::Texture(int width, int height, PixelBuffer pixels, Adopt)
    : m_Width(width), m_Height(height), m_Pixels(std::move(pixels)), m_Version(2) {}  // 2: as SetPixels32 would

Texture::Texture(int width, int height, IndexBuffer indices, std::vector<Color32> palette, Adopt)
    : m_Width(width), m_Height(height), m_Indices(std::move(indices)), m_Palette(std::move(palette)), m_Version(2) {}

// Keeps just the encoded bytes and their size; the pixels appear when Load first needs them.
Texture::Texture(int width, int height, std::string png, Adopt)
    : m_Width(width), m_Height(height), m_Png(std::move(png)), m_Version(2) {}

namespace {

// Decoded textures that can decode again. Memory grows only when a texture decodes, so that is
// when the ones not read for a while let their pixels go: what stays decoded is what was drawn
// lately, not everything a long headless run ever showed (the software renderer reads pixels
// every frame; a window's renderer holds its own copy and lets them go at once).
constexpr double c_UnreadSecondsBeforeRelease = 1.0;

// Load adds a texture here; releasing, editing or destroying it takes it out. The pointers are
// plain, so the destructor's erase is what keeps a dead texture from being visited.
std::unordered_set<const Texture*>& Redecodable() {
    static auto* textures = new std::unordered_set<const Texture*>();  // never destroyed: textures outlive statics
    return *textures;
}

void ReleaseUnread(double now) {
    // Stale textures are collected first because ReleasePixels erases from the set, which would
    // break a loop running over it.
    std::vector<const Texture*> stale;
    for (const Texture* texture : Redecodable())
        if (now - texture->GetLastRead() > c_UnreadSecondsBeforeRelease) stale.push_back(texture);
    for (const Texture* texture : stale) texture->ReleasePixels();
}

}  // namespace

Texture::~Texture() { Redecodable().erase(this); }

// Makes sure pixels or indices are in memory. Textures without PNG bytes already have theirs and
// return at once.
void Texture::Load() const {
    if (m_Png.empty()) return;
    // Stamped even when the pixels are already there, so a texture that is read regularly is not
    // released.
    m_LastRead = Time::GetUnscaledTimeAsDouble();
    if (!m_Pixels.empty() || !m_Indices.empty()) return;
    // Old buffers go before the new decode allocates its own, which keeps the peak lower. This
    // texture is not in the set yet, so it cannot release itself.
    ReleaseUnread(m_LastRead);
    Decoded decoded = DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(m_Png.data()), m_Png.size()));
    // Index arithmetic relies on the stored size, so a decode of another size is refused.
    if (decoded.error.empty() && decoded.width == m_Width && decoded.height == m_Height) {
        m_Pixels = std::move(decoded.pixels);
        m_Indices = std::move(decoded.indices);
        m_Palette = std::move(decoded.palette);
        Redecodable().insert(this);
        return;
    }
    // The checks at load passed, so only a crafted file gets here: it stays transparent.
    Debug::LogWarning("cannot decode image " + GetName() + ": " +
                      (decoded.error.empty() ? std::string("its size differs from its header") : decoded.error));
    // Without the bytes the failed decode is not tried, or logged, again on later reads.
    std::string().swap(m_Png);
    m_Pixels.assign(static_cast<std::size_t>(m_Width) * m_Height, Color32{});
}

// Gives the pixels top row first, expanding indices on first use and keeping both forms. The
// reference holds until this texture is edited or released, and another texture's decode can
// release it after more than a second without a read.
const PixelBuffer& Texture::Pixels() const {
    Load();
    if (m_Pixels.empty() && !m_Indices.empty()) {
        m_Pixels.resize(m_Indices.size());
        std::transform(m_Indices.begin(), m_Indices.end(), m_Pixels.begin(), [&](std::uint8_t i) { return m_Palette[i]; });
    }
    return m_Pixels;
}

// Empty when the texture is not indexed. The pointers go stale under the same conditions as the
// reference from Pixels.
Texture::Indexed Texture::GetIndexed() const {
    Load();
    if (m_Indices.empty()) return {};
    return {m_Indices.data(), m_Palette.data()};
}

// Expects Load to have run and a stored, top-down index, not a y counted from the bottom.
Color32 Texture::At(std::size_t topDownIndex) const {
    return m_Indices.empty() ? m_Pixels[topDownIndex] : m_Palette[m_Indices[topDownIndex]];
}

void Texture::DropIndices() const {
    // Swapping with an empty buffer frees the memory, which clear alone need not do.
    IndexBuffer().swap(m_Indices);
    std::vector<Color32>().swap(m_Palette);
}

PixelBuffer& Texture::MutablePixels() {
    // Must come before DropIndices, since expanding the indices needs both them and the palette.
    // Once the PNG is gone too, these pixels are the only copy and ReleasePixels leaves them
    // alone.
    Pixels();
    DropIndices();
    std::string().swap(m_Png);
    Redecodable().erase(this);
    return m_Pixels;
}

void Texture::ReleasePixels() const {
    // Without PNG bytes, plain pixels could not be rebuilt and stay.
    if (m_Png.empty()) {
        if (!m_Indices.empty()) PixelBuffer().swap(m_Pixels);  // made of the indices, which stay
        return;
    }
    PixelBuffer().swap(m_Pixels);
    DropIndices();
    Redecodable().erase(this);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file) {
    const SafeFile::ReadResult read = SafeFile::ReadRegular(file.string(), c_MaxEncodedBytes);
    if (read.Status != SafeFile::ReadStatus::Read) {
        Debug::LogWarning("cannot read image " + file.string() + ": " +
                          (read.Status == SafeFile::ReadStatus::Missing ? std::string("no such file") : read.Error));
        return nullptr;
    }
    const std::vector<std::uint8_t>& bytes = read.Bytes;
    std::shared_ptr<Texture> texture;
    // The leading bytes choose the decoder, not the file's extension.
    if (IsPng(bytes)) {
        Decoded decoded = DecodePng(bytes);
        // Decode errors are reported here because FromDecoded does not know the file name. The PNG
        // bytes are not kept, so a texture loaded this way stays decoded.
        if (decoded.error.empty()) {
            texture = FromDecoded(std::move(decoded));
        } else {
            Debug::LogWarning("cannot decode image " + file.string() + ": " + decoded.error);
        }
    } else {
        texture = DecodeOtherFormat(bytes, file.string());
    }
    // The name is the file name without folder or extension: "art/hero.png" gives "hero".
    if (texture) texture->SetName(file.stem().string());
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> encoded) {
    // Copied because a PNG texture keeps its encoded bytes; DecodeBytes takes over a string
    // without this copy.
    return DecodeBytes(std::string(encoded.begin(), encoded.end()));
}

std::shared_ptr<Texture> Texture::DecodeBytes(std::string&& bytes) {
    // This is a view into bytes, so bytes may be moved only in the last step, after the final use
    // of the view.
    const auto encoded = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (encoded.empty()) {
        Debug::LogWarning("cannot decode an empty image");
        return nullptr;
    }
    if (!IsPng(encoded)) return DecodeOtherFormat(encoded, "from memory");
    if (const std::string beyond = LibpngCodec::ClaimBeyondBound(encoded); !beyond.empty()) {
        Debug::LogWarning("cannot decode image from memory: " + beyond);
        return nullptr;
    }
    int width = 0;
    int height = 0;
    if (!LibpngCodec::Check(encoded, width, height)) {
        Debug::LogWarning("cannot decode image from memory: Error reading the PNG file.");
        return nullptr;
    }
    // No pixels are stored yet; the first read decodes them.
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(bytes), Adopt{}));
}

bool Texture::SavePng(const std::filesystem::path& file) const {
    // Encoded in memory first, so that every write to the file is checked: a full disk must
    // fail the save, not leave a truncated picture behind a success.
    std::vector<std::uint8_t> encoded;
    if (!LibpngCodec::Write(Pixels().data(), m_Width, m_Height, encoded)) {
        Debug::LogError("cannot save " + file.string() + ": the PNG could not be encoded");
        return false;
    }
    const std::string error = SafeFile::WriteOutput(file.string(), encoded);
    if (!error.empty()) Debug::LogError("cannot save " + file.string() + ": " + error);
    return error.empty();
}

std::optional<Texture::ImageSize> Texture::JpegSize(std::span<const std::uint8_t> encoded) {
    // Markers up to the first frame header (SOF0-SOF15 but DHT, JPG and DAC), which holds the
    // height and then the width.
    if (encoded.size() < 4 || encoded[0] != 0xFF || encoded[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    // Four bytes are the marker pair and the length pair read below.
    while (at + 4 <= encoded.size()) {
        if (encoded[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = encoded[at + 1];
        if (marker == 0xFF) {  // fill byte
            // Moves one byte, so the second FF is tried as the start of a marker: FF FF C0 is read
            // as FF C0.
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
        // High byte first, counting its own two bytes but not the marker: 00 10 is 16, so the next
        // marker is 18 bytes on.
        const std::size_t length = (std::size_t{encoded[at + 2]} << 8) | encoded[at + 3];
        // The whole segment must lie inside the data, which keeps the reads below in range.
        if (length < 2 || at + 2 + length > encoded.size()) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Two length bytes, one for precision and two each for height and width make 7, so the
            // last byte read, at + 8, is inside the segment.
            if (length < 7) return std::nullopt;
            // 01 E0 reads as 480. A zero side is returned as it is and refused later by
            // WithinDecodeBound.
            const int height = (encoded[at + 5] << 8) | encoded[at + 6];
            const int width = (encoded[at + 7] << 8) | encoded[at + 8];
            return ImageSize{width, height};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

int Texture::Index(int x, int y) const {
    const int wx = Wrap(x, m_Width, m_WrapMode);
    const int wy = Wrap(y, m_Height, m_WrapMode);
    // Flips y to the stored order: in a texture 8 wide and 4 high, (2, 0) is in stored row 3, at
    // index 26.
    return (m_Height - 1 - wy) * m_Width + wx;
}

Color32 Texture::GetPixel(int x, int y) const {
    Load();
    return At(static_cast<std::size_t>(Index(x, y)));
}

void Texture::SetPixel(int x, int y, Color32 color) {
    // Unlike GetPixel, which wraps or clamps, a write outside the texture is ignored.
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    MutablePixels()[static_cast<std::size_t>(Index(x, y))] = color;
    ++m_Version;
}

std::vector<Color32> Texture::GetPixels32() const {
    Load();
    std::vector<Color32> out(static_cast<std::size_t>(m_Width) * m_Height);
    for (int row = 0; row < m_Height; ++row) {
        // Output row 0 is the bottom one: with a height of 3 it comes from stored row 2. Reading
        // through At avoids expanding an indexed texture.
        const std::size_t from = static_cast<std::size_t>(m_Height - 1 - row) * m_Width;
        for (int x = 0; x < m_Width; ++x) out[static_cast<std::size_t>(row) * m_Width + x] = At(from + x);
    }
    return out;
}

// Every pixel is overwritten: nothing to decode first.
void Texture::Overwrite() {
    DropIndices();
    std::string().swap(m_Png);
    Redecodable().erase(this);
    // Sets the size but not the contents, so the caller must fill the whole buffer, as SetPixels32
    // and Fill do.
    m_Pixels.resize(static_cast<std::size_t>(m_Width) * m_Height);
}

bool Texture::SetPixels32(std::span<const Color32> pixels) {
    // Checked before Overwrite, so a refused call leaves the texture unchanged.
    if (pixels.size() != static_cast<std::size_t>(m_Width) * m_Height) return false;
    Overwrite();
    for (int row = 0; row < m_Height; ++row)
        std::copy_n(&pixels[static_cast<std::size_t>(row) * m_Width], m_Width,
                    &m_Pixels[static_cast<std::size_t>(m_Height - 1 - row) * m_Width]);
    ++m_Version;
    return true;
}

bool Texture::IsOpaque() const {
    // The answer is kept per version. Releasing pixels does not change the version, so a known
    // answer needs no new decode.
    if (m_OpaqueVersion != m_Version) {
        Load();
        if (m_Indices.empty()) {
            m_Opaque = std::all_of(m_Pixels.begin(), m_Pixels.end(), [](Color32 p) { return p.a == 255; });
        } else {
            // Looks at the colours pixels use, so a transparent palette entry that no pixel refers
            // to does not count.
            m_Opaque = std::all_of(m_Indices.begin(), m_Indices.end(), [&](std::uint8_t i) { return m_Palette[i].a == 255; });
        }
        m_OpaqueVersion = m_Version;
    }
    return m_Opaque;
}

Texture::RegionInfo Texture::GetRegionInfo(int x0, int y0, int x1, int y1) const {
    // x1 and y1 are exclusive. Clamping before the lookup lets requests for the same visible area
    // share an entry: on a 16 x 8 texture, (-5, 0, 20, 8) becomes (0, 0, 16, 8).
    x0 = std::clamp(x0, 0, m_Width), x1 = std::clamp(x1, 0, m_Width);
    y0 = std::clamp(y0, 0, m_Height), y1 = std::clamp(y1, 0, m_Height);
    if (x0 >= x1 || y0 >= y1) return {};
    // An edit makes every stored region stale, so the whole map goes at once.
    if (m_RegionsVersion != m_Version) {
        m_Regions.clear();
        m_RegionsVersion = m_Version;
    }
    const std::array<int, 4> key{x0, y0, x1, y1};
    if (const auto known = m_Regions.find(key); known != m_Regions.end()) return known->second;
    Load();
    // The first pixel is the colour to match; a differing one clears it, and any alpha below 255
    // clears opaque. The loop stops at the next row once both are lost.
    RegionInfo info{GetPixel(x0, y0), true};
    for (int y = y0; y < y1 && (info.uniformColor || info.opaque); ++y) {
        const std::size_t row = static_cast<std::size_t>(m_Height - 1 - y) * m_Width;
        for (int x = x0; x < x1; ++x) {
            const Color32 c = At(row + static_cast<std::size_t>(x));
            if (info.uniformColor && !(c == *info.uniformColor)) info.uniformColor.reset();
            info.opaque = info.opaque && c.a == 255;
        }
    }
    m_Regions.emplace(key, info);
    return info;
}

void Texture::Fill(Color32 color) {
    // Nothing is decoded, even for a texture still held as PNG.
    Overwrite();
    std::fill(m_Pixels.begin(), m_Pixels.end(), color);
    ++m_Version;
}

}  // namespace Engine
