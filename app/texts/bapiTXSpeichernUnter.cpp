#include "texts/bapiTXSpeichernUnter.h"

#include "controls/basisCheckbox.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "platform/PlainText.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"
#include "tavoro/texts/clsTXORDNER.h"
#include "texts/screens/bapiTXOrdnerTreeView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace texts {

namespace {

const QString saveAsPanelName = QStringLiteral("bapiTXSpeichernUnter");

// The address of that number, in a list of its own; empty when it is gone.
std::shared_ptr<clsADRESSEN> addressList(clsApplication &root, qint32 address)
{
    auto list = std::make_shared<clsADRESSEN>();
    list->setParent(&root);
    list->OpenCollection(QStringLiteral("SELECT ADRESSEN.* FROM ADRESSEN WHERE ADR_INR = ?"), QVariantList{address},
                         true, false);
    return list;
}

} // namespace

bapiTXSpeichernUnter::bapiTXSpeichernUnter(QWidget *parent)
    : QWidget(parent), m_optDokument(new QRadioButton(QStringLiteral("Dokument"))),
      m_optVorlage(new QRadioButton(QStringLiteral("Briefvorlage"))),
      m_optListenvorlage(new QRadioButton(QStringLiteral("Listenvorlage"))), m_txtTitel(new basisTextbox),
      m_txtNotiz(new basisMultiline), m_chkApplyChangesToAll(new basisCheckbox),
      m_lblApplyChangesToAll(new platform::PlainLabel(
          QStringLiteral("Dokumenteneigenschaften beim Speichern auf alle Personen im Serienbrief anwenden."))),
      m_folders(new textscreens::bapiTXOrdnerTreeView)
{
    m_folders->ShowPopUp = false;
    setObjectName(saveAsPanelName);
    m_optDokument->setObjectName(QStringLiteral("optDokument"));
    m_optVorlage->setObjectName(QStringLiteral("optVorlage"));
    m_optListenvorlage->setObjectName(QStringLiteral("optListenvorlage"));
    m_txtTitel->setObjectName(QStringLiteral("txtTitel"));
    m_txtTitel->setCaption(QStringLiteral("Titel"));
    m_txtTitel->setButtonCaption(QString());
    m_txtNotiz->setObjectName(QStringLiteral("txtNotiz"));
    m_chkApplyChangesToAll->setObjectName(QStringLiteral("chkApplyChangesToAll"));
    m_chkApplyChangesToAll->setShowLabel(false);
    m_lblApplyChangesToAll->setObjectName(QStringLiteral("lblApplyChangesToAll"));
    m_lblApplyChangesToAll->setWordWrap(true);

    auto *kinds = new QGroupBox(QStringLiteral("Speichern als..."));
    auto *kindRow = new QVBoxLayout(kinds);
    for (QRadioButton *option : {m_optDokument, m_optVorlage, m_optListenvorlage})
        kindRow->addWidget(option);
    // The analyser does not see that the box above owns its layout.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
    auto *extra = new QGroupBox(QStringLiteral("Zusatzinformationen"));
    auto *extraColumn = new QVBoxLayout(extra);
    extraColumn->addWidget(m_txtTitel);
    auto *noteLabel = new platform::PlainLabel(QStringLiteral("Notiz"));
    noteLabel->setObjectName(QStringLiteral("Label2"));
    extraColumn->addWidget(noteLabel);
    extraColumn->addWidget(m_txtNotiz);
    auto *options = new QGroupBox(QStringLiteral("Optionen"));
    auto *optionRow = new QHBoxLayout(options);
    optionRow->addWidget(m_chkApplyChangesToAll);
    optionRow->addWidget(m_lblApplyChangesToAll, 1);
    auto *folderLabel = new platform::PlainLabel(QStringLiteral("Ordner"));
    folderLabel->setObjectName(QStringLiteral("Label1"));

    auto *left = new QVBoxLayout;
    left->addWidget(kinds);
    left->addWidget(extra);
    left->addWidget(options);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(folderLabel);
    right->addWidget(m_folders, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);

    m_optDokument->setChecked(true);
    const auto clicked = [this](qint32 art) {
        return [this, art](bool checked) {
            if (checked)
                chooseKind(art);
        };
    };
    connect(m_optDokument, &QRadioButton::toggled, this, clicked(txDokument));
    connect(m_optVorlage, &QRadioButton::toggled, this, clicked(txBriefvorlage));
    connect(m_optListenvorlage, &QRadioButton::toggled, this, clicked(txListenvorlage));
    connect(m_chkApplyChangesToAll, &basisCheckbox::Click, this,
            [this] { Q_EMIT ApplyChangesToAll(m_chkApplyChangesToAll->Value() == QLatin1String("1")); });
}

