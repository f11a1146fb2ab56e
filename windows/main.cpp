#include <QApplication>

#include "engine/MersenneRandomSource.h"
#include "windows/Appearance.h"
#include "windows/HelpAndVersion.h"
#include "windows/QtServices.h"
#include "windows/Sineform.h"
#include "windows/Startup.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = answerHelpOrVersion(argc, argv))
        return *status;
    QApplication application(argc, argv);
    // The output options are kept where a desktop keeps a Qt program's settings.
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("tarvenna"));
    // Lets a desktop match the running windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TARVENNA_DESKTOP_ID));
    applyAppearance(application);
    QtServices services;
    MersenneRandomSource random(Reseed::FromClock);
    Sineform form(services, random);
    services.setMainWindow(&form);
    startUp(form);
    return QApplication::exec();
}
