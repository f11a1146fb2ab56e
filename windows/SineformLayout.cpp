/*
 * Builds the main window's controls from one constant table. Compile-time checks hold the table to
 * unique names and to frames that precede their contents. buildSineformControls walks the entries
 * in order, makes each widget under the window or an already made frame, names it, converts its
 * twips to pixels and collects those that take focus. The tab order is set from that list, and at
 * the end the widgets the handlers use are looked up by name, so the names in the table and in the
 * lookups must agree.
 */
#include "windows/SineformLayout.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>
#include <vector>

#include "preview/Colours.h"
#include "windows/Appearance.h"
#include "windows/PictureBox.h"
#include "windows/WindowPlacement.h"

namespace {

using enum ControlKind;

// Frames come before the options they hold.
constexpr std::array<ControlEntry, 61> layout{{
    {"Picture1", PictureBox, "", 120, 120, 2655, 1815},
    {"Picture2", PictureBox, "", 3240, 120, 2655, 1815},
    {"Picture3", PictureBox, "", 6360, 120, 2655, 1815},
    {"Label1", Letter, "A", 1320, 2040, 375, 375, nullptr, blue},
    {"Label3", Letter, "C", 4440, 2040, 375, 375, nullptr, yellow},
    {"Label2", Letter, "B", 7560, 2040, 255, 375, nullptr, red},
    {"Text1", TextBox, "0", 480, 2520, 855, 285},
    {"Text2", TextBox, "359", 480, 2880, 855, 285},
    {"Text3", TextBox, "256", 480, 3360, 855, 285},
    {"Text4", TextBox, "0", 480, 3840, 855, 285},
    {"Text5", TextBox, "63", 480, 4200, 855, 285},
    {"Label4", Label, "Start Angle", 1440, 2520, 855, 255},
    {"Label5", Label, "End Angle", 1440, 2880, 855, 255},
    {"Label6", Label, "# of Values", 1440, 3360, 855, 255},
    {"Label7", Label, "Min Value", 1440, 3840, 855, 255},
    {"Label8", Label, "Max Value", 1440, 4200, 855, 255},
    {"Text6", TextBox, "0", 6720, 2520, 855, 285},
    {"Text7", TextBox, "719", 6720, 2880, 855, 285},
    {"Text8", TextBox, "256", 6720, 3360, 855, 285},
    {"Text9", TextBox, "0", 6720, 3840, 855, 285},
    {"Text10", TextBox, "63", 6720, 4200, 855, 285},
    {"Label9", Label, "Start Angle", 7680, 2520, 855, 255},
    {"Label10", Label, "End Angle", 7680, 2880, 855, 255},
    {"Label11", Label, "# of Values", 7680, 3360, 855, 255},
    {"Label12", Label, "Min Value", 7680, 3840, 855, 255},
    {"Label13", Label, "Max Value", 7680, 4200, 855, 255},
    {"Command5", Button, "A", 3240, 2520, 735, 375},
    {"Command6", Button, "B", 4200, 2520, 735, 375},
    {"Command1", Button, "A+B", 5160, 2520, 735, 375},
    {"Command15", Button, "A+B/2", 3240, 3000, 735, 375},
    {"Command2", Button, "A-B", 4200, 3000, 735, 375},
    {"Command3", Button, "B-A", 5160, 3000, 735, 375},
    {"Command9", Button, "<- A", 3240, 3480, 735, 375},
    {"Command4", Button, "MIX", 4200, 3480, 735, 375},
    {"Command10", Button, "B ->", 5160, 3480, 735, 375},
    {"Label16", BorderedLabel, "NONE", 3600, 3960, 855, 255},
    {"Label14", Label, "Min Value", 4680, 3960, 855, 255},
    {"Label17", BorderedLabel, "NONE", 3600, 4200, 855, 255},
    {"Label15", Label, "Max Value", 4680, 4200, 855, 255},
    {"Command7", BoldButton, "Sine", 120, 4920, 1215, 495},
    {"Command16", Button, "RND", 1560, 4920, 615, 495},
    {"Command18", Button, "True RND", 2160, 4920, 735, 495},
    {"Command8", BoldButton, "Sine", 6360, 4920, 1215, 495},
    {"Command17", Button, "RND", 7800, 4920, 615, 495},
    {"Command19", Button, "True RND", 8400, 4920, 735, 495},
    {"Frame2", Frame, "", 3120, 4560, 2895, 615},
    {"Option1(0)", SelectedOption, "Rounded", 1440, 120, 1215, 195, "Frame2"},
    {"Option1(1)", Option, "Integer", 120, 120, 1215, 195, "Frame2"},
    {"Option1(2)", Option, "Floating P", 120, 360, 1215, 195, "Frame2"},
    {"Option1(3)", Option, "Short Float", 1440, 360, 1215, 195, "Frame2"},
    {"Frame1", Frame, "", 3120, 5160, 2895, 735},
    {"Option2(0)", SelectedOption, "DC.B", 120, 120, 1215, 195, "Frame1"},
    {"Option2(1)", Option, "DCB", 1440, 120, 1215, 195, "Frame1"},
    {"Option2(2)", Option, "Custom", 120, 360, 1215, 195, "Frame1"},
    {"Text11", DisabledTextBox, "dc.w", 1080, 360, 1695, 285, "Frame1"},
    {"Command11", BoldButton, "Save To File", 3120, 5880, 1335, 375},
    {"Command12", Button, "Save To Clipboard", 4440, 5880, 1575, 375},
    {"Command14", Button, "About", 0, 6000, 1335, 255},
    {"Command13", Button, "About", 7800, 6000, 1335, 255},
    {"Line1", Line, "", 3000, 120, 0, 6000},
    {"Line2", Line, "", 6120, 120, 0, 6000},
}};

constexpr bool sameName(const char* a, const char* b) {
    return std::string_view(a) == std::string_view(b);
}

// Every name is the layout's once, and every frame named stands before the controls it holds.
constexpr bool namesHold() {
    for (std::size_t i = 0; i < layout.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (sameName(layout[i].name, layout[j].name))
                return false;
        }
        if (layout[i].frame == nullptr)
            continue;
        // Only earlier entries count, because buildSineformControls finds the parent frame among
        // widgets already made. Text11 passes since Frame1 precedes it; moved above Frame1, it
        // would fail the static_assert.
        bool frameBefore = false;
        for (std::size_t j = 0; j < i; ++j)
            frameBefore = frameBefore ||
                          (layout[j].kind == Frame && sameName(layout[j].name, layout[i].frame));
        if (!frameBefore)
            return false;
    }
    return true;
}
static_assert(namesHold(), "a control name repeats, or a frame is misspelt or comes too late");

