#include "controls/basisTextbox.h"

#include "controls/basisTextboxInputs.h"
#include "controls/basisTextboxKeys.h"
#include "controls/basisTextboxMetrics.h"
#include "controls/basisTextboxRules.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/HookRegistry.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "tavoro/core/basAllgemein.h"

#include <array>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using namespace controls;

namespace {

const QString objectNameText = QStringLiteral("basisTextbox");
constexpr int buttonWidthTwips = 330;
constexpr int gapTwips = 60;

// The program installs the reader of the user's stored option; until then the whole text is selected, the
// option's default.
int defaultTextboxSel()
{
    return 2;
}

struct TextboxHooks
{
    basisTextbox::TextboxSelReader selReader;
};
using TextboxHookRegistry = platform::HookRegistry<TextboxHooks>;

QColor infoBackground()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}
QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

// The five button pictures: a calendar sheet, a note with a pencil, a card with a figure, binoculars, a pen.
QIcon drawnButtonIcon(QStyle *style, int picture)
{
    switch (picture) {
    case 2:
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case 3:
        return style->standardIcon(QStyle::SP_FileDialogInfoView);
    case 4:
        return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case 5:
        return style->standardIcon(QStyle::SP_DialogSaveButton);
    default:
        return style->standardIcon(QStyle::SP_FileDialogListView);
    }
}

// A style draws its standard pictures anew on every request, and a record window makes a field with its button by
// the dozen: each picture is drawn once per style. The pictures are never destroyed, so that none outlives the
// application's graphics at exit.
QIcon buttonIcon(QStyle *style, int picture)
{
    struct Drawn
    {
        QPointer<QStyle> style;
        std::array<QIcon, 6> pictures;
    };
    static auto *drawn = new Drawn;
    if (drawn->style.data() != style) {
        drawn->pictures.fill(QIcon());
        drawn->style = style;
    }
    QIcon &kept = drawn->pictures[picture >= 2 && picture <= 5 ? size_t(picture) : 0];
    if (kept.isNull())
        kept = drawnButtonIcon(style, picture);
    return kept;
}

} // namespace

basisTextbox::TextboxSelReader basisTextbox::setTextboxSelReader(TextboxSelReader reader)
{
    return TextboxHookRegistry::install(&TextboxHooks::selReader, std::move(reader));
}

basisTextbox::basisTextbox(QWidget *parent) : basisLabelledField(parent, Height::OneLine)
{
    m_lblNr = new platform::PlainLabel(this);
    m_lblNr->setObjectName(QStringLiteral("lblNr"));
    m_lblNr->hide();
    m_lblBeforeControl = new platform::PlainLabel(this);
    m_lblBeforeControl->setObjectName(QStringLiteral("lblBeforeControl"));
    m_lblBeforeControl->hide();
    m_cmdButton = new QToolButton(this);
    m_cmdButton->setObjectName(QStringLiteral("cmdButton"));
    m_cmdButton->setFixedSize(px(buttonWidthTwips), px(fieldHeightTwips));
    m_cmdButton->setToolTip(platform::plainToolTip(m_buttonCaption));
    m_cmdButton->setIcon(buttonIcon(style(), m_buttonPicture));
    connect(m_cmdButton, &QToolButton::clicked, this, &basisTextbox::pressButton);
    // The button is part of the field, never a stop of Tab of its own: F4 in the input presses it.
    m_cmdButton->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::NoFocus);
    createInput();
}

// The input goes first, while the field is still whole: a focused input that is destroyed later would report
// its leaving to a field that no longer exists.
basisTextbox::~basisTextbox()
{
    delete input();
}

bool basisTextbox::requireInput(const char *member) const
{
    if (input())
        return true;
    basAllgemein::ErrorHandling(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                                objectNameText, QString::fromLatin1(member));
    return false;
}

QLineEdit *basisTextbox::textBox() const
{
    return qobject_cast<QLineEdit *>(input());
}
QComboBox *basisTextbox::comboBox() const
{
    return qobject_cast<QComboBox *>(input());
}

// ---- properties ----

