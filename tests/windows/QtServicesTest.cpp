/*
 * Checks the desktop services against the actual file system, clipboard, pointer and modal
 * dialogs. The tests call the fixture's `real` object, and the file tests give it paths inside a
 * temporary folder made anew for each test. A dialog call blocks until its dialog closes, so the
 * tests that open one queue the answer on the event loop before they make the call.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>

#include "windows/WindowFixture.h"

namespace {

// Reads in binary mode so that "\r\n" comes back as written. A file that cannot be opened gives an
// empty string, just as an empty file does.
std::string contents(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The unnamed stream is closed at the end of the statement, so the bytes are in the file before
// the caller goes on.
void putFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// One piece of text, as a write takes it.
std::array<std::string_view, 1> pieces(std::string_view text) {
    // The view refers to the caller's characters, which must outlive the call the array is passed
    // to; the string literals used here do.
    return {text};
}

class QtServicesTest : public WindowFixture {
protected:
    std::string path(const char* name) const { return folder.filePath(name).toStdString(); }

    // Removes the folder with all its contents when the fixture is destroyed.
    QTemporaryDir folder;
    QtServices real;
};

TEST_F(QtServicesTest, TellsFilesFoldersAndMissingNamesApart) {
    putFile(path("table.txt"), "x");
    QDir(folder.path()).mkdir("sub");
    EXPECT_EQ(real.fileKind(path("table.txt")), FileKind::File);
    EXPECT_EQ(real.fileKind(path("sub")), FileKind::Folder);
    EXPECT_EQ(real.fileKind(path("none.txt")), FileKind::Missing);
}

TEST_F(QtServicesTest, WritesTheWholeTextAndReplacesALongerFileEntirely) {
    // The literal is split because "b" is a hex digit: unsplit, the escape \xa4 would swallow it.
    // The two bytes are one non-ASCII letter in UTF-8, so the name tests both encoding and spaces.
    const std::string name = path(
        "t\xc3\xa4"
        "ble with spaces");
    // The mixed line ends must come back byte for byte, without newline translation.
    EXPECT_TRUE(real.writeFile(name, pieces("DC.B  0\n\r\n")));
    EXPECT_EQ(contents(name), "DC.B  0\n\r\n");

    // 1000 old bytes against 2 new ones: any tail left from the old file would show in the
    // comparison below.
    putFile(name, std::string(1000, 'x'));
    QFile::setPermissions(QString::fromStdString(name),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // \xe9 followed by a newline is not valid UTF-8, so this passes only if the bytes are written
    // without conversion.
    EXPECT_TRUE(real.writeFile(name, pieces("\xe9\n")));
    EXPECT_EQ(contents(name), "\xe9\n");
    // The group's read right has to survive the replacement. Qt also reports the rights of the
    // current user, who owns the file, hence the User flags beside the Owner flags set above.
    EXPECT_EQ(QFile::permissions(QString::fromStdString(name)),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                  QFile::ReadGroup);
}

TEST_F(QtServicesTest, AWriteThatCannotBeMadeFailsAndTouchesNothing) {
    QDir(folder.path()).mkdir("sub");
    // Two ways to fail: the parent folder does not exist and must not be created, and the target
    // name is already a folder.
    EXPECT_FALSE(real.writeFile(path("missing/table.txt"), pieces("text")));
    EXPECT_FALSE(QDir(QString::fromStdString(path("missing"))).exists());
    EXPECT_FALSE(real.writeFile(path("sub"), pieces("text")));
    EXPECT_EQ(real.fileKind(path("sub")), FileKind::Folder);
    // A partly written file left beside the target would show up here as a second entry.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"sub"});
}

TEST_F(QtServicesTest, PlacesTheTextOnTheClipboard) {
    real.setClipboardText("DC.B  1, 2\ndc.w  3");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "DC.B  1, 2\ndc.w  3");
}

TEST_F(QtServicesTest, TheBusyPointerShowsOnTheMainWindow) {
    real.setMainWindow(&form);
    real.setBusyPointer(true);
    EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);
    real.setBusyPointer(false);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

// The dialog is answered from inside its own loop.
void answerDialog(QObject& context, std::function<void(QFileDialog&)> answer) {
    // A zero timer fires as soon as an event loop runs, which here is the dialog's own. The answer
    // has to close the dialog, or the blocking call never returns. Answers may capture the test's
    // locals by reference, as these live until that call is over.
    QTimer::singleShot(0, &context, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

TEST_F(QtServicesTest, TheSaveDialogOffersTheFiltersAndReopensOnTheLastName) {
    real.setMainWindow(&form);
    // Captions and patterns alternate between the bars. The index 2 passed below counts from 1, so
    // it selects the text files, and the pattern *.* is expected to reach Qt as *.
    const std::string filter =
        "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|Batch Files (*.bat)|*.bat";
    const std::string chosen = path("out.txt");

    answerDialog(form, [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.nameFilters(),
                  (QStringList{"All Files (*)", "Text Files (*.txt)", "Batch Files (*.bat)"}));
        EXPECT_EQ(dialog.selectedNameFilter(), "Text Files (*.txt)");
        EXPECT_EQ(dialog.objectName(), "CommonDialog1");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        dialog.selectFile(QString::fromStdString(chosen));
        // accept() is protected in QFileDialog but public in QDialog; the call through the base
        // still runs the override.
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(real.saveDialog(filter, 2), chosen);

    QStringList offered;
    // The second dialog is cancelled, so the name it offers can only come from the first call,
    // while the cancelled call itself gives no name.
    answerDialog(form, [&](QFileDialog& dialog) {
        offered = dialog.selectedFiles();
        dialog.reject();
    });
    EXPECT_EQ(real.saveDialog(filter, 2), std::nullopt);
    EXPECT_EQ(offered, QStringList{QString::fromStdString(chosen)});
}

TEST_F(QtServicesTest, MessageBoxesCarryTheProgramsTitleAndTheirDefault) {
    real.setMainWindow(&form);
    QTimer::singleShot(0, &form, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Tarvenna");
        EXPECT_EQ(box->text(), "Overwrite existing file?");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        // The default is No but the click is on Yes, so the result below must follow the button
        // pressed and not the default.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(real.messageBox("Overwrite existing file?", MessageButtons::YesNo,
                              MessageIcon::Question, MessageAnswer::No),
              MessageAnswer::Yes);
}

}  // namespace
