#include "engine/ClockRandomSource.h"

void ClockRandomSource::reseed() {}

float ClockRandomSource::draw() { return 0.0f; }
