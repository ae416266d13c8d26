#pragma once
// The splash window of the start: the product, the publisher's contact lines and the program's version. It
// closes itself after three seconds or at the first key press. Held Shift at start reveals a picture on the
// day that picture belongs to.

#include <QDate>
#include <QDialog>

class QLabel;
class QTimer;

class fSplash : public QDialog
{
    Q_OBJECT
public:
    explicit fSplash(QWidget *parent = nullptr);
    ~fSplash() override;

    static constexpr int PictureCount = 2;
    // The day ("dd.MM") on which a picture appears.
    static QString PictureDay(int index);

    QLabel *lblVersion() const { return m_lblVersion; }
    // The picture boxes picTag0 and picTag1, both at the window's top left corner.
    QLabel *Picture(int index) const { return m_pictures[index]; }
    QTimer *Timer() const { return m_timer; }

    // Shows each picture whose day is today, but only while Shift is held; otherwise hides both.
    void ShowPictures(Qt::KeyboardModifiers modifiers, const QDate &today);

public Q_SLOTS:
    void Timer_Timer();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_lblVersion;
    QLabel *m_pictures[PictureCount];
    QTimer *m_timer;
};
