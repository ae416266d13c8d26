/*
 * Lets the user tick unprocessed debit and credit bookings of one member and mark them as
 * processed together once both sides are equal. LoadData sets the member and fills both lists; a
 * tick runs itemChanged, which sums that side from the database and enables the button when the
 * two sums agree. XX_Verarbeiten relies on that button state, marks the ticked bookings and loads
 * the lists again.
 */
#include "accounts/sheet/MV_fBuchungenVerarbeiten.h"

#include "dblayer/clsDbLayer.h"
#include "forms/Layout.h"
#include "members/MemberRights.h"
#include "platform/PlainText.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/BookingMarks.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace accounts::sheet {

namespace {

const QString MV_fBuchungenVerarbeitenObjekt = QStringLiteral("MV_fBuchungenVerarbeiten");

clsDbLayer *MV_fBuchungenVerarbeitenLayer()
{
    clsApplication *application = basAllgemein::currentApplication();
    return application ? application->MITGL_DBLayer() : nullptr;
}

QListWidget *MV_fBuchungenVerarbeitenList(QWidget *parent, const char *name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    // With a fixed-width font the amounts padded by XF_RightAlign stand below each other.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return list;
}

} // namespace

// At width 10 the text 12,50 gets five blanks in front. Longer text comes back whole, since the
// last argument forbids cutting.
QString XF_RightAlign(const QString &text, int width)
{
    return text.rightJustified(width, QLatin1Char(' '), false);
}

MV_fBuchungenVerarbeiten::MV_fBuchungenVerarbeiten(QWidget *parent)
    : QDialog(parent), m_soll(MV_fBuchungenVerarbeitenList(this, "lstSoll")),
      m_haben(MV_fBuchungenVerarbeitenList(this, "lstHaben")),
      m_cmdVerarbeiten(new QPushButton(QStringLiteral("Verarbeiten"), this))
{
    setObjectName(MV_fBuchungenVerarbeitenObjekt);
    setWindowTitle(QStringLiteral("Buchungen verarbeiten"));
    auto *note = new platform::PlainLabel(
        QStringLiteral("Um nicht verarbeitete Buchungen als verarbeitet zu kennzeichnen, müssen Sie erstens eine "
                       "Soll-Buchung aus der oberen Liste wählen und dann die zugehörige(n) Haben-Buchung(en). Falls "
                       "die Soll- und Haben-Seite sich aufhebt können diese miteinander verarbeitet werden."),
        this);
    note->setWordWrap(true);
    m_cmdVerarbeiten->setObjectName(QStringLiteral("cmdVerarbeiten"));
    m_cmdVerarbeiten->setEnabled(false);
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("cmdSchliessen"));
    connect(m_cmdVerarbeiten, &QPushButton::clicked, this, &MV_fBuchungenVerarbeiten::XX_Verarbeiten);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    for (QListWidget *list : {m_soll, m_haben})
        connect(list, &QListWidget::itemChanged, this, &MV_fBuchungenVerarbeiten::itemChanged);
    forms::column(this, {note, forms::group(QStringLiteral("Soll-Buchungen"), {m_soll}),
                         forms::group(QStringLiteral("Haben-Buchungen"), {m_haben}),
                         forms::row({forms::stretch, m_cmdVerarbeiten, close})});
    resize(640, 480);
}

void MV_fBuchungenVerarbeiten::LoadData(qint32 ADR_INR)
{
    // Stored first, because fillList binds it in its query and XX_Verarbeiten loads again with it.
    m_adrInr = ADR_INR;
    fillList(*m_soll, QStringLiteral("SOLL"));
    fillList(*m_haben, QStringLiteral("HABEN"));
}

