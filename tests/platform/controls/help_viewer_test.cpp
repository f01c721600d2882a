/*
 * Writes a help file of numbered topics as text, reads topics from it directly, then opens one
 * through Application in a window titled with file name and topic title.
 */
#include "platform/controls/help_viewer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/controls/application.h"
#include "platform/testkit/testkit.h"
#include "platform/windows/win_api.h"

namespace {

TEST(HelpViewer, ApplicationOpensTheTopicByNumber) {
  String file = testing::TempDir() + "/SAMPLE.txt";
  std::ofstream(file) << "#topic 10 Contents\nWelcome.\n#topic 210 Adding properties\n"
                         "Pick a component.\nThen a property.\n#topic 260 Copying\nx\n";
  // Only SAMPLE.txt is written, so the .HLP name has to lead to it.
  EXPECT_EQ(ReadHelpTopic(testing::TempDir() + "/SAMPLE.HLP", 210),
            "Adding properties\nPick a component.\nThen a property.");
  EXPECT_EQ(ReadHelpTopic(file, 99), "");
  Application->SetHelpFile(testing::TempDir() + "/SAMPLE.HLP");
  ASSERT_TRUE(Application->HelpContext(260));
  HWND viewer = FindTopLevelWindow("SAMPLE.HLP - Copying");
  EXPECT_TRUE(IsWindowVisible(viewer));
  EXPECT_FALSE(Application->HelpContext(999));
  // Application outlives the test, so its help file is reset.
  Application->SetHelpFile("");
  DestroyAllWindows();
}

}  // namespace
