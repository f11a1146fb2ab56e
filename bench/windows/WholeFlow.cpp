// Drives the real main window offscreen and times every button click with its window work: every
// button on 65,536 values, the whole flow on 16,777,216 values with the peak memory of the
// process, every button on 16,777,216 values, then Sine A, "A" and Save To File against the bare
// loops that bound them, last so that their buffers raise none of the peak memory shown before.
// Modal dialogs are answered through the services layer.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/HotLoops.h"
#include "engine/MersenneRandomSource.h"
#include "fakes/ScriptedServices.h"
#include "fakes/TableText.h"
#include "output/assembler/AssemblerText.h"
#include "windows/Appearance.h"
#include "windows/QtServices.h"
#include "windows/Sineform.h"
#include "windows/errorform.h"

namespace {

struct Button {
    const char* caption;
    const char* name;
};

const Button sineA{"Sine A", "Command7"};
const Button sineB{"Sine B", "Command8"};
const Button copyA{"A", "Command5"};
const Button sum{"A+B", "Command1"};
const Button toClipboard{"Save To Clipboard", "Command12"};
const Button toFile{"Save To File", "Command11"};
const Button trueRndA{"True RND A", "Command18"};

// Every button but "About", whose window is modal and does no work: generators first, so that
// the combinations and transfers find both sides ready.
const Button everyButton[] = {
    trueRndA,
    {"True RND B", "Command19"},
    {"RND A", "Command16"},
    {"RND B", "Command17"},
    sineA,
    sineB,
    copyA,
    {"B", "Command6"},
    sum,
    {"A-B", "Command2"},
    {"B-A", "Command3"},
    {"A+B/2", "Command15"},
    {"MIX", "Command4"},
    {"<- A", "Command9"},
    {"B ->", "Command10"},
    toFile,
    toClipboard,
};

double peakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kibibytes on Linux
}

class WindowDriver {
public:
    WindowDriver(Sineform& form, Scripted<QtServices>& services)
        : form_(form), services_(services) {}

    void setField(const char* name, const std::string& text) {
        form_.findChild<QLineEdit*>(QString::fromLatin1(name))
            ->setText(QString::fromStdString(text));
    }

    // Both sides: the count and the bounds.
    void setSides(long count, long maxValue) {
        for (const char* name : {"Text3", "Text8"})
            setField(name, std::to_string(count));
        for (const char* name : {"Text4", "Text9"})
            setField(name, "0");
        for (const char* name : {"Text5", "Text10"})
            setField(name, std::to_string(maxValue));
    }

    // The fields of both sides as the program starts.
    void setDefaults() {
        const char* const defaults[] = {"0", "359", "256", "0", "63", "0", "719", "256", "0", "63"};
        for (int i = 0; i < 10; ++i)
            setField(("Text" + std::to_string(i + 1)).c_str(), defaults[i]);
    }

    void select(const char* name) {
        form_.findChild<QRadioButton*>(QString::fromLatin1(name))->click();
    }

    // Milliseconds from the click until the window has handled every event it caused.
    double click(const Button& button) {
        QPushButton* control = form_.findChild<QPushButton*>(QString::fromLatin1(button.name));
        const auto start = std::chrono::steady_clock::now();
        control->click();
        QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        for (; seenMessages_ < services_.messages.size(); ++seenMessages_) {
            const MessageCall& message = services_.messages[seenMessages_];
            if (message.buttons == MessageButtons::Ok) {
                std::printf("  %s said: %s\n", button.caption, message.text.c_str());
                failed_ = true;
            }
        }
        if (const errorform* error = services_.errorWindow(); error && error->isVisible()) {
            std::printf("  %s said: %s\n", button.caption, qPrintable(error->message()));
            failed_ = true;
        }
        return std::chrono::duration<double, std::milli>(end - start).count();
    }

    // The time of one click and the peak memory of the process after it.
    void printClick(const Button& button) {
        const double taken = click(button);
        std::printf("  %-36s %10.1f ms %10.1f MiB\n", button.caption, taken, peakMebibytes());
    }

    // The median and the worst of several clicks in a row.
    void printRepeatedClicks(const Button& button, int times) {
        std::vector<double> taken;
        for (int i = 0; i < times; ++i)
            taken.push_back(click(button));
        std::sort(taken.begin(), taken.end());
        std::printf("  %-36s %10.2f ms %10.2f ms\n", button.caption, taken[taken.size() / 2],
                    taken.back());
    }

    void expect(bool condition, const char* what) {
        if (condition)
            return;
        std::printf("  FAILED: %s\n", what);
        failed_ = true;
    }

