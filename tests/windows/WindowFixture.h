#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/ScriptedRandomSource.h"
#include "fakes/ScriptedServices.h"
#include "windows/PictureBox.h"
#include "windows/QtServices.h"
#include "windows/Sineform.h"
#include "windows/errorform.h"
#include "windows/logoform.h"

// The Qt services with the modal parts played from a script, and every change of the mouse
// pointer recorded. Clipboard, files, pointer and the error window are the real ones.
class ScriptedServices : public Scripted<QtServices> {
public:
    std::vector<bool> pointerChanges;
    // Answers "Save As..." from the filters it lists.
    std::function<std::optional<SaveAsChoice>(const std::vector<std::string>& filters)> saveAs;

    std::optional<SaveAsChoice> saveAsDialog(const std::vector<std::string>& filters,
                                             std::size_t) override {
        if (!saveAs) {
            unscripted.push_back("save as dialog");
            return std::nullopt;
        }
        return saveAs(filters);
    }

    void setBusyPointer(bool busy) override {
        pointerChanges.push_back(busy);
        QtServices::setBusyPointer(busy);
    }
};

// The real main window after its load, shown offscreen, driven by control names. The start-up
// about window is not run.
class WindowFixture : public ::testing::Test {
protected:
    WindowFixture() : WindowFixture(random) {}

    // A window whose random buttons draw from source instead of random.
    explicit WindowFixture(RandomSource& source) : form(services, source) {
        services.setMainWindow(&form);
        form.start();
        form.show();
    }

    ~WindowFixture() override {
        EXPECT_EQ(services.unscripted, std::vector<std::string>{});
        EXPECT_TRUE(services.answers.empty()) << "answers the script did not use";
        delete loadedLogoform();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The control of that name, of that kind; a missing one fails the test.
    template <class T>
    T& control(const std::string& name) {
        T* found = form.findChild<T*>(QString::fromStdString(name));
        if (found == nullptr) {
            ADD_FAILURE() << "no control " << name;
            throw std::runtime_error("no control " + name);
        }
        return *found;
    }

    // Replaces the whole text of a field as the user would; a disabled field fails the test.
    void type(const std::string& name, const std::string& text) {
        QLineEdit& field = control<QLineEdit>(name);
        EXPECT_TRUE(field.isEnabled()) << name << " is disabled";
        field.selectAll();
        field.insert(QString::fromStdString(text));
    }

    // Clicks a button or an option; a disabled one fails the test.
    void click(const std::string& name) {
        QAbstractButton& button = control<QAbstractButton>(name);
        EXPECT_TRUE(button.isEnabled()) << name << " is disabled";
        button.click();
    }

    // The text of a field, or the caption of a label or button.
    std::string text(const std::string& name) {
        QWidget& widget = control<QWidget>(name);
        if (auto* field = qobject_cast<QLineEdit*>(&widget))
            return field->text().toStdString();
        if (auto* label = qobject_cast<QLabel*>(&widget))
            return label->text().toStdString();
        return control<QAbstractButton>(name).text().toStdString();
    }

    // A right-click on the box; the menu that popped up, or null.
    QMenu* rightClick(const std::string& box) {
        PictureBox& picture = control<PictureBox>(box);
        const QPoint at(20, 20);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, picture.mapToGlobal(at));
        QCoreApplication::sendEvent(&picture, &event);
        for (QMenu* menu : form.findChildren<QMenu*>()) {
            if (menu->isVisible())
                return menu;
        }
        return nullptr;
    }

    // The texts of a menu's entries, in order.
    static std::vector<std::string> entryTexts(const QMenu& menu) {
        std::vector<std::string> texts;
        for (const QAction* action : menu.actions())
            texts.push_back(action->text().toStdString());
        return texts;
    }

    // Right-clicks the box and chooses the entry at the end of the path, through its submenus.
    void choose(const std::string& box, const std::vector<std::string>& path) {
        QMenu* menu = rightClick(box);
        for (const std::string& entry : path) {
            ASSERT_NE(menu, nullptr) << "no menu on " << box << " for " << entry;
            QAction* found = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->text().toStdString() == entry)
                    found = action;
            }
            ASSERT_NE(found, nullptr) << "no entry " << entry << " on " << box;
            if (found->menu() != nullptr) {
                menu = found->menu();
                continue;
            }
            EXPECT_TRUE(found->isEnabled()) << entry << " is disabled";
            for (QMenu* open : form.findChildren<QMenu*>())
                open->hide();
            found->trigger();
            return;
        }
        ADD_FAILURE() << "the path on " << box << " ends in a submenu";
    }

    bool selected(const std::string& name) { return control<QAbstractButton>(name).isChecked(); }

    bool enabled(const std::string& name) { return control<QWidget>(name).isEnabled(); }

    // The drawing area of a preview box, 173 x 117 pixels.
    QImage previewImage(const std::string& name) { return control<PictureBox>(name).image(); }

    // The error window's message while it is loaded and shown, else nothing.
    std::optional<std::string> shownError() {
        const errorform* window = services.errorWindow();
        if (window == nullptr || !window->isVisible())
            return std::nullopt;
        return window->message().toStdString();
    }

    ScriptedServices services;
    SeededRandomSource random{1997};
    Sineform form;
};
