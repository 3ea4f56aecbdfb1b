#include <QApplication>
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
    testenv::IsolateUserFolders();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // As in the program, the main frame answers the documents' questions.
    GetMainFrame();
    int rc = RUN_ALL_TESTS();
    testenv::RemoveUserFolders();
    return rc;
}
