// As in assetgen's main: fontconfig's caches, which Pango fills, live to the end on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
