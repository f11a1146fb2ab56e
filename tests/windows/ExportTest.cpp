#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <vector>

#include "fakes/KernelSetting.h"
#include "fakes/ServiceCalls.h"
#include "fakes/TableText.h"
#include "output/assembler/AssemblerText.h"
#include "windows/WindowFixture.h"

namespace {

constexpr const char* closeFailure = "Error occurred while trying to close file, please retry.";

std::string clipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

class ExportTest : public WindowFixture {
protected:
    // The clipboard outlives a single test, so a known text goes in first; finding it again later
    // shows that nothing was copied.
    ExportTest() { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }

    // Table C from side A's default sine wave, as the user makes it.
    void makeC() {
        click("Command7");
        click("Command5");
        // A failed assertion leaves this helper but not the calling test, which goes on without a
        // ready C.
        ASSERT_EQ(form.workbench().readyC(), 1);
        // Drops the pointer changes made while building C, so that expectPointerRestored sees
        // those of the export alone.
        services.pointerChanges.clear();
    }

    std::string path(const std::string& name) {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }

    // Gives a marker instead of an empty string when the file can't be opened, so a missing file
    // isn't taken for an empty one.
    static std::string contents(const std::string& name) {
        QFile file(QString::fromStdString(name));
        if (!file.open(QIODevice::ReadOnly))
            return "<unreadable>";
        return file.readAll().toStdString();
    }

    void save(const std::string& name) {
        // Queued before the press, because the dialog asks for its name while the click is being
        // handled.
        services.dialogNames.push_back(name);
        click("Command11");
    }

    void expectCloseFailureBox() {
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].text, closeFailure);
        EXPECT_EQ(services.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(services.messages[0].icon, MessageIcon::Exclamation);
    }

    void expectPointerRestored() {
        // Exactly one change to the wait pointer and one back; a second pair or a missing end
        // fails.
        EXPECT_EQ(services.pointerChanges, (std::vector<bool>{true, false}));
        EXPECT_NE(form.cursor().shape(), Qt::WaitCursor);
    }

    QTemporaryDir dir;
};

