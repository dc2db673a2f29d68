// Every line of the manifest has its files in the generated folder, and every file the book
// names by itself (pages, home screen, popups, overlay, transition) is a line of the manifest.

#include "AssetFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Kept by hand and compared byte for byte, so case, spaces and odd spellings have to stay as they
// are. " Caterpillar_Tap.mp3" with its leading space and "Caterpillar_Tap.mp3" are two separate
// files, as are "Other button.mp3" and "otherbutton.mp3". A skeleton takes three entries, its
// .atlas, .json and .png, although the manifest gives it one line under the bare name. A name left
// out here is not looked up in the manifest by ListsEveryFileTheBookNames.
const char* const filesTheBookNames[] = {
    " Caterpillar_Tap.mp3", "Ant.atlas", "Ant.json", "Ant.png", "Ant_Tap_1.mp3", "Baby_Squirral5.atlas",
    "Baby_Squirral5.json", "Baby_Squirral5.png", "Bee.atlas", "Bee.json", "Bee.png", "brindlewick.mp3",
    "BRLNSR_0.ttf", "Caterpillar.atlas", "Caterpillar.json", "Caterpillar.png", "Caterpillar_Tap.mp3",
    "Clock Tap.mp3", "clock.atlas", "clock.json", "clock.png", "Common_Border.png", "Common_home.png",
    "Common_menu.png", "Common_next.png", "Common_Popup.png", "Common_Popup1.png", "common_rply_btn.png",
    "Common_Shadow.png", "Dove_Jump.mp3", "Dove_Random.mp3", "Drawer Close.mp3", "Dudad_music 2.plist",
    "Flower_0.png", "Flower_1.png", "Flower_2.png", "Flower_3.png", "Flower_4.png", "Flower_5.png",
    "flower_animation1.png", "flower_animation2.png", "flower_animation3.png", "flower_animation4.png",
    "Flower_Tap.mp3", "Fly ( 8 time reapeat ).mp3", "Fly.atlas", "Fly.json", "Fly.png", "fly_Flying.mp3",
    "Golden_Star.plist", "Gramophone Tap 1.mp3", "Gramophone Tap 2.mp3", "Honey bee.atlas", "Honey bee.json",
    "Honey bee.png", "img_bg_Leaves.png", "img_big_house.png", "img_bigTree.png", "img_bird_house.png",
    "img_bird_house_stand.png", "img_Cloud.png", "img_door_1.png", "img_door_2.png", "img_door_3.png",
    "img_holl.png", "img_holl_sec_part.png", "img_Honey-bee.png", "img_ladybug.png", "img_leaves_1.png",
    "img_men_1.png", "img_Stone.png", "img_wind_0.png", "img_wind_1.png", "Joker Tap.mp3", "Language_0.png",
    "Language_1.png", "Language_10.png", "Language_2.png", "Language_3.png", "Language_4.png", "Language_5.png",
    "Language_6.png", "Language_7.png", "Language_8.png", "Language_9.png", "LeafTree.plist",
    "levelscreenmusic.mp3", "Light Off.mp3", "Light On.mp3", "Mainscreen_multi.png", "Mainscreen_play.png",
    "Mainscreen_share.png", "Mainscreen_sound-off.png", "Mainscreen_sound-on.png", "mainscreen_story.png",
    "mainscreen_title_1.png", "mainscreen_title_2.png", "mainscreen_title_3.png", "mainscreen_title_4.png",
    "mainscreen_title_5.png", "mainscreen_title_6.png", "mainscreen_title_7.png", "mainscreen_title_8.png",
    "Mainscreen_title_bedtime.png", "Mainscreen_title_little.png", "mainscreen_titlle_bg.png",
    "Mainscreen_vocal-off.png", "Mainscreen_vocal-on.png", "mainscreenmusic.mp3", "Multi_Title_10.png",
    "Multi_Title_15.png", "Multi_Title_19.png", "Multi_Title_2.png", "Multi_Title_21.png", "Multi_Title_26.png",
    "Multi_Title_29.png", "Multi_Title_34.png", "Multi_Title_41.png", "Multi_Title_54.png", "MultiLanguage.plist",
    "Mushrooom.png", "Other button.mp3", "otherbutton.mp3", "P4_bg.png", "P4_cloud.png", "P4_house.png",
    "P4_leaf.png", "p4_sanke_Object1.png", "P4_tree.png", "P4_wind1.png", "P4_wind2.png", "P4_wind3.png",
    "P4_windmain.png", "P6_bg.png", "P6_Honeyhome.png", "P6_leaf.png", "p6_sanke_Object2.png", "p6_tree.png",
    "particle 2.mp3", "Peguin.atlas", "Peguin.json", "Peguin.png", "ph5_bg1.png", "ph5_chadiyo_Object-1.png",
    "ph5_chadiyo_Object-2.png", "ph5_chadiyo_Object-3.png", "ph5_chadiyo_Object-4.png", "ph5_Flower1.png",
    "ph5_Leaves1.png", "ph5_Sky.png", "ph5_snack_upper.png", "ph5_snackpole.png", "ph5_Tree.png", "ph7_bed2.png",
    "ph7_bed_pillow.png", "ph7_bedup.png", "ph7_bg.png", "ph7_Black-bg.png", "ph7_box_close.png",
    "ph7_box_front.png", "ph7_box_object.png", "ph7_box_shadow.png", "ph7_box_spring.png", "ph7_box_up.png",
    "ph7_box_upper1.png", "ph7_box_upper2.png", "ph7_Curtain.png", "ph7_flor.png", "ph7_ligh1.png",
    "ph7_ligh2.png", "Ph7_music_instru.png", "ph7_table.png", "ph7_table_shadow.png", "ph7_table_up.png",
    "ph7_transperent.png", "Phase1_bg_upper_part.png", "Phase1_bg_upper_part_one.png", "phase1_Sky.png",
    "phase1_tree_squirrel.atlas", "phase1_tree_squirrel.json", "phase1_tree_squirrel.png", "phase2_bird_2.png",
    "phase3_Baby_Squirrel.atlas", "phase3_Baby_Squirrel.json", "phase3_Baby_Squirrel.png", "phase3_Flower_0.png",
    "phase3_Flower_1.png", "phase3_Flower_2.png", "phase3_img_big_tree.png", "phase_1Squirrel 2.atlas",
    "phase_1Squirrel 2.json", "phase_1Squirrel 2.png", "PhaseCompleteParticle.plist", "pinkBlueButterfly_1.png",
    "pinkBlueButterfly_2.png", "pinkBlueButterfly_3.png", "play button.mp3", "PopUp_Bg.png", "PopUp_Box.png",
    "PopUp_Close.png", "Rabbit.atlas", "Rabbit.json", "Rabbit.png", "Reach Sparkle.mp3", "Rebbit_HI.mp3",
    "Rebbit_Tap.mp3", "scarecrow tap.mp3", "SkyParticle.plist", "snake.atlas", "snake.json", "snake.png",
    "Sneke_Tap.mp3", "Spider Tap.mp3", "Spider.atlas", "Spider.json", "Spider.png", "Splash.png",
    "Squirrel 1_ Animation.atlas", "Squirrel 1_ Animation.json", "Squirrel 1_ Animation.png", "Squirrel 2.atlas",
    "Squirrel 2.json", "Squirrel 2.png", "Squirrel 4Animation.atlas", "Squirrel 4Animation.json",
    "Squirrel 4Animation.png", "Squirrel 5.atlas", "Squirrel 5.json", "Squirrel 5.png", "Story3_1_Tap_1.mp3",
    "Story5_Lipsing.mp3", "Story5_Tap_1.mp3", "Story5_Tap_2.mp3", "Story6_Hugs_Stap_1.mp3",
    "Story6_Hugs_Stap_3.mp3", "Story7_Tap.mp3", "Sun.atlas", "Sun.json", "Sun.png", "ToolCompleteParticle.plist",
    "TransitionRoundFade_mask.png", "Turtle.atlas", "Turtle.json", "Turtle.png", "turttle_Tap.mp3",
    "Wheel Tap.mp3", "Zuriziradozuz_sound_0.mp3", "Zuriziradozuz_sound_1.mp3", "Zuriziradozuz_sound_2.mp3",
    "Zuriziradozuz_sound_3.mp3", "Zuriziradozuz_sound_4.mp3", "Zuriziradozuz_sound_5.mp3",
    "Zuriziradozuz_sound_6.mp3", "Zuriziradozuz_sound_7.mp3",
};

