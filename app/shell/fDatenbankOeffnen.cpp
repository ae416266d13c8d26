/*
 * Lets the user pick one of the known clubs. setParentObj fills the list with one icon for each
 * club whose folder entry qualifies and stores the club's pointer in the item; Datenbank reads it
 * back from the selected item. The OK and cancel handlers record the outcome in m_cancel before
 * they close the dialog.
 */
#include "shell/fDatenbankOeffnen.h"

#include "platform/ClubFolder.h"
#include "platform/MessageBoxes.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"

#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

// Lets a QVariant carry the club pointer; it has to stand before the first use of fromValue and
// value.
Q_DECLARE_METATYPE(clsDatenbank *)

fDatenbankOeffnen::fDatenbankOeffnen(QWidget *parent) : QDialog(parent), m_list(new QListWidget)
{
    setObjectName(QStringLiteral("fDatenbankOeffnen"));
    setWindowTitle(QStringLiteral("Verein öffnen"));
    m_list->setObjectName(QStringLiteral("MyListView"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(32, 32));
    m_list->setGridSize(QSize(110, 70));
    m_list->setResizeMode(QListView::Adjust);
    // Icon mode lets the user drag entries about unless the movement is fixed.
    m_list->setMovement(QListView::Static);

    auto *tabs = new QTabWidget;
    tabs->addTab(m_list, QStringLiteral("Vereine"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *other = new QPushButton(QStringLiteral("Andere..."));
    other->setObjectName(QStringLiteral("cmdAndere"));
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"));
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    connect(ok, &QPushButton::clicked, this, &fDatenbankOeffnen::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &fDatenbankOeffnen::cmdAbbrechen_Click);
    // A double click takes the same way as OK, including its check for a selected club.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &fDatenbankOeffnen::cmdOK_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(other);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    resize(480, 320);
}

fDatenbankOeffnen::~fDatenbankOeffnen() = default;

void fDatenbankOeffnen::setParentObj(clsDatenbanken *clubs)
{
    // Without clubs the present entries stay; the list is emptied only when it can be filled anew.
    if (!clubs)
        return;
    m_list->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    // The clubs are numbered from 1, so Count itself is a valid index.
    for (qint32 i = 1; i <= clubs->Count(); ++i) {
        clsDatenbank *club = clubs->Item(i);
        // A club whose folder is a link is listed too: opening it refuses it, naming the link.
        const platform::HeldFolder::Entry folder =
            club ? platform::entryAt(club->PfadVEREIN) : platform::HeldFolder::Entry::Nothing;
        if (folder != platform::HeldFolder::Entry::Folder && folder != platform::HeldFolder::Entry::Link)
            continue;
        // Giving the list to the constructor appends the item and makes the list its owner.
        auto *entry = new QListWidgetItem(icon, club->Name, m_list);
        // Only the pointer is kept, so the club must live as long as its entry can be chosen.
        entry->setData(Qt::UserRole, QVariant::fromValue(club));
    }
}

clsDatenbank *fDatenbankOeffnen::Datenbank() const
{
    // An item can stay the current one after its selection was lifted, so both are checked.
    const QListWidgetItem *selected = m_list->currentItem();
    return selected && selected->isSelected() ? selected->data(Qt::UserRole).value<clsDatenbank *>() : nullptr;
}

void fDatenbankOeffnen::cmdOK_Click()
{
    if (!Datenbank()) {
        platform::MsgBox(QStringLiteral("Bitte wählen Sie eine Vorlage aus auf der Ihr Dokument basieren soll."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        // The dialog stays open and m_cancel keeps its value.
        return;
    }
    m_cancel = false;
    accept();
}

void fDatenbankOeffnen::cmdAbbrechen_Click()
{
    m_cancel = true;
    reject();
}
