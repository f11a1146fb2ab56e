// Copies, combinations and transfers between the tables.
#include "windows/Sineform.h"

void Sineform::copyAToC() {
    showOutcome(workbench_.copy(Side::A));
}
void Sineform::copyBToC() {
    showOutcome(workbench_.copy(Side::B));
}
void Sineform::sumToC() {
    showOutcome(workbench_.combine(Combination::Sum));
}
void Sineform::aMinusBToC() {
    showOutcome(workbench_.combine(Combination::AMinusB));
}
void Sineform::bMinusAToC() {
    showOutcome(workbench_.combine(Combination::BMinusA));
}
void Sineform::meanToC() {
    showOutcome(workbench_.combine(Combination::Mean));
}
void Sineform::mixToC() {
    showOutcome(workbench_.combine(Combination::Mix));
}
void Sineform::transferToA() {
    showOutcome(workbench_.transfer(Side::A));
}
void Sineform::transferToB() {
    showOutcome(workbench_.transfer(Side::B));
}