// Flattens the manifest into the names of the files its lines produce. entry.file alone would not
// do for a comparison with the list above: a skeleton line holds "Squirrel 2", while the list asks
// for "Squirrel 2.atlas", "Squirrel 2.json" and "Squirrel 2.png".
std::set<std::string> manifestOutputs() {
  std::set<std::string> outputs;
  // The set drops repeats silently, so a file produced by two lines looks the same here as one
  // produced once; repeated lines are left to NamesEachFileOnce.
  for (const auto& entry : AssetFolder::manifest().entries())
    for (const auto& file : entry.outputFiles()) outputs.insert(file);
  return outputs;
}

}  // namespace

TEST(AssetManifest, ReadsWithoutErrors) {
  // The parser collects broken lines in errors() and still returns the good ones as entries, so a
  // typo would otherwise show up merely as a missing entry.
  EXPECT_TRUE(AssetFolder::manifest().errors().empty());
  // A floor rather than an exact count, so lines can be added freely. It matters because the tests
  // that loop over entries() would pass without checking a thing if the manifest came back empty
  // or badly cut short.
  EXPECT_GT(AssetFolder::manifest().entries().size(), 250u);
}

// Runs in one direction: a name in the list must be an output of the manifest, but an output the
// list lacks is no failure, since the manifest may hold more than these files.
TEST(AssetManifest, ListsEveryFileTheBookNames) {
  const auto outputs = manifestOutputs();
  // EXPECT rather than ASSERT, so one run reports the full set of missing names. The quotes in the
  // message make a leading or doubled space visible.
  for (const char* file : filesTheBookNames) EXPECT_TRUE(outputs.count(file)) << "not in the manifest: \"" << file << "\"";
}

