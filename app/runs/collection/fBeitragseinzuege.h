#pragma once
// "Beitragseinzug": the direct-debit runs and the invoice runs of the club, from which the treasurer starts a new
// run, opens a run's settings and results, writes the bank file of a direct-debit run or undoes one.

#include <memory>
#include <QDialog>

class QProgressBar;
class QPushButton;
class QTabWidget;
class clsApplication;
class clsBEITRAGSEINZUG;

namespace runs::collection {

class bapiLASTSCHRIFTGRID;

class fBeitragseinzuege : public QDialog
{
    Q_OBJECT
public:
    explicit fBeitragseinzuege(clsApplication &root, QWidget *parent = nullptr);

    std::shared_ptr<clsBEITRAGSEINZUG> ParentObj() const { return m_facade; }
    // Shows the facade's direct-debit runs on the first page and its invoice runs on the second.
    void setParentObj(const std::shared_ptr<clsBEITRAGSEINZUG> &facade);
    // Binds both lists anew after a run was added, written or taken back.
    void Reload();

    bapiLASTSCHRIFTGRID *Lastschriften() const { return m_lastschriften; }
    bapiLASTSCHRIFTGRID *Rechnungen() const { return m_rechnungen; }

    void XX_AddNew();
    void XX_Details();
    void XX_DTAUS();
    void XX_Rueckgaengig();
    // The dunning runs of the facade, in their own list.
    void XX_Mahnlaeufe();

private:
    void pageChanged(int page);
    bool onDirectDebits() const;

    clsApplication &m_root;
    std::shared_ptr<clsBEITRAGSEINZUG> m_facade;
    QTabWidget *m_tabs;
    bapiLASTSCHRIFTGRID *m_lastschriften;
    bapiLASTSCHRIFTGRID *m_rechnungen;
    QPushButton *m_neu;
    QPushButton *m_dtaus;
    QPushButton *m_rueckgaengig;
    QProgressBar *m_progress; // a new run's and a bank file's
};

} // namespace runs::collection
