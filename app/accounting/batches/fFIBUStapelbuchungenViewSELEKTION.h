#pragma once
// The criteria that narrow a list of bookings: amount, account, voucher number and date (each from/to), a piece of
// the booking text, the side and the posting state. It reads no bookings: the caller reads the criteria after
// "Anwenden" and builds its own query.

#include "accounting/chart/AccountSelection.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QRadioButton;
class basisTextbox;

namespace accounting::batches {

class fFIBUStapelbuchungenViewSELEKTION : public QDialog
{
    Q_OBJECT
public:
    struct Fields
    {
        basisTextbox *txtBETRAGvon, *txtBETRAGbis, *txtGEGENKONTOvon, *txtGEGENKONTObis, *txtBELEGNUMMERvon,
            *txtBELEGNUMMERbis, *txtBELEGDATUMvon, *txtBELEGDATUMbis, *txtBUCHUNGSTEXT;
    };

    explicit fFIBUStapelbuchungenViewSELEKTION(QWidget *parent = nullptr);

    qint32 StapelNR = 0;
    // Presets "nur verbuchte Buchungen".
    void LoadData();
    bool Cancel() const { return m_cancel; }

    // 0 for a field that holds no number (a date: the null date).
    double BetragVon() const;
    double BetragBis() const;
    qint32 GegenkontoVon() const;
    qint32 GegenkontoBis() const;
    qint32 BelegnummerVon() const;
    qint32 BelegnummerBis() const;
    QDate BelegDatumVon() const;
    QDate BelegDatumBis() const;
    QString Buchungstext() const;
    QString Kontoart() const;
    // The posting-state condition: "", " AND KZGEBUCHT=TRUE" or " AND KZGEBUCHT=FALSE".
    QString SQLBuchungen() const;
    // All of it at once, as the account display selects by it.
    chart::BookingCriteria criteria() const;

    const Fields &fields() const { return m_fields; }
    QComboBox *kontoart() const { return m_kontoart; }

    void cmdAnwenden_Click();
    void reject() override;

private:
    Fields m_fields{};
    QComboBox *m_kontoart;
    QRadioButton *m_alle, *m_verbuchte, *m_nichtVerbuchte;
    bool m_cancel = true;
};

} // namespace accounting::batches