// Compares the file column as written, not the outputs made from it. A skeleton "Ant" and a
// picture "Ant.png" would therefore count as different here, although both names lead to Ant.png.
TEST(AssetManifest, NamesEachFileOnce) {
  std::set<std::string> seen;
  for (const auto& entry : AssetFolder::manifest().entries()) {
    // insert() returns false in second when the name is already in the set, so the line reported
    // is the later of the two.
    EXPECT_TRUE(seen.insert(entry.file).second) << "line " << entry.line << " repeats " << entry.file;
  }
}

TEST(GeneratedAssets, HoldEveryManifestFile) {
  for (const auto& entry : AssetFolder::manifest().entries()) {
    for (const auto& file : entry.outputFiles()) {
      std::error_code error;
      EXPECT_GT(std::filesystem::file_size(AssetFolder::path(file), error), 0u) << "line " << entry.line << ": " << file;
    }
  }
}

// The reverse of the other checks: a "novoice" line records a voice file that must not be in the
// folder, so a file that turns up under such a name is the failure.
TEST(GeneratedAssets, LeaveTheSilentVoiceLinesAbsent) {
  const auto silent = AssetFolder::manifest().ofKind("novoice");
  // With no such lines the loop below would pass without looking at the folder, so an empty result
  // stops the test.
  ASSERT_FALSE(silent.empty());
  // Looks at the file column itself, so a "novoice" line has to carry the full file name,
  // extension included.
  for (const auto& entry : silent) EXPECT_FALSE(std::filesystem::exists(AssetFolder::path(entry.file))) << entry.file;
}
