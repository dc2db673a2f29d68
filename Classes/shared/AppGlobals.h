#pragma once
// The state the book's screens share: plain process-wide globals, read and written by name.
// Each screen is a scene of its own, built and destroyed one after another; what outlives
// them lives here or in the store (the keys are below). Nothing here is saved by itself.
#include "PageCatalog.h"
#include "engine/skeleton/SkeletonDataCache.h"  // mydata, the skeleton data cache's slots

namespace engine {
class Dictionary;
}

extern int LanguageID;                      // current language index, 0..54 (13, English)
extern int music;                           // background music on (1) or off (0); not stored
extern int effects;                         // sound effects on (1) or off (0); not stored
extern float BtnScaleY;                     // extra sprite scale of the pages (0.8 after launch)
extern float ScalePixels;                   // banner-room percentage the host sent (100)
extern bool isEnabledAnimationSound;        // skeletal characters may speak (true)
extern bool isIphone5;                      // tall layout (true after launch)
extern int I5_Width;                        // vertical layout offset (44 after launch)
extern int I5_Height;                       // second offset: 44 once the language popup was built
extern bool isMainScreen;                   // the language popup was opened from the home screen
extern engine::Dictionary* towerPositions;  // "MultiLanguage.plist", held for the process
extern int SelectedStory;                   // page shown: 0 Levelscreen, 1..7 Story1..Story7

extern float Duration_Sound[PageCatalog::kPageCount];  // narration seconds per page index

// The keys of the store the book uses. Each write is flushed at once.
namespace stored_key {
inline constexpr const char* IsLocalAppLanguage = "IsLocalAppLanguage";        // bool
inline constexpr const char* MyMultiLanguageID = "MyMultiLanguageID";          // int
inline constexpr const char* Scale_Ratio = "Scale_Ratio";                      // float
inline constexpr const char* Ad_Gravity_Bottom = "Ad_Gravity_Bottom";          // bool
inline constexpr const char* isAdColonyAdAvailable = "isAdColonyAdAvailable";  // bool
// The skeleton data cache's keys are the cache's own (SkeletonDataCache.h).
}  // namespace stored_key
