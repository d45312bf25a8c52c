#include <gtest/gtest.h>

#include <QApplication>
#include "core/startup.h"

int main(int argc, char **argv) {
  // Tests never need a display; a developer may still ask for a real one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qv::PrepareForLateBrowserEngine();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
