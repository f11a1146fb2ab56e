#pragma once

#include <QFont>

class QApplication;

// The program's look: a compact style and the fonts of its controls, each with its stand-ins.
void applyAppearance(QApplication& application);

QFont defaultFont();
QFont boldButtonFont();
QFont letterFont();
QFont messageFont();
