// The keys of the main window: Ctrl+S, Ctrl+Shift+C and Ctrl+Alt+C do what their entries do,
// and the menu key opens the menu of the preview box under the pointer.
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "windows/WindowFixture.h"

namespace {

class Shortcuts : public WindowFixture {
protected:
    Shortcuts() {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        for (const auto& [field, text] : {std::pair{"Text1", "0"},
                                          {"Text2", "360"},
                                          {"Text3", "16"},
                                          {"Text4", "0"},
                                          {"Text5", "63"}})
            type(field, text);
        click("Command7");
        click("Command5");
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(&form, key, modifiers);
    }

    static std::string clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
};

TEST_F(Shortcuts, CtrlShiftCIsSaveToClipboardAndCtrlAltCCopiesTheCommandLine) {
    click("Command12");
    const std::string saved = clipboard();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clipboard(), saved);

    press(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(clipboard(), "tarvenna-table --a sine:0,360,16,0,63 --c a");
}

TEST_F(Shortcuts, CtrlSIsSaveToFile) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tarvenna-key-" + std::to_string(::getpid()));
    services.dialogNames.push_back(file.string());
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(services.dialogs.size(), 1u);
    std::ifstream in(file, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(file);
    EXPECT_EQ(written, form.outText() + "\r\n");
}

TEST_F(Shortcuts, TheMenuKeyOpensTheMenuOfTheBoxUnderThePointer) {
    for (const auto& [box, menu] :
         {std::pair{"Picture1", "MenuA"}, {"Picture2", "MenuC"}, {"Picture3", "MenuB"}}) {
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()}, {Qt::Key_F10, Qt::ShiftModifier}}) {
            PictureBox& picture = control<PictureBox>(box);
            QCursor::setPos(picture.mapToGlobal(picture.rect().center()));
            press(key, modifiers);
            QMenu& opened = control<QMenu>(menu);
            EXPECT_TRUE(opened.isVisible()) << box;
            opened.hide();
        }
    }
}

}  // namespace