TEST_F(ExportTest, DefaultSineGoesToTheClipboardAsThirtyTwoLinesOfRounded) {
    makeC();
    click("Command12");

    const std::string copied = clipboardText();
    EXPECT_EQ(copied, form.outText());
    ASSERT_EQ(copied.back(), '\n');
    const std::vector<std::string> lines = linesOf(copied);
    // 256 values at eight to a line make 32 lines.
    ASSERT_EQ(lines.size(), 32u);
    // The sine starts at the middle of 0 to 63, which is 31.5, and the Rounded form shows it as
    // 32.
    EXPECT_EQ(lines[0], "DC.B  32,  32,  33,  34,  35,  35,  36,  37");
    EXPECT_EQ(lines[1], "DC.B  38,  38,  39,  40,  41,  41,  42,  43");
    expectPointerRestored();
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ExportTest, NewFileHoldsTheTextAndCarriageReturnLineFeed) {
    ASSERT_TRUE(dir.isValid());
    makeC();
    const std::string name = path("sine table ä");
    save(name);

    ASSERT_EQ(services.dialogs.size(), 1u);
    EXPECT_EQ(services.dialogs[0].filter,
              "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|Batch Files (*.bat)|*.bat");
    EXPECT_EQ(services.dialogs[0].filterIndex, 2);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(form.saveName(), name);
    const std::string bytes = contents(name);
    // The text already ends in a line feed and the file gets a carriage return and line feed after
    // it, so its last three bytes are "\n\r\n".
    EXPECT_EQ(bytes, form.outText() + "\r\n");
    // The first line is 43 characters, and its line feed makes 44.
    EXPECT_EQ(bytes.substr(0, 44), "DC.B  32,  32,  33,  34,  35,  35,  36,  37\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "\n\r\n");
    EXPECT_EQ(clipboardText(), "before");
    expectPointerRestored();
}

TEST_F(ExportTest, OverwriteNoKeepsTheFileAndYesReplacesItWhole) {
    ASSERT_TRUE(dir.isValid());
    makeC();
    const std::string name = path("out.txt");
    // Far longer than the new text, which is at most 32 lines of 44 bytes, or 1408. A save that
    // wrote over the start without cutting the rest would leave x's behind.
    const std::string old(20000, 'x');
    {
        QFile file(QString::fromStdString(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old.data(), static_cast<qint64>(old.size()));
    }

    services.answers = {MessageAnswer::No};
    save(name);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Overwrite existing file?");
    EXPECT_EQ(services.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(services.messages[0].defaultButton, MessageAnswer::No);
    EXPECT_EQ(contents(name), old);

    services.answers = {MessageAnswer::Yes};
    save(name);
    EXPECT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(contents(name), form.outText() + "\r\n");
}

// Both fail for root too, so they hold wherever the tests run.
TEST_F(ExportTest, MissingFolderAndFolderInPlaceOfTheFileShowTheCloseFailureBox) {
    ASSERT_TRUE(dir.isValid());
    makeC();
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {{"missing folder", "missing/out.txt"}, {"folder as the file", "folder"}};
    // Gives the second case a folder where the file should go, so that opening it for writing
    // fails.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.clear();
        save(path(c.file));
        // Expects a single box, so a folder of that name must not bring up the overwrite question
        // first.
        expectCloseFailureBox();
    }
    // A refused save must neither create the folder that was missing nor leave anything in the one
    // that exists.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("missing"))).exists());
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

// Lowers the file-size limit for its lifetime, with SIGXFSZ ignored so that a write past it fails
// as on a full disk instead of ending the program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit drops, so that no write can meet the lowered limit while the
        // signal still ends the program.
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        // Lowers the soft limit and keeps the hard one, which lets an ordinary user raise the soft
        // limit again in the destructor.
        const rlimit lowered{bytes, saved_.rlim_max};
        set_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Undoes the steps in reverse: the limit goes back up first, and the signal gets its old
    // handling after that.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }
    // A copy would restore the limit and the signal a second time, perhaps while the other object
    // still needs them.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Lets the test stop when the limit could not be lowered, as the saves would then succeed and
    // prove nothing.
    bool set() const { return set_; }

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = SIG_DFL;
    bool set_ = false;
};

TEST_F(ExportTest, AWriteThatFailsPartWayShowsTheCloseFailureBoxAndKeepsTheOldFile) {
    ASSERT_TRUE(dir.isValid());
    makeC();
    const std::string old = "DC.B  9,  9,  9,  9,  9,  9\n";
    {
        QFile file(QString::fromStdString(path("old.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old.data(), static_cast<qint64>(old.size()));
    }

    // Set after old.txt is written and kept to the end of the test, so both saves below run into
    // it.
    const FileSizeLimit limit(1024);
    ASSERT_TRUE(limit.set());
    save(path("new.txt"));
    // Makes sure the text really is longer than the limit, since a shorter one would be written
    // whole. It stands after the save because the save fills outText.
    ASSERT_GT(form.outText().size(), 1024u);
    expectCloseFailureBox();

    services.messages.clear();
    services.answers = {MessageAnswer::Yes};
    save(path("old.txt"));
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0].text, "Overwrite existing file?");
    EXPECT_EQ(services.messages[1].text, closeFailure);
    EXPECT_EQ(services.messages[1].icon, MessageIcon::Exclamation);

    EXPECT_EQ(contents(path("old.txt")), old);
    // Hidden entries are listed too, so a half-written new.txt or a leftover temporary file would
    // show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"old.txt"});
}

// For its lifetime this thread reaches files as the user nobody, with none of root's rights over
// them; a test run by another user already has none.
class FilesAsNobody {
public:
    // Changes the ids used for file access and leaves the effective user as root, which is what
    // allows the destructor to change back. Without root, or without a user called nobody, it does
    // nothing.
    FilesAsNobody() {
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() != 0 || nobody == nullptr)
            return;
        ::setfsgid(nobody->pw_gid);
        ::setfsuid(nobody->pw_uid);
        switched_ = true;
    }
    // Going back to 0 is right because the constructor switches only when the effective user is 0.
    ~FilesAsNobody() {
        if (!switched_)
            return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    FilesAsNobody(const FilesAsNobody&) = delete;
    FilesAsNobody& operator=(const FilesAsNobody&) = delete;

private:
    bool switched_ = false;
};

// The shell's > refuses a read-only file in a folder everyone may write; so does Save To File,
// after the overwrite question, and a dangling link makes the file it names without asking.
TEST_F(ExportTest, AReadOnlyFileIsRefusedAndADanglingLinkMakesItsTarget) {
    ASSERT_TRUE(dir.isValid());
    makeC();
    // A QTemporaryDir is private to its owner, so others get the right to enter it and create
    // files. The refusal below then comes from the file's own permissions and not from the
    // folder's.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::WriteOther | QFile::ExeOther));
    const std::string old = "DC.B  9\n";
    const std::string readOnly = path("ro.txt");
    {
        QFile file(QString::fromStdString(readOnly));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old.data(), static_cast<qint64>(old.size()));
    }
    // The owner loses the right to write as well, so the file also refuses a test run by an
    // ordinary user, who owns it.
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(readOnly),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // A relative target is looked up from the link's own folder, so the link points at a
    // target.txt beside it that does not exist yet.
    ASSERT_TRUE(QFile::link("target.txt", dir.filePath("link.txt")));

    // Comes after the setup, since files made and permissions set as nobody would belong to the
    // wrong user or be refused.
    const FilesAsNobody nobody;
    services.answers = {MessageAnswer::Yes};
    save(readOnly);
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0].text, "Overwrite existing file?");
    EXPECT_EQ(services.messages[1].text, closeFailure);
    EXPECT_EQ(services.messages[1].icon, MessageIcon::Exclamation);
    EXPECT_EQ(contents(readOnly), old);

    services.messages.clear();
    save(path("link.txt"));
    // The target does not exist, so the save must treat the name as new and ask nothing.
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(contents(path("target.txt")), form.outText() + "\r\n");
    // The save has to write through the link; putting a new file in its place would leave
    // target.txt unmade.
    EXPECT_TRUE(QFileInfo(dir.filePath("link.txt")).isSymLink());
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
              (QStringList{"link.txt", "ro.txt", "target.txt"}));
}