    bool failed() const { return failed_; }

private:
    Sineform& form_;
    Scripted<QtServices>& services_;
    std::size_t seenMessages_ = 0;
    bool failed_ = false;
};

// The flow of a typical large table: two sine waves, their sum, out to the clipboard and a file.
void wholeFlow(WindowDriver& driver, const Sineform& form, const QString& fileName) {
    constexpr long values = 16777216;
    std::printf("\nWhole flow on %ld values, from the defaults (peak memory so far %.1f MiB)\n",
                values, peakMebibytes());
    std::printf("  %-36s %13s %14s\n", "", "time", "peak memory");
    driver.setDefaults();
    driver.setField("Text3", std::to_string(values));
    driver.setField("Text8", std::to_string(values));
    driver.select("Option1(0)");
    for (const Button& button : {sineA, sineB, sum, toClipboard, toFile})
        driver.printClick(button);
    std::printf("  %-36s %10.1f MiB\n", "text built",
                static_cast<double>(form.outText().size()) / 1048576.0);

    driver.expect(form.workbench().readyC() == 1, "C is ready");
    driver.expect(QFileInfo(fileName).size() == static_cast<qint64>(form.outText().size() + 2),
                  "the file holds the text and a carriage return and line feed");
    driver.expect(QGuiApplication::clipboard()->text().size() ==
                      static_cast<qsizetype>(form.outText().size()),
                  "the clipboard holds the text");
}

// What tarvenna-table --a sine:0,359,16777216,0,63 --c a -o FILE does, clicked in the window.
void commandsWork(WindowDriver& driver) {
    constexpr long values = 16777216;
    std::printf("\nThe work of tarvenna-table on %ld values: Sine A, A, Save To File in Rounded\n",
                values);
    driver.setDefaults();
    driver.setField("Text3", std::to_string(values));
    driver.select("Option1(0)");
    double total = 0;
    for (const Button& button : {sineA, copyA, toFile}) {
        const double taken = driver.click(button);
        std::printf("  %-36s %10.1f ms\n", button.caption, taken);
        total += taken;
    }
    std::printf("  %-36s %10.1f ms\n", "together", total);
}

template <typename Work>
double millisecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The loops that bound Sine A, "A" and Save To File, on what the window made: std::sin over the
// angles of side A, std::to_chars over C's numbers in the form, one write of the same bytes. Each
// starts with the upper halves of the vector registers clear, as the hardware allows at best.
struct BareLoops {
    double sine;
    double toChars;
    double write;
    double total() const { return sine + toChars + write; }
};

BareLoops bareLoops(const Sineform& form, bool floatingPoint, const QString& folder) {
    const std::size_t n = static_cast<std::size_t>(form.workbench().params(Side::A).count);
    std::vector<float> values(n);
    // C's numbers alone are shorter than the text that holds them.
    std::string text(form.outText().size(), '\0');
    const std::string name = folder.toStdString() + "/bare.txt";
    BareLoops times{};
    clearUpperHalves();
    times.sine = millisecondsOf([&] {
        float angle = form.workbench().params(Side::A).startAngle;
        for (float& value : values) {
            value = static_cast<float>(std::sin(static_cast<double>(angle) *
                                                static_cast<double>(form.workbench().degToRad())));
            angle += form.workbench().params(Side::A).step;
        }
    });
    clearUpperHalves();
    times.toChars = millisecondsOf([&] {
        char* at = text.data();
        char* const end = text.data() + text.size();
        for (std::size_t k = 0; k < n; ++k) {
            at = floatingPoint
                     ? std::to_chars(at, end, static_cast<float>(form.workbench().tableC()[k]),
                                     std::chars_format::general, 7)
                           .ptr
                     : std::to_chars(at, end,
                                     static_cast<int>(std::lrint(form.workbench().tableC()[k])))
                           .ptr;
        }
        values[0] = static_cast<float>(at - text.data());
    });
    times.write = millisecondsOf([&] {
        const int file = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        iovec parts[] = {{const_cast<char*>(form.outText().data()), form.outText().size()},
                         {const_cast<char*>("\r\n"), 2}};
        if (file >= 0) {
            writev(file, parts, 2);
            close(file);
        }
    });
    // Untimed: the bytes reach the disk, so that they do not slow down the next click's write.
    if (const int file = open(name.c_str(), O_WRONLY); file >= 0) {
        fdatasync(file);
        close(file);
    }
    return times;
}

