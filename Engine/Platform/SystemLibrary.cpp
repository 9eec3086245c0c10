/*
 * Loads a shared library once and looks up its symbols, recording failures as text.
 */
#include "Engine/Platform/SystemLibrary.h"

#include <dlfcn.h>

namespace Engine {

SystemLibrary::SystemLibrary(const char* fileName) : m_FileName(fileName) {
    m_Handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!m_Handle) {
        const char* why = dlerror();
        m_Error = why ? why : "cannot load " + m_FileName;
    }
}

void* SystemLibrary::Symbol(const char* name) {
    void* symbol = m_Handle ? dlsym(m_Handle, name) : nullptr;
    // Without a handle the constructor's message stays, since the failed open is the real cause.
    if (m_Handle && !symbol) m_Error = m_FileName + " lacks " + name;
    return symbol;
}

}  // namespace Engine
