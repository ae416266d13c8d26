#pragma once
// The window of the user's default values for new records: the list with its toolbar. Closing it gives back what
// an entry dialog left unsaved.

#include <memory>
#include <QDialog>

class clsVORBELEGUNGEN;

namespace members::catalogues {

class bapiSTAMMVORBELEGUNG;

class fSTAMMVorbelegung : public QDialog
{
    Q_OBJECT
public:
    explicit fSTAMMVorbelegung(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<clsVORBELEGUNGEN> &defaults);
    bapiSTAMMVORBELEGUNG *page() const { return m_page; }

    void cmdSchliessen_Click();
    void reject() override { cmdSchliessen_Click(); }

private:
    std::shared_ptr<clsVORBELEGUNGEN> m_defaults;
    bapiSTAMMVORBELEGUNG *m_page;
};

// The frame's "Vorbelegungen": the window on the current user's defaults; every screen reads them anew afterwards.
void showDefaultValues(QWidget *parent);

} // namespace members::catalogues