void MV_fBuchungenVerarbeiten::fillList(QListWidget &list, const QString &side)
{
    // Setting flags, state and data on an entry in the list would fire itemChanged, and with it a
    // round of sum queries, for each new line. The blocker holds until the method is left, early
    // returns included.
    const QSignalBlocker quiet(&list);
    // Cleared before the database is looked for, so a failed load leaves an empty list and not the
    // bookings of another member.
    list.clear();
    clsDbLayer *db = MV_fBuchungenVerarbeitenLayer();
    if (!db)
        return;
    // side is one of the two column names above; the owner is a bound value.
    const DBRecordsetPtr rows = db->OpenRecordset(
        QStringLiteral("SELECT * FROM BJOURNAL WHERE bjoKZVerarbeitet=FALSE AND ART in ('1', '4') AND %1 <> 0 AND "
                       "ADR_INR = ? ORDER BY BS_NR ASC, %1 ASC")
            .arg(side),
        QVariantList{m_adrInr}, MV_fBuchungenVerarbeitenObjekt, QStringLiteral("LoadData"), dbOpenDynaset);
    if (!rows)
        return;
    // A booking of 5 March 2024 with BS_NR 12, an amount of 12,50 and the text Beitrag reads
    // 05.03.2024 [BS 00012]      12,50 € - Beitrag. A missing date or BS_NR is left out, and the
    // text ends after 30 characters.
    for (; !rows->Eof(); rows->MoveNext()) {
        QString line;
        const QVariant date = rows->FieldValue(QStringLiteral("BUCH_DAT"));
        if (date.toDateTime().isValid())
            line += date.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
        const QVariant key = rows->FieldValue(QStringLiteral("BS_NR"));
        if (!key.isNull())
            line += QStringLiteral(" [BS %1]").arg(key.toInt(), 5, 10, QLatin1Char('0'));
        const money::Amount amount = money::Amount::fromDouble(rows->FieldValue(side).toDouble());
        line += QLatin1Char(' ') + XF_RightAlign(amount.format(QStringLiteral("#0.00")), 10) + QStringLiteral(" €");
        line += QStringLiteral(" - ") + rows->FieldValue(QStringLiteral("BUCH_TEXT")).toString().left(30);
        auto *entry = new QListWidgetItem(line, &list);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only once a check state is set, so the unticked state is set as
        // well.
        entry->setCheckState(Qt::Unchecked);
        // The ID ties the line to its booking; tickedSum and XX_Verarbeiten read it back.
        entry->setData(Qt::UserRole, rows->FieldValue(QStringLiteral("ID")).toInt());
    }
}

// Runs one query per ticked line. Without a database the sum is 0, which keeps the button
// disabled, and a booking that is gone adds nothing.
money::Amount MV_fBuchungenVerarbeiten::tickedSum(const QListWidget &list, const QString &side) const
{
    money::Amount sum;
    clsDbLayer *db = MV_fBuchungenVerarbeitenLayer();
    if (!db)
        return sum;
    // The amounts as stored now, not as the lines show them.
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem *entry = list.item(row);
        if (entry->checkState() != Qt::Checked)
            continue;
        const DBRecordsetPtr amount = db->OpenRecordset(
            QStringLiteral("SELECT %1 FROM BJOURNAL WHERE ID = ?").arg(side), QVariantList{entry->data(Qt::UserRole)},
            MV_fBuchungenVerarbeitenObjekt, QStringLiteral("Summe"), dbOpenDynaset);
        // Added up as Amount and not as double, so that binary rounding cannot upset the
        // comparison in itemChanged: as doubles, 0.1 + 0.2 is not equal to 0.3.
        if (amount && !amount->Eof())
            sum += money::Amount::fromDouble(amount->FieldValue(side).toDouble());
    }
    return sum;
}

// Sums only the side whose entry changed; the other sum stays from its last change. A debit of 30
// against credits of 10 and 20 enables the button, against 10 alone it does not.
void MV_fBuchungenVerarbeiten::itemChanged(QListWidgetItem *item)
{
    if (item->listWidget() == m_soll)
        m_sumSoll = tickedSum(*m_soll, QStringLiteral("SOLL"));
    else
        m_sumHaben = tickedSum(*m_haben, QStringLiteral("HABEN"));
    // Settled only what cancels out to the cent; nothing ticked on one side settles nothing.
    m_cmdVerarbeiten->setEnabled(!m_sumSoll.isZero() && !m_sumHaben.isZero() && m_sumSoll == m_sumHaben);
}

void MV_fBuchungenVerarbeiten::XX_Verarbeiten()
{
    clsApplication *application = basAllgemein::currentApplication();
    clsDbLayer *db = MV_fBuchungenVerarbeitenLayer();
    // The button's state stands for equal sums, so it is tested here too, in case the slot is
    // reached by another way than a click.
    if (!application || !db || !m_cmdVerarbeiten->isEnabled() || !members::mayChange(members::RechtAdresseAendern))
        return;
    QList<qint32> ticked;
    for (const QListWidget *list : {m_soll, m_haben}) {
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem *entry = list->item(row);
            // An entry without an ID yields 0 and is passed over below.
            const qint32 id = entry->data(Qt::UserRole).toInt();
            if (entry->checkState() == Qt::Checked && id > 0)
                ticked << id;
        }
    }
    // Both sides are marked together or not at all.
    if (!members::markBookingsProcessed(application->context(), ticked))
        return;
    // Reached only after the marking succeeded; otherwise ticks and sums stay. The reset is done
    // by hand because LoadData fills the lists with signals blocked, so itemChanged does not run.
    m_sumSoll = {};
    m_sumHaben = {};
    m_cmdVerarbeiten->setEnabled(false);
    LoadData(m_adrInr);
}

} // namespace accounts::sheet
