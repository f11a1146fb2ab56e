#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>

// The about window and start-up splash: a picture that a click hides and whose timer unloads
// it five seconds after its load.
class logoform : public QDialog {
    Q_OBJECT

public:
    static constexpr int Timer1Interval = 5000;  // milliseconds

    // Loading builds the window and starts the timer.
    logoform();

    // The tick of Timer1: unloads the window.
    void Timer1_Timer();

    const QTimer& timer() const { return Timer1; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTimer Timer1;
    QImage picture_;
};

// The about window while it is loaded, shown or hidden; null once it is unloaded.
logoform* loadedLogoform();

// Centres the about window and shows it modally, loading it first when it is not loaded;
// returns once it is hidden or unloaded.
void showLogoformModal();
