/*
 * Provokes refused presses on the main window and checks the error window that follows: its text,
 * size, place and flags, and how it goes away. The tests fail a press through failCount or
 * failBounds, then read the result through window(), which throws when no error window is held.
 * Dismissing it only posts its deletion, so unloaded() must run before a test looks for the window
 * to be gone or for a new one.
 */
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "windows/WindowFixture.h"

namespace {

class ErrorWindowTest : public WindowFixture {
protected:
    // A refused Sine A: a count below 1.
    void failCount() {
        type("Text3", "0");
        click("Command7");
    }

    // A refused Sine A: min above max.
    void failBounds() {
        // Sets a good count again, since failCount may have left 0 in the field and the count
        // would then be refused instead of the bounds.
        type("Text3", "256");
        type("Text4", "70");
        click("Command7");
    }

    errorform& window() {
        errorform* shown = services.errorWindow();
        if (shown == nullptr)
            throw std::runtime_error("no error window");
        return *shown;
    }

    // Centred across, 150 twips below the middle.
    QPoint expectedPlace() {
        const QRect screen = window().screen()->geometry();
        const QSize outer = window().frameGeometry().size();
        // At 96 dots per inch a pixel is 15 twips, so 150 twips are the 10 pixels added here.
        return {(screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2 + 10};
    }

    // No event loop runs between the steps of a test, so the posted deletion is delivered by hand.
    void unloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(ErrorWindowTest, ShowsTheMessageBelowTheMiddleWithoutBlockingTheMainWindow) {
    failCount();

    EXPECT_EQ(shownError(), "The # of Values is lower than 1");
    errorform& shown = window();
    EXPECT_EQ(shown.windowTitle(), "ERROR!");
    EXPECT_EQ(shown.size(), QSize(446, 124));
    EXPECT_EQ(shown.minimumSize(), shown.maximumSize());
    EXPECT_EQ(shown.pos(), expectedPlace());
    EXPECT_FALSE(shown.isModal());
    EXPECT_FALSE(shown.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(shown.windowFlags() & Qt::WindowCloseButtonHint);

    auto* text = shown.findChild<QPlainTextEdit*>("Text1");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->isEnabled());
    EXPECT_EQ(text->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(text->geometry(), QRect(8, 8, 425, 73));
    auto* ok = shown.findChild<QPushButton*>("Command1");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->geometry(), QRect(184, 88, 81, 33));

    // The error window is still up here, and side B must be made all the same.
    click("Command8");
    EXPECT_EQ(form.workbench().ready(Side::B), 1);
}

TEST_F(ErrorWindowTest, OkAndTheCloseBoxBothUnloadIt) {
    struct Case {
        const char* name;
        void (*dismiss)(errorform&);
    };
    const Case cases[] = {
        {"OK", [](errorform& w) { w.findChild<QPushButton*>("Command1")->click(); }},
        {"close box", [](errorform& w) { w.close(); }},
    };
    for (const Case& c : cases) {
        failCount();
        // Turns null when the window is deleted, where a plain pointer would dangle.
        const QPointer<errorform> shown = &window();
        c.dismiss(*shown);
        unloaded();
        EXPECT_TRUE(shown.isNull()) << c.name;
        EXPECT_EQ(services.errorWindow(), nullptr) << c.name;
    }
}

TEST_F(ErrorWindowTest,
       ASecondFailureReplacesTheMessageWhereTheWindowStandsAndAfterOkItIsCentredAgain) {
    failCount();
    const QPointer<errorform> first = &window();
    // A place unlike the centred one, so that a second centring would show.
    first->move(20, 30);

    failBounds();
    EXPECT_EQ(services.errorWindow(), first.data());
    EXPECT_EQ(shownError(), "The Min Value is greater than or equal to the Max Value");
    EXPECT_EQ(first->pos(), QPoint(20, 30));

    first->findChild<QPushButton*>("Command1")->click();
    unloaded();
    failCount();
    EXPECT_EQ(shownError(), "The # of Values is lower than 1");
    EXPECT_EQ(window().pos(), expectedPlace());
}

}  // namespace
