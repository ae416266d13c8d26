#pragma once
// The one-line input field every form of the program is built from: a caption, one input (a text box or, in
// combo mode, a combo box), a short text in front of the input, a hidden key label and a look-up button. The
// input format drives a key filter and what leaving the field does to the text; typed text turns red, which is
// the field's edited mark. Hosts read and set it by member name and receive its events as signals; arguments
// passed by reference may be changed by a directly connected handler and the field uses the changed value.

#include "controls/basisLabelledField.h"
#include "controls/RefusedKeyHint.h"

#include <functional>
#include <QVariant>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class clsDbLayer;

namespace controls {
class TextboxLineEdit;
class TextboxComboBox;
} // namespace controls

class basisTextbox : public basisLabelledField
{
    Q_OBJECT
    friend class controls::TextboxLineEdit;
    friend class controls::TextboxComboBox;

public:
    explicit basisTextbox(QWidget *parent = nullptr);
    ~basisTextbox() override;

    // Caption, ShowLabel, NotNull (also: a combo filled from SQL offers no "<keine>"), Indentation and ReadOnly
    // (also: disables the button while ButtonAutoEnable) come from the labelled field.
    QColor lockedBackground() const override;

    QString ButtonCaption() const;
    void setButtonCaption(const QString &value);
    QString LostFocusFormat() const { return m_lostFocusFormat; }
    void setLostFocusFormat(const QString &value) { m_lostFocusFormat = value; }
    int InputFormat() const { return m_inputFormat; }
    // An amount field read with the user's commercial comma: 1234 typed is 12,34 (forms::typesCommercialComma).
    bool CommercialComma() const { return m_commercialComma; }
    void setCommercialComma(bool value) { m_commercialComma = value; }
    void setInputFormat(int value);
    int NumericMin() const { return m_numericMin; }
    void setNumericMin(int value) { m_numericMin = value; }
    int NumericMax() const { return m_numericMax; }
    void setNumericMax(int value) { m_numericMax = value; }
    QString AllowedChars() const { return m_allowedChars; }
    void setAllowedChars(const QString &value) { m_allowedChars = value; }
    QString TextBeforeControl() const;
    void setTextBeforeControl(const QString &value);
    // 0 text box, 1 combo box; any other value leaves the field without an input.
    int Typ() const { return m_typ; }
    void setTyp(int value);
    int RessourceID() const { return m_ressourceID; }
    void setRessourceID(int value);
    bool ButtonAutoEnable() const { return m_buttonAutoEnable; }
    void setButtonAutoEnable(bool value) { m_buttonAutoEnable = value; }
    // The edited mark: the input's text is red.
    bool IsDirty() const;
    void setIsDirty(bool value);
    int ButtonPicture() const { return m_buttonPicture; }
    void setButtonPicture(int value);
    int Alignment() const { return m_alignment; }
    void setAlignment(int value) { m_alignment = value; }
    QString Text() const;
    void setText(const QString &value);
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int value);
    // Kept for the design only; at run time they neither read nor change the input.
    QString PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString &value) { m_passwordChar = value; }
    int SelLength() const { return m_selLength; }
    void setSelLength(int value) { m_selLength = value; }
    int SelStart() const { return m_selStart; }
    void setSelStart(int value) { m_selStart = value; }
    QString SelText() const { return m_selText; }
    void setSelText(const QString &value) { m_selText = value; }

    // The look-up definition; the look-up itself reads them.
    QString AuswahlSQL() const { return m_auswahlSQL; }
    void setAuswahlSQL(const QString &value) { m_auswahlSQL = value; }
    // The values bound to the "?" placeholders of a pick list's AuswahlSQL (text the user typed).
    QVariantList AuswahlValues() const { return m_auswahlValues; }
    void setAuswahlValues(const QVariantList &values) { m_auswahlValues = values; }
    QString AuswahlReturnField() const { return m_auswahlReturnField; }
    void setAuswahlReturnField(const QString &value) { m_auswahlReturnField = value; }
    QString AuswahlReturnKeyField() const { return m_auswahlReturnKeyField; }
    void setAuswahlReturnKeyField(const QString &value) { m_auswahlReturnKeyField = value; }
    QString AuswahlDisplayFields() const { return m_auswahlDisplayFields; }
    void setAuswahlDisplayFields(const QString &value) { m_auswahlDisplayFields = value; }
    QString ComboBoxItems() const { return m_comboBoxItems; }
    void setComboBoxItems(const QString &value) { m_comboBoxItems = value; }
    bool AuswahlShowKeyFieldAtCombo() const { return m_auswahlShowKeyFieldAtCombo; }
    void setAuswahlShowKeyFieldAtCombo(bool value) { m_auswahlShowKeyFieldAtCombo = value; }
    QString PreSelectValue() const { return m_preSelectValue; }
    void setPreSelectValue(const QString &value) { m_preSelectValue = value; }
    QString PreSelectColumnName() const { return m_preSelectColumnName; }
    void setPreSelectColumnName(const QString &value) { m_preSelectColumnName = value; }
    QString SearchComboAuswahl;

    // The key of a chosen entry: the hidden key label's text and the input's tag.
    QString Caption2() const;
    void setCaption2(const QString &value);
    QString TagValue() const;

    // Combo mode: fills the list from ComboBoxItems, a fixed AuswahlSQL list or the AuswahlSQL query (on the open
    // club, or on the given database layer). Without effect in text-box mode.
    void LoadDataForCombo(clsDbLayer *DBLayer = nullptr);
    // Combo mode: selects the first entry whose key equals Value; false when there is none (and in text-box mode).
    bool GoToValue(const QVariant &Value);
    // Combo mode: selects the entry at that position (0 the first); a position outside the list is ignored.
    void MoveToColindex(int Index);

    // The parts, for hosts and tests that need them (found also by objectName).
    QLineEdit *textBox() const;
    QComboBox *comboBox() const;
    QToolButton *button() const { return m_cmdButton; }

    // A press of the look-up button, by click or F4: BeforeButtonClick, the look-up, AfterButtonClick.
    void pressButton();
    // The word below the input on the last character the field refused, while it is shown; nullptr otherwise.
    QLabel *refusalShown() const { return m_refusalHint.shown(); }

    // The per-user option for the caret on entering a field (0 end, 1 start, 2 all selected). The shell installs
    // its reader of the user's options; until then the stored option is read directly.
    using TextboxSelReader = std::function<int()>;
    static TextboxSelReader setTextboxSelReader(TextboxSelReader reader);

