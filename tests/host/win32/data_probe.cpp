// Returns a fixed number by which a caller recognises this library.
extern "C" __declspec(dllexport) int dataProbe() {
    return 4711;
}
