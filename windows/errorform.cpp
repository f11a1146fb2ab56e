/*
 * Builds a small fixed-size window that shows one message in a read-only black box until it is
 * closed. The constructor lays everything out and centres the window; setMessage fills the box
 * afterwards. Closing it deletes the object.
 */
#include "windows/errorform.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "windows/Appearance.h"
#include "windows/Artwork.h"
#include "windows/WindowPlacement.h"

errorform::errorform()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    // A tool window stays out of the task bar; it still keeps the run going while it is open.
    setAttribute(Qt::WA_QuitOnClose, true);
    // Closing deletes the window, so it must be created with new, and a plain pointer kept to it
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose, true);
    setObjectName(QStringLiteral("errorform"));
    setWindowTitle(QStringLiteral("ERROR!"));
    setWindowIcon(errorformIcon());
    setFixedSize(twips(6690), twips(1860));

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twips(120), twips(120), twips(6375), twips(1095));
    Text1->setFont(messageFont());
    Text1->setEnabled(false);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = Text1->palette();
    // The box is disabled, so it draws with the Disabled colours; setting only the active ones
    // would leave it without the black.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Qt::black);
    Text1->setPalette(palette);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(2760), twips(1320), twips(1215), twips(495));
    connect(Command1, &QPushButton::clicked, this, &errorform::Command1_Click);

    // Comes last because centring reads the window's size, fixed above.
    Form_Load();
}

void errorform::setMessage(const QString& message) {
    Text1->setPlainText(message);
}

QString errorform::message() const {
    return Text1->toPlainText();
}

void errorform::Form_Load() {
    centreOnScreen(*this, twips(150));
}

void errorform::Command1_Click() {
    close();
}
