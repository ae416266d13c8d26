#pragma once
// "Mahnlauf": the parameters of one dunning run — the latest invoice date dunned, the smallest amount dunned and an
// optional department — and, for a run that has been executed, its protocol and its dunning letters.

#include "forms/Binder.h"

#include <memory>
#include <QDialog>

class basisTextbox;
class clsBEITRAGSEINZUEGEItem;
class QPushButton;

namespace runs::dunning {

class fMahnlauf : public QDialog
{
    Q_OBJECT
public:
    explicit fMahnlauf(QWidget *parent = nullptr);
    ~fMahnlauf() override;

    std::shared_ptr<clsBEITRAGSEINZUEGEItem> ParentObj() const { return m_run; }
    void setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGEItem> &run);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    // True when the dialog was left without "Mahnen".
    bool Cancel = true;
    // Takes the fields into the run.
    void DataToBapi();
    void GoToField(const QString &field);

    void cmdSpeichern_Click();
    void cmdProtokoll_Click();
    // The dunning letters of the run, one per level and kind, to the letter editor.
    void cmdDrucken_Click();
    void reject() override;

private:
    std::shared_ptr<clsBEITRAGSEINZUEGEItem> m_run;
    forms::Binder m_binder;
    basisTextbox *m_opos;
    basisTextbox *m_betrag;
    basisTextbox *m_abteilung;
    QPushButton *m_drucken;
    QPushButton *m_protokoll;
    QPushButton *m_abbrechen;
    QPushButton *m_speichern;
    bool m_readOnly = true;
};

} // namespace runs::dunning