QColor basisTextbox::lockedBackground() const
{
    return buttonFace();
}

QString basisTextbox::ButtonCaption() const
{
    return m_buttonCaption;
}

void basisTextbox::setButtonCaption(const QString &value)
{
    m_buttonCaption = value;
    m_cmdButton->setToolTip(platform::plainToolTip(value));
    layoutField();
}

void basisTextbox::setInputFormat(int value)
{
    m_inputFormat = value;
    if (value == fmtDate) {
        setButtonCaption(QStringLiteral("Wählen"));
        setButtonPicture(1);
        setMaxLength(10);
    }
    // A choice field's input takes nothing typed, a combo's included.
    lockInput(ReadOnly());
    layoutField();
}

QString basisTextbox::TextBeforeControl() const
{
    return m_lblBeforeControl->text();
}

void basisTextbox::setTextBeforeControl(const QString &value)
{
    m_lblBeforeControl->setText(value);
    m_lblBeforeControl->adjustSize();
    layoutField();
}

void basisTextbox::setTyp(int value)
{
    m_typ = value;
    createInput();
}

// The program has no string table: a number asks for a caption that does not exist, so only the reset remains.
void basisTextbox::setRessourceID(int)
{
    m_ressourceID = 0;
}

bool basisTextbox::IsDirty() const
{
    if (!requireInput("IsDirty (Get)"))
        return false;
    return inputEdited();
}

void basisTextbox::setIsDirty(bool value)
{
    if (!requireInput("IsDirty (Let)"))
        return;
    setInputEdited(value);
}

void basisTextbox::setButtonPicture(int value)
{
    m_buttonPicture = value;
    m_cmdButton->setIcon(buttonIcon(style(), value));
}

QString basisTextbox::Text() const
{
    if (!requireInput("Text (Get)"))
        return {};
    if (auto *box = textBox())
        return box->text();
    return comboBox()->currentText();
}

void basisTextbox::setText(const QString &value)
{
    if (!requireInput("Text (Let)"))
        return;
    setInputText(value);
}

void basisTextbox::setInputText(const QString &value)
{
    if (auto *box = textBox()) {
        // MaxLength limits what the user types and pastes, not what the field shows: an amount it formats
        // ("1.234.567,89" in a field of 10 characters) or a text the program puts there is shown whole, never cut.
        box->setMaxLength(m_maxLength > 0 ? qMax(m_maxLength, int(value.size())) : 32767);
        box->setText(value);
    } else if (auto *combo = comboBox()) {
        combo->setEditText(value);
        // The entry shown is the list's current one, so that the arrow keys step on from it; that is no choice.
        if (const int index = combo->findText(value); index >= 0 && index != combo->currentIndex()) {
            m_quietChoice = true;
            combo->setCurrentIndex(index);
            m_quietChoice = false;
        }
    }
}

void basisTextbox::setMaxLength(int value)
{
    m_maxLength = value;
    // A line edit knows no "unlimited"; its own default stands for it. A text longer already stays whole.
    if (auto *box = textBox())
        box->setMaxLength(value > 0 ? qMax(value, int(box->text().size())) : 32767);
}

QString basisTextbox::Caption2() const
{
    return m_lblNr->text();
}

void basisTextbox::setCaption2(const QString &value)
{
    if (value.isEmpty())
        m_lblNr->clear();
    else if (conv::IsNumeric(value))
        m_lblNr->setText(QString::number(qlonglong(conv::CDbl(value))));
    m_tag = value;
}

QString basisTextbox::TagValue() const
{
    return m_tag.toString();
}

// ---- the input ----

void basisTextbox::createInput()
{
    if (QWidget *old = input()) {
        old->hide();
        delete old;
    }
    QWidget *created = nullptr;
    if (m_typ == 1) {
        auto *combo = new TextboxComboBox(this, this);
        combo->setObjectName(QStringLiteral("cboCombo"));
        connect(combo, &QComboBox::editTextChanged, this, &basisTextbox::Change);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_quietChoice)
                cboCombo_Click();
        });
        created = combo;
    } else if (m_typ == 0) {
        auto *box = new TextboxLineEdit(this, this);
        box->setObjectName(QStringLiteral("txtTextbox"));
        if (m_maxLength > 0)
            box->setMaxLength(m_maxLength);
        connect(box, &QLineEdit::textChanged, this, &basisTextbox::Change);
        created = box;
    } else {
        return; // no input; the next member that needs one reports it
    }
    created->setFixedHeight(px(fieldHeightTwips));
    setInput(created);
}

