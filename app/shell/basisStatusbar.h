#pragma once
// The status bar along the bottom of the main window: message, client, fiscal year, user, database and date
// panels, the please-wait box over the message panel, and a progress strip whose block moves to and fro while a
// long operation runs. Writing the client or the fiscal year also renews the header's sub-text.

#include <QHash>
#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QStatusBar;
class QTimer;
#include "shell/basisHeader.h"

class basisStatusbar : public QWidget
{
public:
    explicit basisStatusbar(QWidget *parent = nullptr);

    void Message(const QString &value);
    void User(const QString &value);
    void Database(const QString &value);
    // Shown in capitals.
    void Mandant(const QString &value);
    void Buchungsjahr(const QString &value);

    // Back to the plain panels: no progress strip, no wait box.
    void ShowStatusbar();
    // Starts the moving block over the message panel.
    void ShowProgressbar();
    void ShowBitteWarten();
    void HideBitteWarten();

    // The header whose sub-text follows the client and fiscal year.
    void setHeader(basisHeader *header) { m_header = header; }

    // The text of the panel with that key ("MESSAGE", "MANDANT", …); empty for an unknown key.
    QString PanelText(const QString &key) const;
    bool BitteWartenVisible() const;
    bool ProgressbarVisible() const;
    QStatusBar *StatusBar() const { return m_statusBar; }
    QLabel *ProgressBlock() const { return shpProgressbar; }
    // One step of the progress block, as the strip's timer takes it every 25 ms.
    void timProgressbar_Timer();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UserControl_Resize();
    void placeOverlays();
    void shpProgressbar_Click();
    void setPanel(const QString &key, const QString &text);
    void refreshDate();
    void setSubText(const QString &text);

    QStatusBar *m_statusBar;
    QHash<QString, QLabel *> m_panels;
    QFrame *picBitteWarten;
    QLabel *Label1;
    QFrame *picProgressbar;
    QLabel *shpProgressbar;
    QTimer *timProgressbar;
    QTimer *m_dateTimer;
    QPointer<basisHeader> m_header;
    // The block's direction: false moving right, true moving left.
    bool m_movingLeft = false;
};
