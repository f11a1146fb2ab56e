#include "windows/Sineform.h"

Sineform::Sineform(Services& services, RandomSource& random, QWidget* parent)
    : QWidget(parent), services_(services), random_(random) {}

void Sineform::Form_Load() {}
void Sineform::drawC() {}
void Sineform::runGenerator(Side, Generator) {}
void Sineform::Command7_Click() {}
void Sineform::Command8_Click() {}
void Sineform::Command13_Click() {}
void Sineform::Command14_Click() {}
void Sineform::Command16_Click() {}
void Sineform::Command17_Click() {}
void Sineform::Command18_Click() {}
void Sineform::Command19_Click() {}