int basisTextbox::trailingWidth() const
{
    return ButtonCaption().isEmpty() ? 0 : m_cmdButton->width() + px(gapTwips);
}

// The button at the right edge and the text before the input join what the labelled field lays out.
void basisTextbox::layoutField()
{
    const bool hasButton = !ButtonCaption().isEmpty();
    m_cmdButton->setVisible(hasButton);
    basisLabelledField::layoutField();
    if (!input())
        return;
    const QString before = m_lblBeforeControl->text();
    const bool showBefore = !before.isEmpty() && before != QStringLiteral("XXXX");
    m_lblBeforeControl->setVisible(showBefore);
    if (showBefore) {
        m_lblBeforeControl->move(inputLeft() - (m_lblBeforeControl->width() + px(gapTwips)),
                                 (height() - m_lblBeforeControl->height()) / 2 - px(20));
    }
    if (hasButton)
        m_cmdButton->move(width() - m_cmdButton->width(), 0);
}

void basisTextbox::applyReadOnly()
{
    if (m_buttonAutoEnable)
        m_cmdButton->setEnabled(!ReadOnly());
    basisLabelledField::applyReadOnly();
}

// A locked input keeps the focus and its text can be selected and copied; only its text cannot change.
void basisTextbox::lockInput(bool locked)
{
    if (auto *box = textBox()) {
        box->setReadOnly(locked);
    } else if (auto *combo = dynamic_cast<TextboxComboBox *>(input())) {
        combo->setLocked(locked);
        // A choice field's text is only ever one of its entries: a letter chooses the entry it begins
        // (comboKeyPress), and nothing can be typed or pasted beside it.
        combo->lineEdit()->setReadOnly(locked || m_inputFormat == fmtChoice);
    }
}

// ---- events of the inputs ----

int basisTextbox::keyFilter(int keyAscii, QString *refusal)
{
    KeyFilterInput input;
    input.readOnly = ReadOnly();
    input.maxLength = m_maxLength;
    input.inputFormat = m_inputFormat;
    input.allowedChars = m_allowedChars;
    if (auto *box = textBox()) {
        input.text = box->text();
        input.selectionStart = box->selectionStart();
        input.selectionLength = box->selectedText().size();
    } else if (auto *combo = comboBox()) {
        input.text = combo->currentText();
        input.selectionStart = combo->lineEdit()->selectionStart();
        input.selectionLength = combo->lineEdit()->selectedText().size();
    }
    // Over an empty or wholly selected text the minus is the sign the amount is typed with.
    if (keyAscii == '-' && input.inputFormat == fmtAmount && minusStartsAmount(input)) {
        setIsDirty(true);
        return keyAscii;
    }
    if (keyAscii == '-' && input.inputFormat == fmtAmount && acceptsMinusKey(input)) {
        if (const auto negated = negatedAmount(input.text)) {
            setInputText(*negated);
            if (auto *box = textBox())
                box->setCursorPosition(1);
            setIsDirty(true);
        }
        return 0;
    }
    if (!acceptsKey(input, keyAscii)) {
        if (refusal)
            *refusal = refusedKeyHint(input, keyAscii);
        return 0;
    }
    setIsDirty(true);
    return keyAscii;
}

