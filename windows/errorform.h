#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The error window: one message at a time, shown modeless; "OK" or the close box unloads it.
class errorform : public QWidget {
    Q_OBJECT

public:
    // Loading builds the window and places it below the middle of the screen.
    errorform();

    void setMessage(const QString& message);
    QString message() const;

private:
    void Form_Load();
    void Command1_Click();

    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
};
