/*
 * Loads a font file and measures and renders text with it at any pixel size. The file is mapped
 * once, and each requested size gets a face that is opened on first use and cached, so metrics,
 * measuring and rendering at one size share it. Loading opens one size as a trial, which rejects
 * unusable files before a Font is handed out. The default font is resolved once per process.
 */
#include "Engine/UI/Font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Platform/AppInfo.h"
#include "Engine/UI/Backends/SdlTtfFace.h"

namespace Engine {

namespace {

// Pixel sizes are clamped: a huge label must not ask the rasteriser for a gigantic bitmap.
int ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, 512); }

}  // namespace

// Failure here is not reported: the mapping just stays null, and Open passes that on together with
// the path.
Font::Font(std::filesystem::path file) : m_File(std::move(file)) {
    const int fd = ::open(m_File.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO must not block
    struct stat info {};
    // An empty file is excluded because mmap rejects a length of zero.
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
        void* mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            m_Mapped = mapped;
            m_MappedSize = static_cast<std::size_t>(info.st_size);
        }
    }
    // A mapping outlives its descriptor, so closing here does not disturb it.
    if (fd >= 0) ::close(fd);
}

// Members are destroyed after this body, so without the explicit clear the faces would outlive the
// mapping.
Font::~Font() {
    m_Sizes.clear();  // the faces read from the mapping
    if (m_Mapped) ::munmap(const_cast<void*>(m_Mapped), m_MappedSize);
}

std::shared_ptr<Font> Font::TryLoad(const std::filesystem::path& file, std::string& why) {
    if (!SdlTtfFace::StartLibrary()) {
        why = "the font library did not start";
        return nullptr;
    }
    // Opening a FIFO or a device would block or read without end.
    std::error_code ec;
    // A missing file may set `ec` or merely return false, hence the two reasons.
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = ec ? ec.message() : "not a file";
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(file));
    // The trial face stays in the cache, so size 16 is not opened twice.
    if (!font->Open(16, &why)) return nullptr;
    return font;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::string why;
    std::shared_ptr<Font> font = TryLoad(file, why);
    if (!font) Debug::LogError("Cannot open the font " + file.string() + ": " + why);
    return font;
}

std::filesystem::path Font::FindSystemFont(std::string_view fileName) {
    // Trying the usual folder first avoids walking the whole font tree in the common case.
    const std::filesystem::path known = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / fileName;
    std::error_code ec;
    if (std::filesystem::is_regular_file(known, ec)) return known;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        // A root that does not exist sets `ec`, which skips the loop and moves on to the next
        // root.
        std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied, ec);
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == fileName) return it->path();
    }
    return {};
}

// The static keeps whatever the first call produced, null included, so a font installed or a
// setting changed later has no effect until a restart.
std::shared_ptr<Font> Font::GetDefault() {
    static const std::shared_ptr<Font> font = [] {
        if (const std::string env = AppInfo::GetEnvironment("FONT"); !env.empty()) {
            std::string why;
            if (auto chosen = TryLoad(env, why)) return chosen;
            // Without a font every text would vanish: the usual one is better than none.
            Debug::LogWarning(AppInfo::GetEnvironmentName("FONT") + "=" + env + " is not a usable font (" + why +
                              "); using DejaVuSans.ttf");
        }
        const std::filesystem::path file = FindSystemFont();
        if (file.empty()) {
            Debug::LogError("No UI font: DejaVuSans.ttf is not installed (package fonts-dejavu-core)");
            return std::shared_ptr<Font>();
        }
        return Load(file);
    }();
    return font;
}

SdlTtfFace* Font::Open(int pixelSize, std::string* why) {
    // Clamping comes before the lookup, so requests for 600 and 2000 share the face for 512, and
    // their metrics and widths are those of 512.
    pixelSize = ClampSize(pixelSize);
    auto it = m_Sizes.find(pixelSize);
    if (it != m_Sizes.end()) return it->second.get();
    std::string failed;
    std::unique_ptr<SdlTtfFace> face = SdlTtfFace::Open(m_Mapped, m_MappedSize, m_File, pixelSize, failed);
    if (!face && why) {
        *why = failed;
        return nullptr;  // not remembered: the caller drops this font
    }
    if (!face) Debug::LogError("Cannot open the font " + m_File.string() + ": " + failed);
    // Without `why`, a failed size is cached as null, so later calls return null at once and the
    // error is logged once per size.
    return (m_Sizes[pixelSize] = std::move(face)).get();
}

bool Font::GetMetrics(int pixelSize, Metrics& out) {
    const SdlTtfFace* face = Open(pixelSize);
    if (!face) return false;
    out.ascent = face->GetAscent();
    out.descent = face->GetDescent();
    out.lineSkip = face->GetLineSkip();
    return true;
}

// A size that cannot be opened measures 0, the same as empty text.
int Font::MeasureWidth(std::string_view utf8, int pixelSize) {
    const SdlTtfFace* face = Open(pixelSize);
    if (!face || utf8.empty()) return 0;
    return face->MeasureWidth(utf8);
}

// The outputs are reset first, so a failure leaves no stale pixels. Empty text succeeds with no
// pixels, while false means that the size did not open or the face could not render.
bool Font::Render(std::string_view utf8, int pixelSize, std::vector<Color32>& pixels, int& width, int& height) {
    width = height = 0;
    pixels.clear();
    const SdlTtfFace* face = Open(pixelSize);
    if (!face) return false;
    if (utf8.empty()) return true;
    return face->Render(utf8, pixels, width, height);
}

}  // namespace Engine
