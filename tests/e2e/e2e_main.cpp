#include <gtest/gtest.h>

#include <QCoreApplication>

#include "children.h"
#include "desktop.h"

namespace {

// The desktop, started by the first journey, serves every journey this program runs. ctest
// starts the program once for each journey, so each journey gets a desktop of its own.
class DesktopEnvironment : public ::testing::Environment {
 public:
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
