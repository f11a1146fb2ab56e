#include "windows/Startup.h"

#include <csignal>

#include "windows/Sineform.h"
#include "windows/logoform.h"

void startUp(Sineform& form) {
    // A save past the file-size limit then fails as on a full disk instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    showLogoformModal();
    form.start();
    form.show();
}
