// The context menus of the preview boxes and the dialogs they open.
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QToolTip>
#include <algorithm>
#include <array>

#include "engine/FormulaTable.h"
#include "engine/NumberServices.h"
#include "output/Render.h"
#include "windows/FormulaDialog.h"
#include "windows/OutputOptionsDialog.h"
#include "windows/PictureBox.h"
#include "windows/SavedOutputSettings.h"
#include "windows/Sineform.h"

namespace {

struct GeneratorEntry {
    const char* text;
    const char* name;  // the action's object name, before the side's letter
    Generator generator;
};

// The generators the window has no button for, in the menu's order; "Formula..." follows.
constexpr std::array<GeneratorEntry, 5> generatorEntries{{
    {"Cosine", "Cosine", Generator::Cosine},
    {"Triangle", "Triangle", Generator::Triangle},
    {"Saw", "Saw", Generator::Saw},
    {"Square", "Square", Generator::Square},
    {"Shuffle", "Shuffle", Generator::Shuffle},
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

bool Sineform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    for (const TableId table : {TableId::A, TableId::B, TableId::C}) {
        PictureBox& box = boxOf(table);
        if (&box != watched)
            continue;
        const std::string tip = valueTip(table, help->pos().x() - PictureBox::border);
        if (tip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdString(tip), &box);
    }
    return true;
}

// The index is the value's share of the drawing area's width.
std::string Sineform::valueTip(TableId table, int x) {
    const bool isC = table == TableId::C;
    const Side side = table == TableId::A ? Side::A : Side::B;
    if ((isC ? workbench_.readyC() : workbench_.ready(side)) == 0)
        return {};
    const double count = isC ? workbench_.paramsC().count : workbench_.params(side).count;
    const std::size_t n = valueCount(count);
    if (n == 0)
        return {};
    const auto column = static_cast<std::size_t>(std::clamp(x, 0, PictureBox::areaWidth - 1));
    const std::size_t k = std::min(n - 1, column * n / PictureBox::areaWidth);
    const std::string index = "index " + std::to_string(k) + ": ";
    if (!isC)
        return index + plainNumberText(workbench_.table(side)[k]);
    const double value = workbench_.tableC()[k];
    std::string tip = index + plainNumberText(value);
    std::string written;
    if (renderTable(std::span(&value, 1), outputOptions(), written).ok)
        tip += "\nwritten: " + written;
    return tip;
}

void Sineform::buildShortcuts() {
    const auto bind = [this](const QKeySequence& keys, const char* name,
                             void (Sineform::*handler)()) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setObjectName(QString::fromLatin1(name));
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_S), "SaveToFileKey", &Sineform::saveToFile);
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), "SaveToClipboardKey",
         &Sineform::saveToClipboard);
    bind(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), "CopyCommandLineKey",
         &Sineform::copyCommandLine);
    bind(QKeySequence(Qt::Key_Menu), "MenuKey", &Sineform::openMenuByKey);
    bind(QKeySequence(Qt::SHIFT | Qt::Key_F10), "ShiftF10Key", &Sineform::openMenuByKey);
}

void Sineform::openMenuByKey() {
    QWidget* target = focusWidget();
    QPoint at;
    for (PictureBox* box : {controls_.Picture1, controls_.Picture2, controls_.Picture3}) {
        if (box->rect().contains(box->mapFromGlobal(QCursor::pos()))) {
            target = box;
            at = box->rect().center();
        }
    }
    if (target == nullptr)
        return;
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &event);
}

QMenu* Sineform::buildGeneratorMenu(Side side) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("Menu") + letterOf(side));
    for (const GeneratorEntry& entry : generatorEntries) {
        QAction* action = menu->addAction(QString::fromLatin1(entry.text));
        action->setObjectName(QString::fromLatin1(entry.name) + letterOf(side));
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
