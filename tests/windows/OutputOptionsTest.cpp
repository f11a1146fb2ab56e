// "Output Options...": what the formats take, each field open only where the chosen format takes
// it, kept in the program's settings across a restart and used by "Copy As".
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <map>
#include <string>
#include <vector>

#include "cli/RunProgram.h"
#include "windows/OutputOptionsDialog.h"
#include "windows/WindowFixture.h"

namespace {

const std::vector<std::string> sineToC{"--a", "sine:0,360,16,0,200", "--c",
                                       "a",   "--precision",         "single"};

class OutputOptions : public WindowFixture {
protected:
    OutputOptions() { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }
    ~OutputOptions() override { QSettings().clear(); }

    void pick(const std::string& box, const std::string& text) {
        QComboBox& combo = control<QComboBox>(box);
        const int index = combo.findText(QString::fromStdString(text));
        ASSERT_GE(index, 0) << text << " in " << box;
        combo.setCurrentIndex(index);
    }

    void openDialog() {
        choose("Picture2", {"Output Options..."});
        ASSERT_TRUE(control<OutputOptionsDialog>("OutputOptionsDialog").isVisible());
    }

    // C made by sineToC in a window, by its control names.
    static void makeC(QWidget& window) {
        const std::vector<std::string> fields{"0", "360", "16", "0", "200"};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            window.findChild<QLineEdit*>(QString::fromStdString("Text" + std::to_string(i + 1)))
                ->setText(QString::fromStdString(fields[i]));
        }
        window.findChild<QPushButton*>(QStringLiteral("Command7"))->click();
        window.findChild<QPushButton*>(QStringLiteral("Command5"))->click();
    }

    static std::string commandText(std::vector<std::string> options) {
        options.insert(options.begin(), sineToC.begin(), sineToC.end());
        const ProgramRun run = runTable(options);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    static std::string clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
};

TEST_F(OutputOptions, TheChoicesShapeCopyAsAndAreKeptAcrossARestart) {
    const std::string expected = commandText({"--format", "c", "--size", "byte", "--unsigned",
                                              "--label", "table", "--per-line", "4", "--hex"});
    makeC(form);
    openDialog();
    pick("OutputFormat", "c");
    pick("OutputSize", "byte");
    pick("OutputSigned", "unsigned");
    type("OutputLabel", "table");
    control<QSpinBox>("OutputPerLine").setValue(4);
    control<QCheckBox>("OutputHex").setChecked(true);
    click("OutputOk");
    choose("Picture2", {"Copy As", "c"});
    EXPECT_EQ(clipboard(), expected);

    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    EXPECT_TRUE(QSettings().fileName().startsWith(home)) << QSettings().fileName().toStdString();

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Sineform restarted(services, random);
    restarted.start();
    makeC(restarted);
    restarted.findChild<QAction*>(QStringLiteral("CopyAs.c"))->trigger();
    EXPECT_EQ(clipboard(), expected);
    restarted.findChild<QAction*>(QStringLiteral("OutputOptions"))->trigger();
    auto* dialog = restarted.findChild<OutputOptionsDialog*>(QStringLiteral("OutputOptionsDialog"));
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("OutputSize"))->currentText(), "byte");
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("OutputLabel"))->text(), "table");
    dialog->reject();
}

TEST_F(OutputOptions, CancelKeepsTheChoicesAsTheyWere) {
    makeC(form);
    openDialog();
    pick("OutputFormat", "c");
    pick("OutputSize", "long");
    type("OutputLabel", "other");
    click("OutputCancel");
    choose("Picture2", {"Copy As", "c"});
    EXPECT_EQ(clipboard(), commandText({"--format", "c", "--size", "word"}));
}

TEST_F(OutputOptions, EachFieldIsOpenOnlyWhereTheChosenFormatTakesIt) {
    const std::vector<std::string> fields{
        "OutputSize", "OutputSigned", "OutputEndian",      "OutputLabel", "OutputPerLine",
        "OutputHex",  "OutputBase",   "OutputRecordBytes", "OutputRate",  "OutputWavetable"};
    // The fields each format's row takes, by the options the command line names for it.
    const std::map<std::string, std::vector<std::string>> open{
        {"Window Text", {}},
        {"c", {"OutputSize", "OutputSigned", "OutputLabel", "OutputPerLine", "OutputHex"}},
        {"ca65",
         {"OutputSize", "OutputSigned", "OutputLabel", "OutputPerLine", "OutputHex",
          "OutputHexStyle"}},
        {"wav", {"OutputSize", "OutputSigned", "OutputRate", "OutputWavetable"}},
        {"ihex", {"OutputSize", "OutputSigned", "OutputEndian", "OutputBase", "OutputRecordBytes"}},
        {"mem", {"OutputSize", "OutputSigned", "OutputBase"}},
        {"bin", {"OutputSize", "OutputSigned", "OutputEndian"}},
    };
    openDialog();
    for (const auto& [format, expected] : open) {
        pick("OutputFormat", format);
        for (const std::string& field : fields) {
            const bool takes = std::find(expected.begin(), expected.end(), field) != expected.end();
            EXPECT_EQ(enabled(field), takes) << field << " for " << format;
        }
    }
    pick("OutputFormat", "c");
    pick("OutputSize", "none");
    EXPECT_FALSE(enabled("OutputSigned")) << "no size, no signedness";
    EXPECT_FALSE(enabled("OutputBits"));
    click("OutputCancel");
}

}  // namespace
