/*
 * Builds the shared parts of the format dialogs: the button row wired to accept and reject, and
 * the alignment box.
 */
#include "texts/commands/DialogParts.h"

#include "controls/DialogButtons.h"
#include "forms/Layout.h"

#include <QComboBox>
#include <QDialog>

#include <array>

namespace texts {

void layOutAboveOkCancel(QDialog &dialog, QLayout *fields)
{
    const DialogButtons buttons = okCancelRow(&dialog);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    forms::column(&dialog, {fields, buttons.row});
}

QComboBox *alignmentBox(QWidget *parent, Qt::Alignment current, bool justify)
{
    static const std::array<std::pair<Qt::Alignment, const char *>, 4> alignments = {{
        {Qt::AlignLeft, "Links"},
        {Qt::AlignHCenter, "Zentriert"},
        {Qt::AlignRight, "Rechts"},
        {Qt::AlignJustify, "Blocksatz"},
    }};
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cboAusrichtung"));
    for (const auto &[alignment, caption] : alignments) {
        // Without this entry a justified `current` matches nothing, and the box stays on "Links",
        // its first item.
        if (alignment == Qt::AlignJustify && !justify)
            continue;
        box->addItem(QString::fromUtf8(caption), int(alignment));
        // The mask drops vertical flags, so right combined with vertically centred still picks
        // "Rechts". The index is that of the item just added, which stays correct when an entry is
        // skipped.
        if (current & alignment & Qt::AlignHorizontal_Mask)
            box->setCurrentIndex(box->count() - 1);
    }
    return box;
}

} // namespace texts
