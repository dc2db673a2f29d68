#pragma once
// The platform as the book sees it: the director, the window, files, the application, host calls,
// languages and the message box. A screen's source includes this one header instead of the
// folder's single headers.
#include "engine/platform/Application.h"
#include "engine/platform/BannerRoom.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostCalls.h"
#include "engine/platform/HostClassPaths.h"
#include "engine/platform/LanguageCodes.h"
#include "engine/platform/MessageBox.h"
