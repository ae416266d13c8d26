#pragma once
// "Mahnläufe": the club's dunning runs; starts a new one and opens an existing one in its dialog.

#include <memory>
#include <QDialog>

class QProgressBar;
class clsBEITRAGSEINZUEGE;

namespace runs::dunning {

class bapiMahnlaeufe;

class fMahnlaeufe : public QDialog
{
    Q_OBJECT
public:
    explicit fMahnlaeufe(QWidget *parent = nullptr);
    std::shared_ptr<clsBEITRAGSEINZUEGE> ParentObj() const;
    void setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs);
    bapiMahnlaeufe *list() const { return m_list; }

    void cmdNeuerBeitragseinzug_Click();
    void cmdDetails_Click();
    // The list of the current run: what it dunned, level by level.
    void cmdDrucken_Click();

private:
    void openRun(int position);

    bapiMahnlaeufe *m_list;
    QProgressBar *m_progress; // a new run's
};

// Opens the list on the club's dunning runs after testing the right to run.
void showDunningRuns(QWidget *parent);

} // namespace runs::dunning
