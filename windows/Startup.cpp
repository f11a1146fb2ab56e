#include "windows/Startup.h"

#include "windows/Sineform.h"
#include "windows/logoform.h"

void startUp(Sineform& form) {
    showLogoformModal();
    form.Form_Load();
    form.show();
}
