// Hovering over a preview box shows the index under the pointer and its value, and for C the
// number as the window's text writes it.
#include <QHelpEvent>
#include <QToolTip>

#include "windows/WindowFixture.h"

namespace {

class ValueTip : public WindowFixture {
protected:
    // The tooltip shown for the pointer at column x of the box's drawing area, or "".
    std::string tipAt(const std::string& box, int x) {
        PictureBox& picture = control<PictureBox>(box);
        const QPoint at(PictureBox::border + x, 40);
        QHelpEvent event(QEvent::ToolTip, at, picture.mapToGlobal(at));
        QCoreApplication::sendEvent(&picture, &event);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    }
};

TEST_F(ValueTip, ShowsTheIndexAndTheValueUnderThePointer) {
    // Four values over 173 columns: 0 ... 43 is the first, 130 ... 172 the last.
    for (const auto& [field, text] : {std::pair{"Text1", "0"},
                                      {"Text2", "360"},
                                      {"Text3", "4"},
                                      {"Text4", "-10"},
                                      {"Text5", "10"}})
        type(field, text);
    EXPECT_EQ(tipAt("Picture1", 10), "") << "nothing before A is made";
    click("Command7");
    click("Command5");
    EXPECT_EQ(tipAt("Picture3", 50), "") << "B is not made";
    EXPECT_EQ(tipAt("Picture1", 0), "index 0: 0");
    EXPECT_EQ(tipAt("Picture1", 50), "index 1: 10");
    EXPECT_EQ(tipAt("Picture1", 172), "index 3: -10");
    EXPECT_EQ(tipAt("Picture2", 50), "index 1: 10\nwritten: DC.B  10");
    QToolTip::hideText();
}

}  // namespace
