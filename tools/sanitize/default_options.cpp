// Linked into every program of the sanitizer build only, so that the tests, the
// programs they start and the soak all run with the same options.
//
// GCC 12's runtime, intercepting __tls_get_addr, takes a dynamic thread-local block
// that happens to sit at a certain page offset for the layout of glibc before 2.25
// and reads the two words before it as that block's bounds; LeakSanitizer's tracer
// then dies at exit ("Tracer caught signal 11") after a test that passed, always in
// the same tests for a given build. Without the interception the runtime makes no
// such guess.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
