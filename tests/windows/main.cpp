#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "windows/Appearance.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows keep their settings in a folder of this run's own, never the user's.
    const QTemporaryDir settings;
    if (!settings.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("tarvenna-tests"));
    applyAppearance(application);
    return RUN_ALL_TESTS();
}