// twips divides by 15 and drops the remainder. The table's figures are multiples of 15, so nothing
// is lost: Picture1 becomes 8, 8, 177 by 121. A new figure of 100 would become 6.
QRect pixelRect(const ControlEntry& entry) {
    return {twips(entry.left), twips(entry.top), twips(entry.width), twips(entry.height)};
}

QWidget* makeLabel(const ControlEntry& entry, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(entry.caption), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (entry.kind == BorderedLabel) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Once a QLabel has a frame, its automatic indent grows to half the width of an x; a fixed
        // single pixel keeps the text close to the border.
        label->setIndent(1);
    }
    if (entry.kind == Letter) {
        label->setFont(letterFont());
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         QColor(entry.colour.red, entry.colour.green, entry.colour.blue));
        label->setPalette(palette);
    }
    return label;
}

// The caption is the field's starting text. Text11 starts disabled because DC.B, not Custom, is
// the option selected at first; Option2_Click enables it later.
QWidget* makeTextBox(const ControlEntry& entry, QWidget* parent) {
    auto* field = new QLineEdit(QString::fromUtf8(entry.caption), parent);
    field->setEnabled(entry.kind != DisabledTextBox);
    return field;
}

QWidget* makeButton(const ControlEntry& entry, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(entry.caption), parent);
    // With auto-default off, Enter does not press the focused button; Space still does.
    button->setAutoDefault(false);
    if (entry.kind == BoldButton)
        button->setFont(boldButtonFont());
    return button;
}

// Radio buttons under one parent exclude each other, so the two frames keep Option1 and Option2 as
// separate choices. One SelectedOption in each frame gives each group its starting choice.
QWidget* makeOption(const ControlEntry& entry, QWidget* parent) {
    auto* option = new QRadioButton(QString::fromUtf8(entry.caption), parent);
    option->setChecked(entry.kind == SelectedOption);
    return option;
}

QWidget* makeFrame(QWidget* parent, QFrame::Shape shape) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(shape);
    frame->setFrameShadow(shape == QFrame::Box ? QFrame::Sunken : QFrame::Plain);
    return frame;
}

QWidget* makeControl(const ControlEntry& entry, QWidget* parent) {
    switch (entry.kind) {
        // Here the bare name PictureBox means the enumerator brought in by using enum, so the
        // widget class needs the leading ::.
        case PictureBox:
            return new ::PictureBox(parent);
        case Letter:
        case Label:
        case BorderedLabel:
            return makeLabel(entry, parent);
        case TextBox:
        case DisabledTextBox:
            return makeTextBox(entry, parent);
        case Button:
        case BoldButton:
            return makeButton(entry, parent);
        case Option:
        case SelectedOption:
            return makeOption(entry, parent);
        case Frame:
            return makeFrame(parent, QFrame::Box);
        case Line:
            return makeFrame(parent, QFrame::VLine);
    }
    // Reached only by a kind without a case above. The caller uses the pointer unchecked, so a new
    // ControlKind needs its own case.
    return nullptr;
}

// A line's pixels run from its first point up to, not including, its second.
QRect lineRect(const ControlEntry& entry) {
    // Line1 becomes x 200, y 8, 1 wide and 400 high, covering rows 8 to 407. The width is fixed at
    // 1 because the table's 0 would leave nothing to draw.
    return {twips(entry.left), twips(entry.top), 1, twips(entry.height)};
}

