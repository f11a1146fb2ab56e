// The context menus of the preview boxes and the dialogs they open.
#include <QAction>
#include <QMenu>
#include <QSettings>
#include <array>

#include "engine/FormulaTable.h"
#include "windows/FormulaDialog.h"
#include "windows/OutputOptionsDialog.h"
#include "windows/PictureBox.h"
#include "windows/SavedOutputSettings.h"
#include "windows/Sineform.h"

namespace {

struct GeneratorEntry {
    const char* text;  // and the action's name, before the side's letter
    Generator generator;
};

// The generators the window has no button for, in the menu's order; "Formula..." follows.
constexpr std::array<GeneratorEntry, 5> generatorEntries{{
    {"Cosine", Generator::Cosine},
    {"Triangle", Generator::Triangle},
    {"Saw", Generator::Saw},
    {"Square", Generator::Square},
    {"Shuffle", Generator::Shuffle},
}};

QString letterOf(Side side) {
    return side == Side::A ? QStringLiteral("A") : QStringLiteral("B");
}

std::size_t indexOf(Side side) {
    return side == Side::A ? 0 : 1;
}

// A right-click on the box pops the menu up where it was made.
void openOnRightClick(PictureBox& box, QMenu& menu) {
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&box, &QWidget::customContextMenuRequested, &menu,
                     [&box, &menu](const QPoint& at) { menu.popup(box.mapToGlobal(at)); });
}

}  // namespace

void Sineform::buildMenus() {
    openOnRightClick(*controls_.Picture1, *buildGeneratorMenu(Side::A));
    openOnRightClick(*controls_.Picture3, *buildGeneratorMenu(Side::B));
    openOnRightClick(*controls_.Picture2, *buildMenuC());
    formulaDialog_ = new FormulaDialog(this);
    connect(formulaDialog_, &QDialog::accepted, this, &Sineform::formulaAccepted);
    settings_ = loadOutputSettings(QSettings());
    optionsDialog_ = new OutputOptionsDialog(formatEntries_, this);
    connect(optionsDialog_, &QDialog::accepted, this, &Sineform::outputOptionsAccepted);
    buildShortcuts();
    for (PictureBox* box : {controls_.Picture1, controls_.Picture2, controls_.Picture3})
        box->installEventFilter(this);
}

QMenu* Sineform::buildGeneratorMenu(Side side) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("Menu") + letterOf(side));
    for (const GeneratorEntry& entry : generatorEntries) {
        QAction* action = menu->addAction(QString::fromLatin1(entry.text));
        action->setObjectName(QString::fromLatin1(entry.text) + letterOf(side));
        connect(action, &QAction::triggered, this,
                [this, side, generator = entry.generator] { runGenerator(side, generator); });
    }
    QAction* formula = menu->addAction(QStringLiteral("Formula..."));
    formula->setObjectName(QStringLiteral("Formula") + letterOf(side));
    connect(formula, &QAction::triggered, this, [this, side] { askFormula(side); });
    return menu;
}

QMenu* Sineform::buildMenuC() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuC"));
    QAction* commandLine = menu->addAction(QStringLiteral("Copy Command Line"));
    commandLine->setObjectName(QStringLiteral("CopyCommandLine"));
    connect(commandLine, &QAction::triggered, this, &Sineform::copyCommandLine);
    QMenu* copyAsMenu = menu->addMenu(QStringLiteral("Copy As"));
    copyAsMenu->setObjectName(QStringLiteral("CopyAsMenu"));
    for (const FormatEntry& entry : formatEntries_) {
        if (entry.row->binary)
            continue;
        QAction* action = copyAsMenu->addAction(QString::fromStdString(entry.text));
        action->setObjectName(QStringLiteral("CopyAs.") + QString::fromStdString(entry.text));
        action->setStatusTip(QString::fromStdString(fileFilter(entry)));
        connect(action, &QAction::triggered, this, [this, &entry] { copyAs(entry); });
    }
    QAction* saveAsAction = menu->addAction(QStringLiteral("Save As..."));
    saveAsAction->setObjectName(QStringLiteral("SaveAs"));
    connect(saveAsAction, &QAction::triggered, this, &Sineform::saveAs);
    QAction* options = menu->addAction(QStringLiteral("Output Options..."));
    options->setObjectName(QStringLiteral("OutputOptions"));
    connect(options, &QAction::triggered, this, &Sineform::askOutputOptions);
    return menu;
}

void Sineform::askFormula(Side side) {
    formulaSide_ = side;
    formulaDialog_->ask(QStringLiteral("Formula of ") + letterOf(side),
                        QString::fromStdString(lastFormula_[indexOf(side)]));
}

void Sineform::formulaAccepted() {
    const std::string formula = formulaDialog_->formula().toStdString();
    lastFormula_[indexOf(formulaSide_)] = formula;
    if (const Result compiled = checkSideFormula(formula); !compiled.ok) {
        services_.showError(compiled.message);
        return;
    }
    runFormula(formulaSide_, formula);
}

void Sineform::askOutputOptions() {
    optionsDialog_->ask(settings_);
}

void Sineform::outputOptionsAccepted() {
    settings_ = optionsDialog_->settings();
    QSettings store;
    saveOutputSettings(settings_, store);
}
