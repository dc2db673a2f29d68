/*
 * Keeps the current application object and the requested surface attributes in file-level
 * variables, and passes the frame interval on to the director.
 */
#include "engine/core/Application.h"

#include "engine/core/Director.h"

namespace engine {
namespace {
Application* currentApplication = nullptr;
GLContextAttrs contextAttrs;
}  // namespace

Application::Application() { currentApplication = this; }

Application::~Application() {
    // An older object destroyed after a newer one was constructed must not unregister the newer
    // one.
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::getInstance() { return currentApplication; }

void Application::setAnimationInterval(float interval) { Director::getInstance()->setAnimationInterval(interval); }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }
GLContextAttrs Application::getGLContextAttrs() { return contextAttrs; }

}  // namespace engine
