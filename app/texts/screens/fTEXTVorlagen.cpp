/*
 * Lets the user pick the letter template a new document is based on, with a small picture of its
 * first page. chooseLetterTemplate fills the dialog, enables the list, runs it modally and returns
 * the choice, or nullptr when cancelled. The list widget and m_offered run in parallel, so a row
 * number leads to its template through itemOf. The choice is held in m_vorlage; OK demands one,
 * and a double click sets it and closes the dialog in one go.
 */
#include "fTEXTVorlagen.h"

#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/RichTextDocument.h"
#include "platform/RichTextPages.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "TextScreenServices.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace textscreens {

bapiTXVorlagenDlg::bapiTXVorlagenDlg(QWidget *parent)
    : QWidget(parent), m_list(new QListWidget(this)), m_preview(new QGroupBox(QStringLiteral("Vorschau"), this)),
      m_page(new platform::PlainLabel(m_preview))
{
    setObjectName(QStringLiteral("bapiTXVorlagenDlg"));
    m_list->setObjectName(QStringLiteral("ListView"));
    // A list, not icons: a long title stays readable.
    m_list->setViewMode(QListView::ListMode);
    // The list stays disabled until setReadOnly(false) is called.
    m_list->setEnabled(false);
    m_preview->setObjectName(QStringLiteral("Vorschau"));
    m_preview->setMinimumWidth(180);
    m_page->setObjectName(QStringLiteral("bapiPREVIEW"));
    m_page->setAlignment(Qt::AlignCenter);
    forms::column(m_preview, {m_page, forms::stretch});
    forms::column(this, {forms::row({forms::wide(m_list, 3), m_preview})});
    // The entry clicked, or marked with the keyboard, is the template chosen.
    const auto choose = [this](QListWidgetItem *entry) {
        // One mouse click can raise both itemClicked and currentItemChanged; comparing with
        // m_vorlage loads the preview only once.
        if (const auto item = entry ? itemOf(m_list->row(entry)) : nullptr; item && item != m_vorlage) {
            m_vorlage = item;
            XX_LoadPreview();
        }
    };
    connect(m_list, &QListWidget::itemClicked, this, choose);
    connect(m_list, &QListWidget::currentItemChanged, this, [choose](QListWidgetItem *entry) {
        // An entry can become current without being marked, for instance when the list gets the
        // focus; that is no choice.
        if (entry && entry->isSelected())
            choose(entry);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        const auto item = itemOf(m_list->currentRow());
        if (!item)
            return;
        // Set before the signal, because the dialog accepts on DblClick without checking for a
        // template.
        m_vorlage = item;
        Q_EMIT DblClick();
    });
}

void bapiTXVorlagenDlg::setParentObj(std::shared_ptr<clsTXDOKUMENTE> templates)
{
    m_parentObj = std::move(templates);
    if (!m_parentObj) {
        m_list->clear();
        m_offered.clear();
        return;
    }
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (int position = 1; position <= m_parentObj->CountAll(); ++position) {
        const auto item = m_parentObj->Item(position);
        // A template without its file cannot be the base of a letter.
        if (!item || !bodyExists(*item))
            continue;
        // Both lists grow together, as rows and positions drift apart once a template is skipped:
        // if position 2 has no file, row 1 holds the template at position 3.
        m_list->addItem(new QListWidgetItem(icon, item->TITEL()));
        m_offered.push_back(item);
    }
}

void bapiTXVorlagenDlg::setReadOnly(bool value)
{
    m_readOnly = value;
    m_list->setEnabled(!value);
}

void bapiTXVorlagenDlg::XX_LoadPreview()
{
    // Cleared first, so a template that cannot be loaded leaves an empty preview and not the
    // previous picture.
    m_page->clear();
    richtext::Document document;
    if (!m_vorlage || !bodyExists(*m_vorlage) || !document.load(m_vorlage->BodyPath()))
        return;
    // The page at 19 percent of the screen's size.
    const double dpi = logicalDpiX() * 0.19;
    const richtext::PageSetup &page = document.page;
    // Page sizes are in 1/1440 inch. At 96 dpi the scale is 18.24 dots per inch, so a width of
    // 11520 is 8 inches and gives 146 pixels.
    QImage picture(qRound(page.width / 1440.0 * dpi), qRound(page.height / 1440.0 * dpi), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the paper has to be painted first.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Only what the first page shows is laid out.
    richtext::Pages(document, 1).draw(painter, 0, dpi);
    // The painter must let go of the picture before it is converted.
    painter.end();
    m_page->setPixmap(QPixmap::fromImage(picture));
}

std::shared_ptr<clsTXDOKUMENTEItem> bapiTXVorlagenDlg::itemOf(int row) const
{
    // currentRow() is -1 without a current entry, which gives nullptr here.
    return row >= 0 && row < int(m_offered.size()) ? m_offered[size_t(row)] : nullptr;
}

fTEXTVorlagen::fTEXTVorlagen(QWidget *parent) : QDialog(parent), m_chooser(new bapiTXVorlagenDlg(this))
{
    setObjectName(QStringLiteral("fTEXTVorlagen"));
    setWindowTitle(QStringLiteral("Vorlagen"));
    m_chooser->setObjectName(QStringLiteral("bapiTXAllgemein"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->addTab(m_chooser, QStringLiteral("Vorlagen"));
    // "Abbrechen" answers with no template, as closing the window does: the letter is not made.
    const DialogButtons buttons = okCancelRow(this);
    forms::column(this, {tabs, buttons.row});
    resize(560, 340);
    connect(buttons.ok, &QPushButton::clicked, this, &fTEXTVorlagen::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, [this] {
        Cancel = true;
        reject();
    });
    connect(m_chooser, &bapiTXVorlagenDlg::DblClick, this, [this] {
        Cancel = false;
        accept();
    });
}

void fTEXTVorlagen::setParentObj(std::shared_ptr<clsTXDOKUMENTE> templates)
{
    m_parentObj = templates;
    m_chooser->setParentObj(std::move(templates));
}

void fTEXTVorlagen::cmdOK_Click()
{
    // Without a choice the dialog stays open, so an accepted dialog always has a template.
    if (!m_chooser->Vorlage()) {
        platform::MsgBox(QStringLiteral("Bitte wählen Sie eine Vorlage aus auf der Ihr Dokument basieren soll."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    Cancel = false;
    accept();
}

std::shared_ptr<clsTXDOKUMENTEItem> chooseLetterTemplate(QWidget *parent)
{
    clsApplication *root = textRoot();
    if (!root)
        return nullptr;
    fTEXTVorlagen dialog(parent);
    dialog.setParentObj(root->TXVorlagenBriefe());
    // Needed before showing, as the disabled list would let nothing be chosen.
    dialog.setReadOnly(false);
    platform::ShowModal(dialog);
    // The shared pointer keeps the template alive after the dialog is gone.
    return dialog.Cancel ? nullptr : dialog.Vorlage();
}

} // namespace textscreens
