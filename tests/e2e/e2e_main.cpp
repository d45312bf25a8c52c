#include <gtest/gtest.h>

#include <QCoreApplication>

#include "children.h"
#include "desktop.h"

namespace {

// One display and window manager serve every journey: starting them costs more than a journey.
class DesktopEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const QString error = qve2e::Desktop::instance().start();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  }
  void TearDown() override { qve2e::Desktop::instance().stop(); }
};

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  qve2e::installChildCleanup();
  qve2e::sweepScratchFolders();
  ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);
  return RUN_ALL_TESTS();
}
