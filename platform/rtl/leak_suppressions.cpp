// The sanitizer build's leak checker reads its default suppressions from this
// one function (a second definition would not link), so every library-owned
// cache that lives for the whole process is listed here:
// - fontconfig keeps its configuration and font caches until FcFini, which
//   pango never calls, so every program that draws text would fail at exit;
// - glibc's newlocale keeps a few bytes of a locale read through LOCPATH.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:__argz_add_sep\n";
}
