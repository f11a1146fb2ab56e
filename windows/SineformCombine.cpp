// Copies, combinations and transfers between the tables.
#include "windows/Sineform.h"

void Sineform::Command1_Click() {}
void Sineform::Command2_Click() {}
void Sineform::Command3_Click() {}
void Sineform::Command4_Click() {}
void Sineform::Command5_Click() {}
void Sineform::Command6_Click() {}
void Sineform::Command9_Click() {}
void Sineform::Command10_Click() {}
void Sineform::Command15_Click() {}
