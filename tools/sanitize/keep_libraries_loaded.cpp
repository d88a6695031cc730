// Linked into every program of the sanitizer build only. Libraries stay loaded
// until the process ends: Mesa's driver, unloaded by eglTerminate, leaves
// blocks that its static data held, and once its code is gone LeakSanitizer
// can neither follow them nor name the library that made them.
extern "C" int dlclose(void*)
{
    return 0;
}
