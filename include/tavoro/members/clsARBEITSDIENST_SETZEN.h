#pragma once
// The work duty run of the open club: on a chosen set of members it sets the target hours and the money value
// per hour of their department memberships (action 0), sets or clears the address flag that marks a member as
// obliged to work duty (action 1), or charges the unworked hours to the member accounts (action 2). One object
// per open club; its fields keep their values from one run to the next.

#include <functional>
#include <QDateTime>
#include <QObject>
#include <QString>

class MemberSelection;

class clsARBEITSDIENST_SETZEN : public QObject
{
public:
    // 1 all addresses, 2 a stored selection, 3 a range of department numbers, 4 a range of dues key numbers.
    qint32 SELEKTIONSTYP = 0;
    QString SELKRITERIUM1;         // first department number of the range (type 3)
    QString SELKRITERIUM2;         // last department number of the range (type 3)
    QString SELKRITERIUM3;         // first dues key number of the range (type 4)
    QString SELKRITERIUM4;         // last dues key number of the range (type 4)
    QString SELKRITERIUM5;         // not used
    double ANZSTUNDEN = 0;         // target hours, action 0
    double ERSATZLEISTUNG = 0;     // money value per unworked hour, action 0
    bool ARBEITSDIENST = false;    // action 1: obliged ('J') or exempt ('N')
    qint16 ACTION = 0;             // chosen by the menu, passed on to Execute by the run screen
    QDateTime SelektionsStichtag;  // from the selection control; the run does not use it
    QString SelektionsAbteilungen; // department numbers joined by "," restricting actions 0 and 2; "" for all

    // The names of the departments and dues keys the criteria name, looked up once and then kept, also when the
    // criteria change; "" for an empty criterion or a number that names nothing.
    QString ABTEILUNGVon();
    QString ABTEILUNGBis();
    QString BSVon();
    QString BSBis();

    // Runs ACTION (0, 1 or 2) on the members SELEKTIONSTYP chooses; SELEKTION is used by type 2 only. Stamps the
    // rows it changes and writes one entry in the change history per run; the rows changed (memberships charged
    // for action 2), 0 when the run failed and was rolled back.
    qint32 Execute(MemberSelection *SELEKTION, qint16 ACTION);
    // Called after each membership the charge (action 2) treats, with the count done and the count to do.
    using Progress = std::function<void(qint32 done, qint32 total)>;
    void setProgress(Progress progress) { m_progress = std::move(progress); }

private:
    QString statement(MemberSelection *selection, bool *ok);
    qint32 XX_Action0(const QString &sql);
    qint32 XX_Action1(const QString &sql);
    qint32 XX_Action2(const QString &sql);
    QString catalogueName(QString &cached, const QString &kind, const QString &criterion, const QString &routine);

    QString m_abteilungVon;
    QString m_abteilungBis;
    QString m_bsVon;
    QString m_bsBis;
    Progress m_progress;
};