// Sine A, "A" and Save To File on 16,777,216 values, each of three rounds beside the bare loops
// that bound it; medians of the rounds. Of Save To File, the text alone is timed apart, makefile
// called once more after the click.
void flowAgainstBareLoops(WindowDriver& driver, Sineform& form, const QString& folder) {
    constexpr long values = 16777216;
    constexpr int rounds = 3;
    constexpr double target = 1.5;
    std::printf("\nSine A, A, Save To File on %ld values against their bare loops, median of %d\n",
                values, rounds);
    std::printf("  %-12s %9s %9s %9s %9s %9s | %9s %9s %9s %9s | %6s %6s\n", "", "Sine A", "A",
                "to file", "(text)", "clicks", "sin", "to_chars", "write", "bare", "ratio",
                "target");
    const struct {
        const char* caption;
        const char* option;
        bool floatingPoint;
    } forms[] = {{"Rounded", "Option1(0)", false}, {"Floating P", "Option1(2)", true}};
    for (const auto& numberForm : forms) {
        driver.setDefaults();
        driver.setField("Text3", std::to_string(values));
        driver.select(numberForm.option);
        std::vector<double> sine, copy, save, text, clicks, sin, toChars, write, bare;
        std::string scratchText;
        for (int round = 0; round < rounds; ++round) {
            sine.push_back(driver.click(sineA));
            copy.push_back(driver.click(copyA));
            save.push_back(driver.click(toFile));
            const NumberForm textForm =
                numberForm.floatingPoint ? NumberForm::FloatingPoint : NumberForm::Rounded;
            text.push_back(millisecondsOf([&] {
                makefile(form.workbench().tableC(), form.workbench().paramsC().count, textForm,
                         "DC.B ", scratchText);
            }));
            clicks.push_back(sine.back() + copy.back() + save.back());
            const BareLoops loops = bareLoops(form, numberForm.floatingPoint, folder);
            sin.push_back(loops.sine);
            toChars.push_back(loops.toChars);
            write.push_back(loops.write);
            bare.push_back(loops.total());
        }
        const double ratio = median(clicks) / median(bare);
        std::printf(
            "  %-12s %6.0f ms %6.0f ms %6.0f ms %6.0f ms %6.0f ms | %6.0f ms %6.0f ms %6.0f ms "
            "%6.0f "
            "ms | %5.2fx %5.1fx %s\n",
            numberForm.caption, median(sine), median(copy), median(save), median(text),
            median(clicks), median(sin), median(toChars), median(write), median(bare), ratio,
            target, ratio <= target ? "met" : "MISSED");
    }
    driver.select("Option1(0)");
}

void everyButtonLarge(WindowDriver& driver) {
    constexpr long values = 16777216;
    std::printf("\nEvery button on %ld values (True RND: %ld values over 0 .. %ld)\n", values,
                values / 2, values);
    driver.setSides(values / 2, values);
    driver.printClick(everyButton[0]);
    driver.printClick(everyButton[1]);
    driver.setSides(values, values);
    for (const Button& button : everyButton) {
        if (button.name != trueRndA.name && button.name != everyButton[1].name)
            driver.printClick(button);
    }
}

// A full-capacity True RND spends its collision budget; the time until the cross is bounded.
void uniqueFillToTheCross(WindowDriver& driver) {
    constexpr long values = 16777216;
    std::printf("\nTrue RND of %ld values over 0 .. %ld (ends with the cross)\n", values, values);
    driver.setField("Text3", std::to_string(values));
    driver.setField("Text5", std::to_string(values));
    driver.printClick(trueRndA);
}

void everyButtonEveryday(WindowDriver& driver) {
    constexpr long values = 65536;
    constexpr int clicks = 9;
    std::printf("Every button on %ld values over 0 .. %ld, %d clicks each\n", values, 2 * values,
                clicks);
    std::printf("  %-36s %13s %13s\n", "", "median", "worst");
    driver.setSides(values, 2 * values);
    for (const Button& button : everyButton)
        driver.printRepeatedClicks(button, clicks);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    applyAppearance(application);
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("table.txt"));
    // The overwrite question is answered Yes; any other message box is a failure of the flow.
    Scripted<QtServices> services;
    services.standingAnswer = MessageAnswer::Yes;
    services.standingName = fileName.toStdString();
    MersenneRandomSource random(Reseed::FromClock);
    Sineform form(services, random);
    services.setMainWindow(&form);
    form.start();
    form.show();
    QCoreApplication::processEvents();

    WindowDriver driver(form, services);
    everyButtonEveryday(driver);
    wholeFlow(driver, form, fileName);
    commandsWork(driver);
    everyButtonLarge(driver);
    uniqueFillToTheCross(driver);
    flowAgainstBareLoops(driver, form, folder.path());
    return driver.failed() ? 1 : 0;
}
