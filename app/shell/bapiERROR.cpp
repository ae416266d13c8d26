/*
 * Lists error messages and shows the fields of the selected one in tabs below the list. The
 * setParentObj overloads and AddError go through append, which adds a list line and an entry in
 * m_entries together, so the row number serves as the index into both. SelectedError turns the
 * current row into an error, and XX_LoadDetails writes that error's fields into read-only boxes.
 * It runs when the user picks a line and again at the end of each filling method. Removing or
 * reordering lines in only one of the two stores would show the wrong details.
 */
#include "shell/bapiERROR.h"

#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "platform/clsErrors.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The details are read, never looked up: a field with its own caption and without the look-up button.
basisTextbox *field(QWidget *parent, QVBoxLayout *layout, const QString &name, const QString &caption)
{
    basisTextbox *box = controls::inputField(parent, name, caption);
    box->setReadOnly(true);
    layout->addWidget(box);
    return box;
}

basisMultiline *multiline(QWidget *page, const QString &name)
{
    // The page becomes the box's parent and owns it; the layout set on the same page makes the box
    // fill the whole tab.
    auto *box = new basisMultiline(page);
    box->setObjectName(name);
    box->setReadOnly(true);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(box);
    return box;
}

} // namespace

bapiERROR::bapiERROR(QWidget *parent) : QWidget(parent), m_lstErrors(new QListWidget(this))
{
    setObjectName(QStringLiteral("bapiERROR"));
    auto *label = new QLabel(QStringLiteral("Bei der Verarbeitung sind folgende Fehler aufgetreten:"), this);
    label->setObjectName(QStringLiteral("lblErrors"));
    m_lstErrors->setObjectName(QStringLiteral("lstErrors"));
    // A message is read in its line, however long: the line wraps at the list's width and grows as high as its text.
    m_lstErrors->setWordWrap(true);
    m_lstErrors->setTextElideMode(Qt::ElideNone);
    // Adjust lays the lines out again at each resize, so that the wrapping follows the new width;
    // a line's height then changes with it, which is why the sizes must not be treated as uniform.
    m_lstErrors->setResizeMode(QListView::Adjust);
    m_lstErrors->setUniformItemSizes(false);
    m_lstErrors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabDetails"));
    auto *details = new QWidget(tabs);
    auto *rows = new QVBoxLayout(details);
    m_txtNR = field(details, rows, QStringLiteral("txtNR"), QStringLiteral("Nummer"));
    m_txtObjekt = field(details, rows, QStringLiteral("txtObjekt"), QStringLiteral("Objekt"));
    m_txtRoutine = field(details, rows, QStringLiteral("txtRoutine"), QStringLiteral("Routine"));
    m_txtBenutzer = field(details, rows, QStringLiteral("txtBenutzer"), QStringLiteral("Benutzer"));
    m_txtDatum = field(details, rows, QStringLiteral("txtDatum"), QStringLiteral("Datum"));
    m_txtUhrzeit = field(details, rows, QStringLiteral("txtUhrzeit"), QStringLiteral("Uhrzeit"));
    m_txtDatenbank = field(details, rows, QStringLiteral("txtDatenbank"), QStringLiteral("Datenbank"));
    // Takes up the height left over, so that the one-line fields stay together at the top of the
    // tab.
    rows->addStretch(1);
    auto *extra = new QWidget(tabs);
    m_txtZusatz = multiline(extra, QStringLiteral("txtZusatz"));
    auto *original = new QWidget(tabs);
    m_txtOriginalmeldung = multiline(original, QStringLiteral("txtOriginalmeldung"));
    tabs->addTab(details, QStringLiteral("Details"));
    tabs->addTab(extra, QStringLiteral("Zusatz"));
    tabs->addTab(original, QStringLiteral("Originalmeldung"));

    // The layout keeps the list's margin equal on both sides as the panel is resized.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    // Of the height to share, the list gets one part and the tabs two: 300 pixels are split into
    // about 100 and 200. The label has no stretch and keeps its own height.
    layout->addWidget(m_lstErrors, 1);
    layout->addWidget(tabs, 2);

    connect(m_lstErrors, &QListWidget::currentRowChanged, this, [this] { XX_LoadDetails(); });
    // Clicking the line that is already current does not change the row, so the signal above stays
    // silent; this one loads the details in that case too.
    connect(m_lstErrors, &QListWidget::itemClicked, this, [this] { XX_LoadDetails(); });
}

void bapiERROR::setParentObj(clsErrors *errors)
{
    if (!errors)
        return;
    // The collection counts from 1, the list rows from 0. A null entry is skipped by append and
    // leaves no gap in the rows, while the position stored with later lines still counts it.
    for (qint32 i = 1; i <= errors->Count(); ++i)
        append(errors->Item(i), i);
    if (m_lstErrors->count() > 0)
        m_lstErrors->setCurrentRow(0);
    // Needed besides the signal: setCurrentRow emits nothing when row 0 is already current, and
    // with an empty list no row is set at all, so the boxes are blanked here.
    XX_LoadDetails();
}

void bapiERROR::setParentObj(const std::shared_ptr<clsError> &error)
{
    if (!error)
        return;
    // A single error has no place in a collection to count, so its own ColIndex is stored with the
    // line.
    append(error, error->ColIndex);
    if (m_lstErrors->count() > 0)
        m_lstErrors->setCurrentRow(0);
    XX_LoadDetails();
}

void bapiERROR::AddError(const std::shared_ptr<clsError> &error)
{
    if (!error)
        return;
    append(error, error->ColIndex);
    // The null case has returned above, so append has added a line and the last row exists.
    m_lstErrors->setCurrentRow(m_lstErrors->count() - 1);
    XX_LoadDetails();
}

void bapiERROR::append(const std::shared_ptr<clsError> &error, int position)
{
    if (!error)
        return;
    // Giving the list to the constructor puts the line at the end and hands its ownership to the
    // list. The entry is pushed at the end of m_entries to match.
    auto *line = new QListWidgetItem(error->DescriptionOriginal, m_lstErrors);
    line->setData(Qt::UserRole, position);
    m_entries.push_back(error);
}

std::shared_ptr<clsError> bapiERROR::SelectedError() const
{
    const int row = m_lstErrors->currentRow();
    // The row is -1 while nothing is selected; the upper bound covers a line whose entry has not
    // been pushed yet.
    if (row < 0 || row >= int(m_entries.size()))
        return nullptr;
    return m_entries[size_t(row)];
}

void bapiERROR::XX_LoadDetails()
{
    // Holds the error for the whole method; when it is null, every box is emptied, so no details
    // of an earlier selection remain.
    const std::shared_ptr<clsError> error = SelectedError();
    m_txtNR->setText(error ? QString::number(error->NR) : QString());
    m_txtObjekt->setText(error ? error->Objekt : QString());
    m_txtRoutine->setText(error ? error->Routine : QString());
    m_txtBenutzer->setText(error ? error->CurrentUser : QString());
    m_txtDatum->setText(error ? error->Datum : QString());
    m_txtUhrzeit->setText(error ? error->Uhrzeit : QString());
    m_txtDatenbank->setText(error ? error->Databasename : QString());
    m_txtZusatz->setText(error ? error->Zusatz : QString());
    m_txtOriginalmeldung->setText(error ? error->DescriptionOriginal : QString());
}