// Used in constant expressions where it can, so that a misspelt name fails to compile.
constexpr const ControlEntry& entryNamed(std::string_view name) {
    // A missing name makes find return the end, which must not be dereferenced: a compile error in
    // a constant expression, undefined behaviour at run time. The run-time lookup of frames relies
    // on namesHold having checked those names.
    return *std::ranges::find(
        layout, name, [](const ControlEntry& entry) { return std::string_view(entry.name); });
}

// Which of the three columns a control stands in: the two lines divide them.
int columnOf(int windowLeft) {
    // Counts the dividers at or left of the position: 120 gives 0, 3240 passes 3000 and gives 1,
    // 6360 passes 6120 as well and gives 2.
    constexpr std::array<int, 2> dividers{entryNamed("Line1").left, entryNamed("Line2").left};
    return static_cast<int>(std::ranges::count_if(
        dividers, [windowLeft](int divider) { return windowLeft >= divider; }));
}

// The position is in twips from the window's corner, also for controls inside a frame, so that all
// can be compared. The widget is not owned.
struct Focusable {
    QWidget* widget;
    int column;
    int top;
    int left;
};

void setColumnTabOrder(std::vector<Focusable>& focusables) {
    // Column comes first, then top, then left: Command5, Command6 and Command1 share top 2520 and
    // follow by left. Controls at an equal place keep their table order.
    std::ranges::stable_sort(
        focusables, {}, [](const Focusable& f) { return std::tuple(f.column, f.top, f.left); });
    for (std::size_t i = 1; i < focusables.size(); ++i)
        QWidget::setTabOrder(focusables[i - 1].widget, focusables[i].widget);
}

}  // namespace

std::span<const ControlEntry> sineformLayout() {
    return layout;
}

namespace {

// A control the window was built with; the program cannot run without it.
template <class T>
T* built(const QWidget& window, const QString& name) {
    // The search goes below direct children because the options and Text11 are children of their
    // frames.
    T* control = window.findChild<T*>(name, Qt::FindChildrenRecursively);
    if (control == nullptr)
        qFatal("The main window has no control %s of the expected kind", qPrintable(name));
    return control;
}

SideFieldBoxes sideFields(const QWidget& window, int first) {
    const auto field = [&window, first](int offset) {
        return built<QLineEdit>(window, QStringLiteral("Text%1").arg(first + offset));
    };
    return {field(0), field(1), field(2), field(3), field(4)};
}

// Needs the whole layout made and named first. built never returns null, so no pointer here is
// left empty.
SineformControls builtControls(const QWidget& window) {
    SineformControls controls{};
    controls.fieldsA = sideFields(window, 1);
    controls.fieldsB = sideFields(window, 6);
    controls.Text11 = built<QLineEdit>(window, QStringLiteral("Text11"));
    controls.Label16 = built<QLabel>(window, QStringLiteral("Label16"));
    controls.Label17 = built<QLabel>(window, QStringLiteral("Label17"));
    controls.Picture1 = built<::PictureBox>(window, QStringLiteral("Picture1"));
    controls.Picture2 = built<::PictureBox>(window, QStringLiteral("Picture2"));
    controls.Picture3 = built<::PictureBox>(window, QStringLiteral("Picture3"));
    for (std::size_t i = 0; i < controls.Option1.size(); ++i)
        controls.Option1[i] = built<QRadioButton>(window, QStringLiteral("Option1(%1)").arg(i));
    for (std::size_t i = 0; i < controls.Option2.size(); ++i)
        controls.Option2[i] = built<QRadioButton>(window, QStringLiteral("Option2(%1)").arg(i));
    for (std::size_t i = 0; i < controls.Command.size(); ++i)
        controls.Command[i] = built<QPushButton>(window, QStringLiteral("Command%1").arg(i + 1));
    return controls;
}

}  // namespace

SineformControls buildSineformControls(QWidget& window) {
    std::vector<Focusable> focusables;
    for (const ControlEntry& entry : layout) {
        QWidget* parent = &window;
        int windowLeft = entry.left;
        int windowTop = entry.top;
        if (entry.frame != nullptr) {
            const ControlEntry& frame = entryNamed(entry.frame);
            parent = built<QFrame>(window, QString::fromLatin1(frame.name));
            // The geometry stays relative to the frame; only the sort needs window positions.
            // Option2(1) at 1440 plus Frame1's 3120 is 4560, column 1; 1440 alone would put it in
            // column 0.
            windowLeft += frame.left;
            windowTop += frame.top;
        }
        QWidget* control = makeControl(entry, parent);
        // Must be set in this pass: later entries and builtControls find the widget by this name.
        control->setObjectName(QString::fromLatin1(entry.name));
        control->setGeometry(entry.kind == Line ? lineRect(entry) : pixelRect(entry));
        // Tests the focus policy, not whether the control is enabled, so Text11 gets its place in
        // the tab order though it starts disabled.
        if (control->focusPolicy() != Qt::NoFocus)
            focusables.push_back({control, columnOf(windowLeft), windowTop, windowLeft});
    }
    setColumnTabOrder(focusables);
    return builtControls(window);
}