// Save To File writes through the same writer as -o: a third user's link in a sticky folder,
// which the shell's > may not follow, is refused to nobody, to their file and to none.
TEST_F(ExportTest, AnotherUsersLinkInAStickyFolderIsRefused) {
    ASSERT_TRUE(dir.isValid());
    const passwd* nobodyEntry = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobodyEntry == nullptr)
        GTEST_SKIP() << "only root can give a link to another user and act as nobody";
    const passwd nobody = *nobodyEntry;
    const passwd* otherEntry = ::getpwnam("daemon");
    if (otherEntry == nullptr)
        GTEST_SKIP() << "no user daemon to own the link";
    const passwd other = *otherEntry;
    const KernelSetting protectedLinks("/proc/sys/fs/protected_symlinks", "1");
    if (!protectedLinks.set())
        GTEST_SKIP() << "fs.protected_symlinks cannot be set here";
    makeC();
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 01777), 0);
    const std::string old = "DC.B  9\n";
    const std::string precious = path("precious.txt");
    for (const bool toAFile : {true, false}) {
        SCOPED_TRACE(toAFile ? "a link to nobody's file" : "a dangling link");
        QFile::remove(QString::fromStdString(precious));
        QFile::remove(dir.filePath("link.txt"));
        if (toAFile) {
            QFile file(QString::fromStdString(precious));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old.data(), static_cast<qint64>(old.size()));
            file.close();
            ASSERT_EQ(::chown(precious.c_str(), nobody.pw_uid, nobody.pw_gid), 0);
        }
        ASSERT_TRUE(QFile::link("precious.txt", dir.filePath("link.txt")));
        ASSERT_EQ(::lchown(path("link.txt").c_str(), other.pw_uid, other.pw_gid), 0);

        services.messages.clear();
        {
            const FilesAsNobody asNobody;
            save(path("link.txt"));
        }
        expectCloseFailureBox();
        EXPECT_EQ(contents(precious), toAFile ? old : "<unreadable>");
        const QStringList left =
            toAFile ? QStringList{"link.txt", "precious.txt"} : QStringList{"link.txt"};
        EXPECT_EQ(
            QDir(dir.path())
                .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
            left);
    }
}