Q_SIGNALS:
    void ButtonClick();
    void DateSelected(const QVariant &Item, bool &UseDefault);
    void ItemSelected(const QVariant &Item, bool &UseDefault);
    void FieldsSelected(const QVariant &Item, bool &UseDefault);
    void EnterPressed();
    void KeyPressed(int &KeyAscii);
    void KeyUp(int &KeyAscii);
    void BeforeButtonClick(clsDbLayer *&DBLayer, bool &Cancel);
    void RightMouseClick();
    void KeyDown(int &KeyCode);
    void KeyDownShift(int &KeyCode, int &Shift);
    void AfterButtonClick();
    void MyValidate(bool &Cancel);
    // Leaving the field refused its text (no date even when completed) and emptied it: the empty field is no value
    // the user chose, so a binding keeps what its property held.
    void InputRefused();
    void Change();
    void AfterDeleted();

protected:
    void layoutField() override;
    int trailingWidth() const override;
    void applyReadOnly() override;
    void lockInput(bool locked) override;

private:
    // Handlers of the input's events (the input classes forward them).
    bool textBoxKeyDown(QKeyEvent *event);
    bool textBoxKeyPress(QKeyEvent *event);
    void textBoxKeyUp(QKeyEvent *event);
    bool comboKeyPress(QKeyEvent *event);
    void comboKeyUp(QKeyEvent *event);
    // Enter that the host does nothing with (no one hears EnterPressed) belongs to the window, where it presses the
    // dialog's default button; the input then lets the key on instead of swallowing it, once its text is completed.
    bool leavesEnterToWindow(const QKeyEvent *event);
    // The text as leaving the field makes it: formatted by LostFocusFormat, or completed and formatted by the input
    // format. False when a date field refused it: the field is emptied and the user told.
    bool completeText();
    void inputEntered();
    void textBoxLeft();
    void comboLeft();
    void inputDoubleClicked();
    void textBoxRightMouseDown();

    // The look-up proper, between BeforeButtonClick and AfterButtonClick.
    void runLookup(clsDbLayer *dbLayer);
    void runPickList(clsDbLayer *dbLayer);
    void runDatePicker();
    // A change of the combo's selection: the entry's key travels with the field, the host hears ItemSelected.
    void cboCombo_Click();
    void fillCombo(clsDbLayer *DBLayer);

    void createInput();
    void setInputText(const QString &value);
    bool requireInput(const char *member) const;
    // The typed character as the field takes it, 0 when it is refused; `refusal` receives what the user is told of a
    // character refused because the field takes only numbers, dates or its allowed characters.
    int keyFilter(int keyAscii, QString *refusal = nullptr);

    controls::RefusedKeyHint m_refusalHint;
    QLabel *m_lblNr = nullptr;
    QLabel *m_lblBeforeControl = nullptr;
    QToolButton *m_cmdButton = nullptr;
    QString m_buttonCaption = QStringLiteral("Wählen"); // the button's tool tip
    QVariant m_tag;

    QString m_lostFocusFormat;
    int m_inputFormat = 0;
    bool m_commercialComma = false;
    int m_numericMin = 0;
    int m_numericMax = 0;
    QString m_allowedChars;
    int m_typ = 0;
    int m_ressourceID = 0;
    bool m_buttonAutoEnable = true;
    int m_buttonPicture = 1;
    int m_alignment = 0;
    int m_maxLength = 0;
    QString m_passwordChar;
    int m_selLength = 0;
    int m_selStart = 0;
    QString m_selText;
    QString m_auswahlSQL;
    QVariantList m_auswahlValues;
    QString m_auswahlReturnField;
    QString m_auswahlReturnKeyField;
    QString m_auswahlDisplayFields;
    QString m_comboBoxItems;
    bool m_auswahlShowKeyFieldAtCombo = false;
    QString m_preSelectValue;
    QString m_preSelectColumnName;
    // Set while the list is filled and while GoToValue clears the selection before selecting: no choice is made
    // then, only the selection arrived at counts.
    bool m_quietChoice = false;
};
