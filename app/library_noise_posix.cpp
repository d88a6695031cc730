#include "app/library_noise.h"

#include <cstdarg>
#include <dlfcn.h>

namespace {

// alsa-lib's snd_lib_error_handler_t.
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// libwayland's wl_log_func_t.
void ignoreWayland(const char*, va_list) {}

// The library SDL uses: dlopen gives the instance already loaded, or loads the
// one SDL will get; it stays loaded, so the handler set here stays set.
void* sharedLibrary(const char* name)
{
    return dlopen(name, RTLD_LAZY | RTLD_LOCAL);
}

} // namespace

void silenceSdlLibraries()
{
    if (void* alsa = sharedLibrary("libasound.so.2")) {
        using SetHandler = int (*)(decltype(&ignoreAlsa));
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(ignoreAlsa);
    }
    if (void* wayland = sharedLibrary("libwayland-client.so.0")) {
        using SetHandler = void (*)(decltype(&ignoreWayland));
        if (auto set = reinterpret_cast<SetHandler>(dlsym(wayland, "wl_log_set_handler_client")))
            set(ignoreWayland);
    }
}
