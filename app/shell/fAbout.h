#pragma once
// The about box: the publisher's support page with its ringing telephone, the versions and folders of the
// program and its libraries, and the publisher with the open club's name. Filling it creates every library root
// of the club that does not exist yet.

#include <QDialog>

class clsDatenbank;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;

class fAbout : public QDialog
{
    Q_OBJECT
public:
    // The club of the current frame; without a frame only the program's own line is listed.
    explicit fAbout(QWidget *parent = nullptr);
    explicit fAbout(clsDatenbank *club, QWidget *parent = nullptr);
    ~fAbout() override;

    static constexpr int TelefonCount = 3;

    clsDatenbank *Datenbank() const { return m_club; }
    // Lists the club's libraries and shows its name anew; nullptr leaves the program's line alone.
    void setDatenbank(clsDatenbank *club);

    QTabWidget *tabInfo() const { return m_tabInfo; }
    QListWidget *lstVersionen() const { return m_lstVersionen; }
    QLabel *lblVerein() const { return m_lblVerein; }
    QLabel *imgTelefon(int index) const { return m_imgTelefon[index]; }
    QPushButton *cmdMSInfo() const { return m_cmdMSInfo; }
    QPushButton *cmdAbbrechen() const { return m_cmdAbbrechen; }
    QTimer *Timer1() const { return m_timer1; }
    // The index of the telephone picture shown.
    int Telefon() const { return m_telefon; }

public Q_SLOTS:
    // Shows the next telephone picture: 1, 2, 0, 1, ...
    void Timer1_Timer();
    void cmdAbbrechen_Click();

private:
    QWidget *supportPage();
    QWidget *versionsPage();
    QWidget *generalPage();
    void fillVersions();

    clsDatenbank *m_club = nullptr;
    QTabWidget *m_tabInfo;
    QListWidget *m_lstVersionen = nullptr;
    QLabel *m_lblVerein = nullptr;
    QLabel *m_imgTelefon[TelefonCount] = {};
    QPushButton *m_cmdMSInfo = nullptr;
    QPushButton *m_cmdAbbrechen;
    QTimer *m_timer1;
    int m_telefon = 0;
};
