#include "host/web/PageBridge.h"

#include <emscripten.h>

#include "engine/base/JsonWriter.h"

namespace web::page {
namespace {

EM_JS(void, pb_js_set_status, (int state, const char* text), {
    Module.pbSetStatus([ "running", "pass", "fail" ][state], UTF8ToString(text));
});
EM_JS(void, pb_js_mark, (const char* name), { Module.pbMark(UTF8ToString(name)); });
EM_JS(void, pb_js_frame_done, (double milliseconds, const char* screen),
      { Module.pbFrameDone(milliseconds, UTF8ToString(screen)); });
EM_JS(void, pb_js_store_flushed, (const char* keys), { Module.pbStoreFlushed(JSON.parse(UTF8ToString(keys))); });
EM_JS(void, pb_js_lose_context, (), { Module.pbLoseContext(); });
EM_JS(void, pb_js_fetch_expected, (const char* names, const char* url, const char* folder),
      { Module.pbFetchExpected(JSON.parse(UTF8ToString(names)), UTF8ToString(url), UTF8ToString(folder)); });

std::string jsonList(const std::vector<std::string>& names) {
    engine::JsonWriter json;
    json.beginArray();
    for (const std::string& name : names) json.value(name);
    return json.endArray().text();
}

}  // namespace

void setStatus(State state, const std::string& text) { pb_js_set_status(static_cast<int>(state), text.c_str()); }
void mark(const char* name) { pb_js_mark(name); }
void frameDone(double milliseconds, const std::string& screen) { pb_js_frame_done(milliseconds, screen.c_str()); }
void storeFlushed(const std::vector<std::string>& keys) { pb_js_store_flushed(jsonList(keys).c_str()); }
void fetchExpectedShots(const std::vector<std::string>& names, const std::string& expectedUrl,
                        const std::string& expectedFolder) {
    pb_js_fetch_expected(jsonList(names).c_str(), expectedUrl.c_str(), expectedFolder.c_str());
}
void loseContext() { pb_js_lose_context(); }
double now() { return emscripten_get_now(); }

}  // namespace web::page
