#pragma once
#include <memory>
#include <string>

namespace engine {

// An OpenGL ES 2 context with no display and no surface: EGL on Mesa's
// surfaceless platform. Drawing goes into framebuffer objects. Current on the
// creating thread from the start. EGL stays behind the class: its users never
// include it.
class GlesHeadlessContext {
public:
    // Null, with the reason in `error`, when no such context can be made.
    static std::unique_ptr<GlesHeadlessContext> create(std::string& error);
    ~GlesHeadlessContext();
    GlesHeadlessContext(const GlesHeadlessContext&) = delete;
    GlesHeadlessContext& operator=(const GlesHeadlessContext&) = delete;

    bool makeCurrent();
    // Throws the context away and makes a fresh one current, as a device does when
    // its surface is recreated: every GL object of the old one is gone.
    bool renew(std::string& error);

private:
    struct Egl;
    explicit GlesHeadlessContext(std::unique_ptr<Egl> egl);
    bool makeContext(std::string& error);

    std::unique_ptr<Egl> egl_;
};

}  // namespace engine
