#pragma once

#include <string>

namespace Engine {

// A library of the system opened at run time, for backends that most runs never need: their
// libraries load the first time they are used instead of at every start. Looked up by file name the
// way the dynamic linker looks up the libraries a program is linked with. Never closed: other
// threads may still be inside it at exit.
class SystemLibrary {
public:
    explicit SystemLibrary(const char* fileName);

    bool IsOpen() const { return m_Handle != nullptr; }
    // Why opening or the last Find failed.
    const std::string& GetError() const { return m_Error; }

    // The function `name` into `out`; false (and the reason in GetError) when it is missing.
    template <class F>
    bool Find(const char* name, F& out) {
        out = reinterpret_cast<F>(Symbol(name));
        return out != nullptr;
    }

private:
    void* Symbol(const char* name);

    std::string m_FileName;
    void* m_Handle = nullptr;
    std::string m_Error;
};

}  // namespace Engine
