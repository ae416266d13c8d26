#pragma once
// One dues key of the catalogue: its number (typed, or the next free or next higher one), name, department,
// calculation kind, payment interval, contribution kind and booking text, and the amounts of its calculation kind
// on a panel of their own. Only the panel of the kind shown is taken into the key and asked for edits, so that
// switching the kind keeps the other kinds' values as they were.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

#include <array>

class QStackedWidget;
class QTabWidget;
class basisTextbox;
class clsSTAMM1Item;

namespace members::catalogues {

class fSTAMM_BS : public forms::EditDialog
{
    Q_OBJECT
public:
    // The calculation kinds 1 to 5; kind 5 (work duty) has no amounts.
    static constexpr int KindCount = 5;

    // The fields of the details page, made once by the constructor; their object names are their member names.
    struct Fields
    {
        basisTextbox *txtNummer, *txtName, *txtBerechnungsart, *txtAbteilung, *txtZahlungsweise, *txtBuchungstext;
        basisTextbox *txtBeitragsart;
    };

    explicit fSTAMM_BS(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsSTAMM1Item> &key);

    // The calculation kind whose panel is shown; 0 before a key is given.
    int shownKind() const { return m_shownKind; }
    // Shows the panel of a kind under its name; kinds 2, 3 and 5 are charged yearly and hide the payment interval.
    void showKind(int kind, const QString &name);

    const Fields &fields() const { return m_fields; }

private:
    void proposeBookingText();

    std::shared_ptr<clsSTAMM1Item> m_key;
    forms::Binder m_binder;
    // The amounts of kinds 1 to 4; kind 5 has none.
    std::array<std::unique_ptr<forms::Binder>, KindCount - 1> m_panels;
    Fields m_fields{};
    QTabWidget *m_tab = nullptr;
    QStackedWidget *m_stack = nullptr;
    int m_shownKind = 0;
};

} // namespace members::catalogues