bool basisTextbox::textBoxKeyDown(QKeyEvent *event)
{
    int keyCode = vbKeyCode(event);
    if (keyCode == vbKeyDelete) {
        if (!ReadOnly() && m_inputFormat == fmtChoice) {
            setInputText(QString());
            m_lblNr->clear();
            m_tag = QVariant();
            Q_EMIT AfterDeleted();
        }
        return true;
    }
    if (keyCode == vbKeyF4) {
        if (!ButtonCaption().isEmpty() && m_cmdButton->isEnabled())
            pressButton();
        return false;
    }
    if (m_inputFormat == fmtChoice && (keyCode < vbKeyLeft || keyCode > vbKeyDown))
        keyCode = 0;
    int shift = vbShiftState(event->modifiers());
    if (shift != 0)
        Q_EMIT KeyDownShift(keyCode, shift);
    else
        Q_EMIT KeyDown(keyCode);
    // A key whose code became 0 does nothing; a typed character still reaches the key filter.
    return keyCode != 0 || vbKeyAscii(event) != 0;
}

bool basisTextbox::leavesEnterToWindow(const QKeyEvent *event)
{
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) ||
        isSignalConnected(QMetaMethod::fromSignal(&basisTextbox::EnterPressed)))
        return false;
    // The default button reads the field as leaving it would leave it: 12051975 is 12.05.1975 by then. A text the
    // field refuses keeps Enter in the field, where the user corrects it.
    return completeText();
}

bool basisTextbox::textBoxKeyPress(QKeyEvent *event)
{
    int keyAscii = vbKeyAscii(event);
    if (isAltShortcut(event))
        return false;
    // Shortcuts (copy, paste, undo) are no typed characters.
    if (keyAscii == 0 || (event->modifiers() & Qt::ControlModifier))
        return true;
    if (keyAscii == vbKeyReturn) {
        // What the host does with Enter reads the text completed, as the window's default button does.
        if (isSignalConnected(QMetaMethod::fromSignal(&basisTextbox::EnterPressed)) && completeText())
            Q_EMIT EnterPressed();
        return false;
    }
    auto *box = textBox();
    // Date fields are typed over; backspace still removes the character before the caret.
    if (m_inputFormat == fmtDate && !box->hasSelectedText() && keyAscii != vbKeyBack)
        box->setSelection(box->cursorPosition(), 1);
    QString refusal;
    const int filtered = keyFilter(keyAscii, &refusal);
    if (filtered == 0) {
        // A letter typed into a number or date field is dropped and said below the field, so that "K-001" never
        // turns into 1 unnoticed. No message box: it would take the keys typed after the letter.
        if (!refusal.isEmpty())
            m_refusalHint.show(*box, refusal);
        return false;
    }
    keyAscii = filtered;
    Q_EMIT KeyPressed(keyAscii);
    if (keyAscii == 0)
        return false;
    if (keyAscii != filtered) {
        if (keyAscii == vbKeyBack)
            box->backspace();
        else
            box->insert(QString(QChar(keyAscii)));
        return false;
    }
    return true;
}

void basisTextbox::textBoxKeyUp(QKeyEvent *event)
{
    int keyCode = vbKeyCode(event);
    if (keyCode <= 0)
        return;
    Q_EMIT KeyUp(keyCode);
    if (keyCode == vbKeyLeft || keyCode == vbKeyRight)
        return;
    // The point of a date is stepped over while typing "ddmm".
    auto *box = textBox();
    if (!box)
        return;
    const QString text = box->text();
    const int caret = box->cursorPosition();
    if (caret == 2 && text.size() > 2 && text.at(2) == u'.')
        box->setCursorPosition(3);
    else if (caret == 5 && text.size() > 5 && text.at(5) == u'.')
        box->setCursorPosition(6);
}

bool basisTextbox::comboKeyPress(QKeyEvent *event)
{
    auto *combo = comboBox();
    const int keyCode = vbKeyCode(event);
    int keyAscii = vbKeyAscii(event);
    if (isAltShortcut(event))
        return false;
    if (m_inputFormat == fmtChoice && (keyCode < vbKeyLeft || keyCode > vbKeyDown)) {
        if (keyCode == vbKeyDelete && !ReadOnly())
            combo->setEditText(QString());
        // Escape belongs to the window, as in every other field: a dialog is cancelled by it.
        if (keyAscii == 0 && keyCode != vbKeyEscape)
            return false;
    }
    if (keyAscii == 0 || (event->modifiers() & Qt::ControlModifier))
        return true;
    if (keyAscii == vbKeyReturn) {
        if (isSignalConnected(QMetaMethod::fromSignal(&basisTextbox::EnterPressed)) && completeText())
            Q_EMIT EnterPressed();
        return false;
    }
    if (keyFilter(keyAscii) != 0)
        return true;
    // A refused letter jumps to the first entry that starts with it.
    if (!ReadOnly()) {
        const QString letter = QString(QChar(keyAscii));
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i).startsWith(letter, Qt::CaseInsensitive)) {
                combo->setCurrentIndex(i);
                break;
            }
        }
    }
    return false;
}