qint32 bapiTXSpeichernUnter::rowCount() const
{
    const auto rows = m_document ? m_document->TXDatasource() : nullptr;
    return rows ? rows->CountAll() : 0;
}

void bapiTXSpeichernUnter::setParentObj(clsTXDOKUMENTEItem *document)
{
    m_document = nullptr; // no kind change reaches the old document while the options are set anew
    if (!document) {
        m_optDokument->setChecked(true);
        m_txtTitel->setText(QString());
        m_txtNotiz->setText(QString());
        m_folders->clear();
        return;
    }
    m_txtTitel->setText(document->TITEL());
    m_txtNotiz->setText(document->NOTIZ());
    m_document = document;
    const qint32 rows = rowCount();
    m_optDokument->setEnabled(!m_readOnly);
    if (document->Status() == pattern::StatusNew && rows == 0) {
        m_optDokument->setEnabled(false);
        (document->ART() == txListenvorlage ? m_optListenvorlage : m_optVorlage)->setChecked(true);
        chooseKind(document->ART() == txListenvorlage ? txListenvorlage : txBriefvorlage);
    }
    m_chkApplyChangesToAll->setReadOnly(rows < 2);
    m_lblApplyChangesToAll->setEnabled(rows > 1);
    m_chkApplyChangesToAll->setValue(rows > 1 ? QStringLiteral("1") : QStringLiteral("0"));
    fillTree();
}

void bapiTXSpeichernUnter::fillTree()
{
    if (!m_document)
        return;
    const qint32 rows = rowCount();
    m_chkApplyChangesToAll->setValue(rows > 1 && m_document->ART() == txDokument ? QStringLiteral("1")
                                                                                 : QStringLiteral("0"));
    clsApplication *root = basAllgemein::currentApplication();
    const qint32 art = m_document->ART();
    m_recipient.reset();
    if (art == txBriefvorlage || art == txListenvorlage) {
        (art == txBriefvorlage ? m_optVorlage : m_optListenvorlage)->setChecked(true);
        m_folders->setParentObj(root ? root->TXVorlagenOrdner() : nullptr);
    } else {
        m_optDokument->setChecked(true);
        // A letter to one recipient goes into the standard folders or one of that address's own sub-folders.
        const auto rowsList = m_document->TXDatasource();
        const auto only = rows == 1 && rowsList ? rowsList->Item(1) : nullptr;
        if (only && root)
            m_recipient = addressList(*root, only->ADR_INR());
        if (m_recipient && m_recipient->CountAll() > 0)
            m_folders->setParentObj(m_recipient->Item(1));
        else
            m_folders->setParentObj(root ? root->TXOrdner() : nullptr);
    }
    if (m_document->ID_ORDNER() > 0)
        m_folders->SetSelectedFolder(m_document->ID_ORDNER());
}

void bapiTXSpeichernUnter::chooseKind(qint32 art)
{
    if (!m_document || m_document->ART() == art)
        return;
    m_document->setART(art);
    fillTree();
    if (art == txDokument) {
        m_chkApplyChangesToAll->setReadOnly(rowCount() < 2);
        m_lblApplyChangesToAll->setEnabled(rowCount() > 1);
        Q_EMIT SwitchToDokument();
    } else if (art == txBriefvorlage) {
        m_chkApplyChangesToAll->setReadOnly(true);
        m_chkApplyChangesToAll->setValue(QStringLiteral("0"));
        m_lblApplyChangesToAll->setEnabled(false);
        Q_EMIT SwitchToVorlage();
    }
}

void bapiTXSpeichernUnter::setReadOnly(bool value)
{
    m_readOnly = value;
    for (QRadioButton *option : {m_optDokument, m_optVorlage, m_optListenvorlage})
        option->setEnabled(!value);
    m_txtTitel->setReadOnly(value);
    m_txtNotiz->setReadOnly(value);
}

qint32 bapiTXSpeichernUnter::SelectedTreeViewItem() const
{
    return m_folders->ID_ORDNER();
}

bool bapiTXSpeichernUnter::DataToBapi()
{
    if (!m_document)
        return false;
    m_document->setTITEL(m_txtTitel->Text());
    m_document->setNOTIZ(m_txtNotiz->Text());
    m_document->setART(m_optListenvorlage->isChecked() ? txListenvorlage
                       : m_optVorlage->isChecked()     ? txBriefvorlage
                                                       : txDokument);
    const qint32 folder = SelectedTreeViewItem();
    if (folder <= 0) {
        basAllgemein::ErrorHandling(91, QStringLiteral("Es ist kein Ordner gewählt."), saveAsPanelName,
                                    QStringLiteral("DataToBapi"));
        return false;
    }
    m_document->setID_ORDNER(folder);
    m_document->ApplyChangesToAll = m_chkApplyChangesToAll->Value() == QLatin1String("1");
    return true;
}

} // namespace texts
