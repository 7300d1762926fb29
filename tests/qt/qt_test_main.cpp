// The Qt tests' entry: one QApplication for every test, in Qt's offscreen mode unless told
// otherwise, with settings kept in the test's folder. Listing the tests needs no application.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/qt/qt_test_support.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests))
    return RUN_ALL_TESTS();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  kubrix::UseTestSettingsFolder();
  return RUN_ALL_TESTS();
}
