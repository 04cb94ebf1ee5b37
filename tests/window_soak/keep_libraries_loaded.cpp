// Preloaded into the game for the soak: dlclose does nothing, so every shared
// library stays mapped until the process ends. Mesa's software driver is
// unloaded as the display closes at exit, before LeakSanitizer's check; the
// blocks its globals still pointed to then look leaked, allocated in a module
// that no longer has a name, which no suppression can match. Kept mapped, they
// are reachable, as in any run that ends without unloading the driver.
extern "C" int dlclose(void*) {
    return 0;
}
