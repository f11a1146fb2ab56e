/*
 * Drives the about window through start-up, a mouse click, its timer tick and repeated opening
 * from the main window. Showing it modally blocks the caller, so each test first queues its check
 * with whileModal() and then makes the blocking call; the check has to hide or unload the window
 * before that call can return. Timer1_Timer() is called directly instead of waiting five seconds.
 * loadedLogoform() tells which instance is loaded, and flushDeletes() completes deletions that
 * were put off.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "windows/Artwork.h"
#include "windows/Startup.h"
#include "windows/WindowFixture.h"

namespace {

// Deferred deletes wait for an event loop, and none runs between the steps of a test. Without this
// call a QPointer could still see a window that has already been unloaded.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void pressMouse(QWidget& window) {
    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, window.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

// Uses the frame's size, title bar included, and whole-number halves, because pos() is the frame's
// corner as well.
QPoint centredOnScreen(const QWidget& window) {
    const QRect screen = window.screen()->geometry();
    return {(screen.width() - window.frameGeometry().width()) / 2,
            (screen.height() - window.frameGeometry().height()) / 2};
}

// While a modal window runs its own loop, the check runs inside it and must end it.
void whileModal(QObject& context, std::function<void()> check) {
    // A zero timer fires only once an event loop runs, so queue it before the blocking call. If
    // the context dies first, the check is dropped.
    QTimer::singleShot(0, &context, std::move(check));
}

// A main window that is made but not yet loaded, as start-up finds it.
class StartUpTest : public ::testing::Test {
protected:
    ~StartUpTest() override {
        // Runs before the members are destroyed, so a window left over from a failed test goes
        // while the form still exists. Deleting null does nothing.
        delete loadedLogoform();
        flushDeletes();
    }

    ScriptedServices services;
    // The form is built from references to both members above it. They must stay declared first,
    // to be made before it and destroyed after it.
    SeededRandomSource random{1997};
    Sineform form{services, random};
};

TEST_F(StartUpTest, ShowsTheAboutWindowModallyBeforeTheMainWindow) {
    services.setMainWindow(&form);
    bool checkedWhileModal = false;
    whileModal(form, [&] {
        logoform* about = loadedLogoform();
        ASSERT_NE(about, nullptr);
        EXPECT_TRUE(about->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), about);
        EXPECT_EQ(about->pos(), centredOnScreen(*about));
        EXPECT_FALSE(form.isVisible());
        // Still 0 here: the main window's load step, which sets the factor to pi / 180, must wait
        // until the about window has gone.
        EXPECT_EQ(form.workbench().degToRad(), 0.0f);
        checkedWhileModal = true;
        about->Timer1_Timer();
    });

    startUp(form);

    EXPECT_TRUE(checkedWhileModal);
    EXPECT_EQ(loadedLogoform(), nullptr);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.workbench().degToRad(), 0.017453292f);
    EXPECT_EQ(form.workbench().ready(Side::A), 0);
    EXPECT_EQ(form.workbench().ready(Side::B), 0);
    EXPECT_EQ(form.workbench().readyC(), 0);
    EXPECT_EQ(form.pos(), centredOnScreen(form));
}

using AboutWindowTest = WindowFixture;

TEST_F(AboutWindowTest, IsAPictureWithItsCaptionAndAFiveSecondTimer) {
    logoform about;
    EXPECT_EQ(about.windowTitle(), "Version 1.1  January 1997");
    EXPECT_EQ(about.size(), QSize(446, 247));
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_FALSE(about.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(about.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(about.timer().isActive());
    EXPECT_EQ(about.timer().interval(), 5000);

    // The picture is one column wider and three rows taller than the window, so only its top left
    // 446 x 247 part can show. Both sides are converted to RGB32 because images of different
    // formats do not compare equal.
    const QImage picture = aboutPicture();
    EXPECT_EQ(picture.size(), QSize(447, 250));
    EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
    EXPECT_LE(picture.colorCount(), 256);
    const QImage shown = about.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, picture.copy(0, 0, 446, 247).convertToFormat(QImage::Format_RGB32));
}

TEST_F(AboutWindowTest, AClickHidesItAndTheTickUnloadsIt) {
    whileModal(form, [] { pressMouse(*loadedLogoform()); });
    click("Command14");

    // A click only hides the window, which is enough to end the modal loop. The instance stays
    // loaded with its timer running, and the tick then unloads it.
    const QPointer<logoform> hidden = loadedLogoform();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(hidden->timer().isActive());

    hidden->Timer1_Timer();
    EXPECT_EQ(loadedLogoform(), nullptr);
    flushDeletes();
    EXPECT_TRUE(hidden.isNull());
}

TEST_F(AboutWindowTest, AboutWhileHiddenShowsTheSameWindowAndAfterUnloadANewOne) {
    whileModal(form, [] { pressMouse(*loadedLogoform()); });
    click("Command13");
    const QPointer<logoform> first = loadedLogoform();
    ASSERT_NE(first, nullptr);

    bool shownAgain = false;
    whileModal(form, [&] {
        shownAgain = loadedLogoform() == first && first->isVisible() &&
                     QApplication::activeModalWidget() == first;
        first->Timer1_Timer();
    });
    click("Command13");
    EXPECT_TRUE(shownAgain);
    flushDeletes();
    EXPECT_TRUE(first.isNull());

    // The captured locals outlive the check, since click() returns only after the modal loop has
    // ended.
    bool newOneShown = false;
    whileModal(form, [&] {
        logoform* second = loadedLogoform();
        newOneShown = second != nullptr && second->isVisible() && second->timer().isActive();
        second->Timer1_Timer();
    });
    click("Command14");
    EXPECT_TRUE(newOneShown);
}

}  // namespace
