#pragma once
// The platform as the book sees it: the director, the window, files, the application, host calls,
// languages and the message box. A screen's source includes this one header instead of the
// folder's single headers.
#include "engine/core/Application.h"
#include "engine/core/BannerRoom.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/core/HostCalls.h"
#include "engine/core/HostClassPaths.h"
#include "engine/core/LanguageCodes.h"
#include "engine/core/MessageBox.h"
