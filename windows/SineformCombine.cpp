// Copies, combinations and transfers between the tables.
#include "windows/Sineform.h"

void Sineform::copyAToC() {
    showAndKeep(workbench_.copy(Side::A), [this] { recipe_.copied(Side::A); });
}
void Sineform::copyBToC() {
    showAndKeep(workbench_.copy(Side::B), [this] { recipe_.copied(Side::B); });
}
void Sineform::sumToC() {
    showAndKeep(workbench_.combine(Combination::Sum),
                [this] { recipe_.combined(Combination::Sum); });
}
void Sineform::aMinusBToC() {
    showAndKeep(workbench_.combine(Combination::AMinusB),
                [this] { recipe_.combined(Combination::AMinusB); });
}
void Sineform::bMinusAToC() {
    showAndKeep(workbench_.combine(Combination::BMinusA),
                [this] { recipe_.combined(Combination::BMinusA); });
}
void Sineform::meanToC() {
    showAndKeep(workbench_.combine(Combination::Mean),
                [this] { recipe_.combined(Combination::Mean); });
}
void Sineform::mixToC() {
    showAndKeep(workbench_.combine(Combination::Mix),
                [this] { recipe_.combined(Combination::Mix); });
}
void Sineform::transferToA() {
    showAndKeep(workbench_.transfer(Side::A), [this] { recipe_.transferred(Side::A); });
}
void Sineform::transferToB() {
    showAndKeep(workbench_.transfer(Side::B), [this] { recipe_.transferred(Side::B); });
}
