/*
 * Gathers a description of the machine from Linux system files and calls, and hands out copies of
 * it. Current reads the system on its first use without an override, caches the result, and lays
 * the graphics fields over a copy. The text parsers share ForEachField, which walks key and value
 * lines until its callback has what it needs. The cache, graphics values and override share one
 * mutex.
 */
#include "Engine/Platform/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {

std::string ReadFile(const char* path) {
    std::ifstream in(path);
    // A file that is absent or unreadable counts as empty, which the callers turn into their
    // fallbacks.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Calls f(key, value) for every "key<sep>value" line.
template <class F>
void ForEachField(std::string_view text, char separator, F&& f) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still handled; the text then becomes empty and ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Only the first separator splits, so a value may contain further ones.
        std::size_t at = line.find(separator);
        if (at == std::string_view::npos) continue;
        // A true answer from the callback ends the walk early.
        if (f(Trim(line.substr(0, at)), Trim(line.substr(at + 1)))) return;
    }
}

DeviceInfo ReadSystem() {
    DeviceInfo info;
    // Trim returns a view into the temporary text, so it is copied into a string before that text
    // is gone.
    std::string product(Trim(ReadFile("/sys/devices/virtual/dmi/id/product_name")));
    std::string vendor(Trim(ReadFile("/sys/devices/virtual/dmi/id/sys_vendor")));
    info.DeviceModel = product.empty() ? "PC" : vendor.empty() ? product : product + " (" + vendor + ")";

    char host[HOST_NAME_MAX + 1] = {};
    // One byte is held back from gethostname, so the zeroed buffer stays terminated even if a long
    // name is cut.
    if (gethostname(host, sizeof host - 1) == 0) info.DeviceName = host;

    utsname names{};
    std::string kernel = "Linux";
    if (uname(&names) == 0) kernel = std::string(names.sysname) + " " + names.release;
    std::string distribution = DeviceInfo::ParseOsPrettyName(ReadFile("/etc/os-release"));
    // The width is that of this process's pointers: 8 bytes times 8 bits gives "64bit".
    info.OperatingSystem = kernel + (distribution.empty() ? "" : " " + distribution) + " " +
                           std::to_string(sizeof(void*) * CHAR_BIT) + "bit";

    info.ProcessorType = DeviceInfo::ParseCpuModel(ReadFile("/proc/cpuinfo"));
    // The zeroed struct makes this an empty text if uname failed.
    if (info.ProcessorType.empty()) info.ProcessorType = names.machine;
    // The library may answer 0 when the count cannot be determined.
    info.ProcessorCount = static_cast<int>(std::thread::hardware_concurrency());
    info.SystemMemorySize = DeviceInfo::ParseMemTotalMegabytes(ReadFile("/proc/meminfo"));
    return info;
}

struct State {
    std::mutex lock;
    std::optional<DeviceInfo> system;
    std::optional<DeviceInfo::Graphics> graphics;
    std::optional<DeviceInfo> override;
};

State& GetState() {
    static State state;
    return state;
}
// The system's answer is read once and kept: it does not change.
const StateReset c_Reset{ResetStage::Modules, [] {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    // The cached system answer is left alone, so the files are not read again after a reset.
    s.override.reset();
    s.graphics.reset();
}};

}  // namespace

DeviceInfo DeviceInfo::Current() {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    if (s.override) return *s.override;
    // Read under the lock, so threads asking at the same time wait for one read instead of
    // repeating it.
    if (!s.system) s.system = ReadSystem();
    // The graphics fields go onto a copy; the cached answer keeps its defaults and shows them
    // again once graphics is reset.
    DeviceInfo info = *s.system;
    if (s.graphics) {
        info.GraphicsShaderLevel = s.graphics->ShaderLevel;
        info.GraphicsDeviceName = s.graphics->DeviceName;
        info.GraphicsDeviceVersion = s.graphics->DeviceVersion;
        info.GraphicsMemorySize = s.graphics->MemorySize;
        info.MaxTextureSize = s.graphics->MaxTextureSize;
    }
    return info;
}

void DeviceInfo::SetGraphics(Graphics graphics) {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    s.graphics = std::move(graphics);
}

void DeviceInfo::SetOverride(std::optional<DeviceInfo> info) {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    s.override = std::move(info);
}

int DeviceInfo::ParseMemTotalMegabytes(std::string_view meminfo) {
    long long kilobytes = 0;
    ForEachField(meminfo, ':', [&](std::string_view key, std::string_view value) {
        if (key != "MemTotal") return false;
        // Parsing stops at the first non-digit, so "16384256 kB" gives 16384256, which is 16000
        // megabytes after the division. Text without a leading number leaves the 0 in place.
        std::from_chars(value.data(), value.data() + value.size(), kilobytes);
        return true;
    });
    if (kilobytes <= 0) return 0;
    long long megabytes = kilobytes / 1024;
    return megabytes > INT_MAX ? INT_MAX : static_cast<int>(megabytes);
}

std::string DeviceInfo::ParseCpuModel(std::string_view cpuinfo) {
    std::string model;
    // x86 names it "model name"; some ARM kernels give only "Hardware" or "Processor".
    ForEachField(cpuinfo, ':', [&](std::string_view key, std::string_view value) {
        // "model name" wins and ends the search. The other keys only fill an empty result and let
        // the search go on, in case "model name" follows. Keys are case-sensitive, so the numbered
        // "processor" lines do not match.
        if (key == "model name" || ((key == "Hardware" || key == "Processor") && model.empty())) {
            model = value;
            return key == "model name";
        }
        return false;
    });
    return model;
}

std::string DeviceInfo::ParseOsPrettyName(std::string_view osRelease) {
    std::string name;
    ForEachField(osRelease, '=', [&](std::string_view key, std::string_view value) {
        if (key != "PRETTY_NAME") return false;
        // Quotes are removed only as a matching pair; the length test keeps a lone quote from
        // being taken as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        name = value;
        return true;
    });
    return name;
}

}  // namespace Engine
