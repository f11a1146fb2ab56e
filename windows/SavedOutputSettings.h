#pragma once

#include "windows/OutputSettings.h"

class QSettings;

// The output settings kept between runs, in the program's settings under "output/"; a value
// that is missing or not one the dialog can choose reads as the default.
OutputSettings loadOutputSettings(const QSettings& store);
void saveOutputSettings(const OutputSettings& settings, QSettings& store);
