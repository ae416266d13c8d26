#pragma once
// Settles open dues by hand: the user ticks unprocessed debits of one account and the credits that cancel them out,
// and "Verarbeiten" marks all of them processed. The caller loads the dialog, calls LoadData with the account
// owner's ADR_INR and shows it modally.

#include "platform/Amount.h"

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace accounts::sheet {

class MV_fBuchungenVerarbeiten : public QDialog
{
    Q_OBJECT

public:
    explicit MV_fBuchungenVerarbeiten(QWidget *parent = nullptr);

    // Remembers the owner and fills both lists with his unprocessed debits and credits.
    void LoadData(qint32 ADR_INR);
    // "Verarbeiten": marks every ticked booking of both lists processed, then fills the lists again.
    void XX_Verarbeiten();

    QListWidget *lstSoll() const { return m_soll; }
    QListWidget *lstHaben() const { return m_haben; }
    QPushButton *cmdVerarbeiten() const { return m_cmdVerarbeiten; }

private:
    void fillList(QListWidget &list, const QString &side);
    void itemChanged(QListWidgetItem *item);
    money::Amount tickedSum(const QListWidget &list, const QString &side) const;

    qint32 m_adrInr = 0;
    money::Amount m_sumSoll;
    money::Amount m_sumHaben;
    QListWidget *m_soll;
    QListWidget *m_haben;
    QPushButton *m_cmdVerarbeiten;
};

// The text with blanks put in front up to the width.
QString XF_RightAlign(const QString &text, int width);

} // namespace accounts::sheet
