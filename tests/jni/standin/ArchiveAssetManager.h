#pragma once
// A stand-in, for tests on this machine, of the NDK asset manager's functions the module uses,
// over a zip archive laid out as an app's package (its assets under "assets/"). It is built as
// a library named like the phone's, libandroid.so, so the device library links it as it
// links the phone's on a device.
#include <android/asset_manager.h>

#ifdef __cplusplus
extern "C" {
#endif

// The archive's manager (made once per path, kept for the process). An archive that cannot be
// opened gives a manager with no assets, as a package that cannot be read would.
AAssetManager* ArchiveAssetManager_open(const char* archivePath);

#ifdef __cplusplus
}
#endif
