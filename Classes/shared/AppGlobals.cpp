#include "AppGlobals.h"

#include "engine/core/Platform.h"

int LanguageID = engine::kEnglishLanguageIndex;
int music = 1;
int effects = 1;
float BtnScaleY = 1.0f;
float ScalePixels = 100.0f;
bool isEnabledAnimationSound = true;
bool isIphone5 = false;
int I5_Width = 0;
int I5_Height = 0;
bool isMainScreen = false;
engine::Dictionary* towerPositions = nullptr;
int SelectedStory = 0;
float Duration_Sound[PageCatalog::kPageCount] = {};
