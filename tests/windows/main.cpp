/*
 * Runs the window tests in one QApplication with the program's own look, offscreen unless
 * QT_QPA_PLATFORM is set.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "windows/Appearance.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    applyAppearance(application);
    return RUN_ALL_TESTS();
}
