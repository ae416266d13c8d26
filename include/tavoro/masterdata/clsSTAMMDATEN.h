#pragma once
// The one object through which the screens reach the club's catalogues. Each catalogue is read once, on its
// first get, and then handed out again, so that every screen asking for it shares one collection and sees the
// others' unsaved edits; Apply saves the loaded catalogues in one transaction.

#include <memory>
#include <QObject>
#include <QPointer>
#include <QString>

class clsBLZ;
class clsPLZ;
class clsSTAMM1;
class clsSTAMM2;

class clsSTAMMDATEN : public QObject
{
public:
    clsSTAMMDATEN();
    ~clsSTAMMDATEN() override;

    QObject *Parent() const { return m_parent; }
    void setParent(QObject *value) { m_parent = value; }

    std::shared_ptr<clsSTAMM2> Spendenschluessel();
    std::shared_ptr<clsSTAMM2> Ehrungen();
    std::shared_ptr<clsSTAMM2> Beitragsarten();
    std::shared_ptr<clsSTAMM1> Abteilungen();
    std::shared_ptr<clsSTAMM2> Funktionen();
    std::shared_ptr<clsSTAMM2> Wohngebiete();
    std::shared_ptr<clsSTAMM2> Kommunikationen();
    std::shared_ptr<clsSTAMM2> Merkmale();
    std::shared_ptr<clsSTAMM1> Beitragsschluessel();
    // Above 0 exactly when the department has a key assignment and a membership that are current this year.
    qint32 UsedCount(qint16 AbtNr);
    // The department's dues keys in number order, read anew on every call and not kept.
    std::shared_ptr<clsSTAMM1> BeitragsschluesselAbteilung(qint16 AbtNr);
    std::shared_ptr<clsBLZ> Banken();
    std::shared_ptr<clsPLZ> PLZ();
    std::shared_ptr<clsSTAMM2> ANREDE();
    std::shared_ptr<clsSTAMM2> TITEL();

    // Saves the loaded catalogues but the departments and the donation kinds (their dialogs save each item).
    void Apply();
    void GetOldValues();
    void SetOldValues();

private:
    std::shared_ptr<clsSTAMM2> catalogue(std::shared_ptr<clsSTAMM2> &cache, const QString &art, const QString &name);
    std::shared_ptr<clsSTAMM1> stamm1(std::shared_ptr<clsSTAMM1> &cache, const QString &art);
    // The collections Apply saves, in the order it saves them; those not loaded are left out.
    template <class Action> void forEachSaved(Action action);

    QPointer<QObject> m_parent;
    std::shared_ptr<clsSTAMM2> m_spendenschluessel;
    std::shared_ptr<clsSTAMM2> m_ehrungen;
    std::shared_ptr<clsSTAMM2> m_beitragsarten;
    std::shared_ptr<clsSTAMM1> m_abteilungen;
    std::shared_ptr<clsSTAMM2> m_funktionen;
    std::shared_ptr<clsSTAMM2> m_wohngebiete;
    std::shared_ptr<clsSTAMM2> m_kommunikationen;
    std::shared_ptr<clsSTAMM2> m_merkmale;
    std::shared_ptr<clsSTAMM1> m_beitragsschluessel;
    std::shared_ptr<clsBLZ> m_banken;
    std::shared_ptr<clsPLZ> m_plz;
    std::shared_ptr<clsSTAMM2> m_anrede;
    std::shared_ptr<clsSTAMM2> m_titel;
};
