#include "windows/HelpAndVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

std::optional<int> answerHelpOrVersion(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // Qt's own options such as -platform stay whole words, so that no letter of one reads as -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Tarvenna makes tables of numbers for assembly-language source in a window: tables A and "
        "B\nfrom a sine wave or random whole numbers, C from the two, written as assembler "
        "data\nlines to a text file or the clipboard. The command line is tarvenna-table."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Shows the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    // Any other argument is the window's or Qt's, as it is without these two.
    parser.parse(arguments);
    if (!parser.isSet(help) && !parser.isSet(version))
        return std::nullopt;

    // Names the program in the usage line; a core application needs no display.
    const QCoreApplication core(argc, argv);
    const QString text =
        parser.isSet(help) ? parser.helpText() : QStringLiteral("tarvenna " TARVENNA_VERSION "\n");
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
