/*
 * Holds at most one screenshot request and carries it out once. Parse reads it from text, Request
 * stores it, and OnFrameDrawn, called by RenderPipeline between drawing and presenting, writes it
 * when the frame number matches. Finish takes a request still waiting at the end by drawing the
 * scene again.
 */
#include "Engine/Render/Screenshot.h"

#include <charconv>

#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Render/RenderBackend.h"
#include "Engine/Render/RenderPipeline.h"

namespace Engine {

namespace {

struct State {
    std::optional<ScreenshotRequest> pending;
    bool written = false;
    bool failed = false;  // the last request was taken and not written
};

State& S() {
    static State state;
    return state;
}
const StateReset c_Reset{ResetStage::Modules, [] { S() = State(); }};

}  // namespace

std::optional<ScreenshotRequest> Screenshot::Parse(std::string_view argument) {
    ScreenshotRequest request;
    // The last '@' splits name from frame, so "shot.png@30" means frame 30. In "a@b/shot.png" the
    // tail is no number but has a dot and a slash, so the whole text stays the file name.
    const auto at = argument.rfind('@');
    if (at != std::string_view::npos) {
        const std::string_view name = argument.substr(0, at);
        const std::string_view number = argument.substr(at + 1);
        int frame = 0;
        const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), frame);
        if (ec == std::errc() && ptr == number.data() + number.size() && !number.empty()) {
            if (frame < 1) return std::nullopt;
            request.frame = frame;
            argument = name;
        } else if (name.ends_with(".png") || number.find_first_of("./") == std::string_view::npos) {
            // "shot.png@abc" or "shot@x": a frame was meant, not a file named so.
            return std::nullopt;
        }
    }
    // Catches "@5" too, where cutting off the frame leaves no name.
    if (argument.empty()) return std::nullopt;
    request.file = std::string(argument);
    return request;
}

void Screenshot::Request(ScreenshotRequest request) {
    S().pending = std::move(request);
    S().written = false;
    S().failed = false;
}

bool Screenshot::IsPending() { return S().pending.has_value(); }
bool Screenshot::WasWritten() { return S().written; }

bool Screenshot::Capture(RenderBackend& backend, const std::string& file) {
    const auto image = backend.ReadPixels();
    return image && image->SavePng(file);
}

void Screenshot::OnFrameDrawn(RenderBackend& backend, int frame) {
    State& s = S();
    // Only an exact match counts: a request for a frame already past waits for Finish. A failed
    // write is not retried, as the request is dropped either way.
    if (!s.pending || s.pending->frame != frame) return;
    s.written = Capture(backend, s.pending->file);
    s.failed = !s.written;
    s.pending.reset();
}

bool Screenshot::Finish() {
    State& s = S();
    // The failed flag is set only by a capture, so this returns true when nothing was ever
    // requested.
    if (!s.pending) return !s.failed;
    const ScreenshotRequest request = *s.pending;
    s.pending.reset();
    if (request.frame > 0)
        Debug::LogWarning("screenshot: frame " + std::to_string(request.frame) +
                          " was never drawn; taking it at the end");
    RenderBackend* backend = RenderPipeline::GetBackend();
    if (!backend) {
        Debug::LogError("screenshot: nothing renders, " + request.file + " not written");
        return false;
    }
    RenderPipeline::DrawFrame();
    s.written = Capture(*backend, request.file);
    s.failed = !s.written;
    return s.written;
}

}  // namespace Engine
