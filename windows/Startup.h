#pragma once

class Sineform;

// The run's start: the about window, modal, then the main window's load, then the main window.
void startUp(Sineform& form);
