// Copies, combinations and transfers between the tables.
#include "windows/Sineform.h"

// As in the handlers below, the workbench does the work and its Outcome goes straight to
// showOutcome, which also reports failures, so no handler tests it.
void Sineform::Command5_Click() {
    showOutcome(workbench_.copy(Side::A));
}
void Sineform::Command6_Click() {
    showOutcome(workbench_.copy(Side::B));
}
void Sineform::Command1_Click() {
    showOutcome(workbench_.combine(Combination::Sum));
}
void Sineform::Command2_Click() {
    showOutcome(workbench_.combine(Combination::AMinusB));
}
void Sineform::Command3_Click() {
    showOutcome(workbench_.combine(Combination::BMinusA));
}
// The caption reads A+B/2, but the value passed is Mean, not a sum with half of B.
void Sineform::Command15_Click() {
    showOutcome(workbench_.combine(Combination::Mean));
}
void Sineform::Command4_Click() {
    showOutcome(workbench_.combine(Combination::Mix));
}
void Sineform::Command9_Click() {
    showOutcome(workbench_.transfer(Side::A));
}
void Sineform::Command10_Click() {
    showOutcome(workbench_.transfer(Side::B));
}
