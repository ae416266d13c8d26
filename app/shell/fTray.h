#pragma once
// A small error notice at the bottom right corner of the screen: a picture and "FEHLER". A key press closes it.
// Nothing in the program shows it; the frame only closes it when it ends.

#include <QDialog>

class QTimer;

class fTray : public QDialog
{
    Q_OBJECT
public:
    explicit fTray(QWidget *parent = nullptr);
    ~fTray() override;

    QTimer *Timer() const { return m_timer; }

public Q_SLOTS:
    // The notice's timer is switched off when it loads; a tick has nothing to do.
    void Timer_Timer() {}

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeAtCorner();

    QTimer *m_timer;
};
