// Sanitizer builds only: libraries are never unloaded, so LeakSanitizer still sees what SDL's video drivers
// keep for the whole run (its tables reach their memory once the driver is unloaded at shutdown, and it
// would be reported as leaked from an unknown module).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" int dlclose(void*) {
    return 0;
}
#endif
#endif