TEST_F(ExportTest, OptionsAreReadAtEachSave) {
    ASSERT_TRUE(dir.isValid());
    makeC();
    // A copy taken before the options change, for the check at the end that they alter the text
    // and not the table.
    const DoubleTable tableC = form.workbench().tableC();
    const std::string name = path("out.txt");
    save(name);
    EXPECT_EQ(contents(name).substr(0, 10), "DC.B  32, ");

    click("Option1(3)");
    click("Option2(1)");
    services.answers = {MessageAnswer::Yes};
    save(name);

    std::string expected;
    // Builds the expected text straight from the table, with the form and directive that the two
    // options stand for.
    ASSERT_TRUE(makefile(tableC, 256, NumberForm::ShortFloat, "dcb ", expected).ok);
    EXPECT_EQ(contents(name), expected + "\r\n");
    EXPECT_EQ(contents(name).substr(0, 10), "dcb  31.5,");
    EXPECT_EQ(form.workbench().tableC(), tableC);
}

TEST_F(ExportTest, NothingAtAllWhileCIsNotReady) {
    ASSERT_EQ(form.workbench().readyC(), 0);
    click("Command11");
    click("Command12");

    EXPECT_TRUE(services.dialogs.empty());
    EXPECT_TRUE(services.messages.empty());
    // An export that has nothing to do must not even flash the wait pointer.
    EXPECT_TRUE(services.pointerChanges.empty());
    EXPECT_TRUE(form.outText().empty());
    EXPECT_EQ(clipboardText(), "before");
    EXPECT_FALSE(shownError());
}

TEST_F(ExportTest, CustomEnablesText11AndItsTextIsWrittenAsTyped) {
    EXPECT_FALSE(enabled("Text11"));
    click("Option2(2)");
    EXPECT_TRUE(enabled("Text11"));
    type("Text11", "dc.ü|x");
    makeC();
    click("Command12");
    EXPECT_EQ(linesOf(form.outText())[0], "dc.\xc3\xbc|x  32,  32,  33,  34,  35,  35,  36,  37");
    EXPECT_EQ(clipboardText(), form.outText());

    click("Option2(1)");
    EXPECT_FALSE(enabled("Text11"));
    click("Command12");
    EXPECT_EQ(clipboardText().substr(0, 8), "dcb  32,");
    click("Option2(2)");
    click("Option2(0)");
    EXPECT_FALSE(enabled("Text11"));
}

TEST_F(ExportTest, AValueOutOfFormReachesNeitherClipboardNorFile) {
    ASSERT_TRUE(dir.isValid());
    // Above 2147483647, the largest signed 32-bit integer, and refused by the Rounded form.
    type("Text5", "3000000000");
    makeC();
    click("Command12");
    EXPECT_EQ(clipboardText(), "before");
    EXPECT_EQ(shownError(), "A value of C does not fit the Rounded form");
    expectPointerRestored();

    click("Command11");
    // The values are checked before a file name is asked for, so a refused table shows no dialog.
    EXPECT_TRUE(services.dialogs.empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    click("Option1(2)");
    click("Command12");
    // The first value is the middle of 0 to 3000000000, or 1500000000, so its text begins with 1
    // in a form that can hold it.
    EXPECT_EQ(clipboardText().substr(0, 7), "DC.B  1");
}

}  // namespace