void basisTextbox::comboKeyUp(QKeyEvent *event)
{
    int keyCode = vbKeyCode(event);
    if (keyCode > 0)
        Q_EMIT KeyUp(keyCode);
}

void basisTextbox::inputEntered()
{
    if (auto *box = textBox(); box && m_inputFormat == fmtDate) {
        box->setCursorPosition(0);
    } else {
        QLineEdit *edit = box ? box : comboBox()->lineEdit();
        switch (TextboxHookRegistry::callOr(&TextboxHooks::selReader, defaultTextboxSel())) {
        case 0:
            edit->setCursorPosition(edit->text().size());
            break;
        case 1:
            edit->setCursorPosition(0);
            break;
        case 2:
            edit->setCursorPosition(0);
            edit->selectAll();
            break;
        default:
            break;
        }
    }
    setInputBackground(infoBackground());
}

bool basisTextbox::completeText()
{
    if (auto *combo = comboBox()) {
        if (!m_lostFocusFormat.isEmpty())
            combo->setEditText(conv::Format(combo->currentText(), m_lostFocusFormat));
        return true;
    }
    auto *box = textBox();
    if (!box)
        return true;
    const QString text = box->text();
    if (!m_lostFocusFormat.isEmpty()) {
        setInputText(conv::Format(text, m_lostFocusFormat));
        return true;
    }
    switch (m_inputFormat) {
    case fmtDate:
        if (const auto date = completeDate(text)) {
            setInputText(*date);
            return true;
        }
        setInputText(QString());
        Q_EMIT InputRefused();
        platform::MsgBox(QStringLiteral("Dieses Datum ist ungültig. Bitte geben Sie ein gültiges Datum ein."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return false;
    case fmtAmount:
    case fmtDecimal:
        setInputText(formatAmount(text, m_inputFormat == fmtAmount && m_commercialComma));
        return true;
    case fmtInteger:
        setInputText(clampInteger(text, m_numericMin, m_numericMax));
        return true;
    default:
        return true;
    }
}

void basisTextbox::textBoxLeft()
{
    m_refusalHint.hide();
    const bool refused = !completeText();
    setInputBackground(restingBackground());
    bool cancel = false;
    Q_EMIT MyValidate(cancel);
    // The focus is moving on while this runs: send it back once the move is done. The slot named by its text gives
    // the focus for another reason (Qt::OtherFocusReason) as a function would; the analyser takes the function
    // object the timer owns and deletes for a leak.
    if (cancel || refused)
        QTimer::singleShot(0, textBox(), SLOT(setFocus()));
}

void basisTextbox::comboLeft()
{
    completeText();
    setInputBackground(restingBackground());
}

void basisTextbox::inputDoubleClicked()
{
    if (ReadOnly() || m_inputFormat != fmtDate)
        return;
    setInputText(conv::Format(platform::today(), QStringLiteral("dd/mm/yyyy")));
    setIsDirty(true);
}

void basisTextbox::textBoxRightMouseDown()
{
    input()->setEnabled(false);
    Q_EMIT RightMouseClick();
    input()->setEnabled(true);
}

// ---- the look-up button ----

void basisTextbox::pressButton()
{
    clsDbLayer *dbLayer = nullptr;
    bool cancel = false;
    Q_EMIT BeforeButtonClick(dbLayer, cancel);
    if (!cancel)
        runLookup(dbLayer);
    Q_EMIT AfterButtonClick();
}
