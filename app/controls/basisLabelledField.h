#pragma once
// What every field control has in common: the caption on the left (lblBeschriftung), the input behind it at the
// indentation, the bold caption of a mandatory field, the read-only state with its look, and the edited mark. A
// field control creates its input, hands it over with setInput and adds only what is its own (a button, a key
// filter, a value). Hosts set these members by name (they are properties) and find a form's fields by this type.

#include <QPointer>
#include <QWidget>

class QLabel;

class basisLabelledField : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool ShowLabel READ ShowLabel WRITE setShowLabel)
    Q_PROPERTY(bool NotNull READ NotNull WRITE setNotNull)
    Q_PROPERTY(int Indentation READ Indentation WRITE setIndentation)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)

public:
    QString Caption() const;
    void setCaption(const QString &value);
    // While the caption shows, the input starts at the indentation; without it, at the left edge.
    bool ShowLabel() const { return m_showLabel; }
    void setShowLabel(bool value);
    // A mandatory field: its caption is bold.
    bool NotNull() const { return m_notNull; }
    void setNotNull(bool value);
    // Twips. Get reads the input's left edge, so it answers 0 while the caption is hidden.
    int Indentation() const;
    void setIndentation(int value);
    // A read-only input takes no input and shows the field's locked background; every assignment clears the
    // edited mark.
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);

    // The parts, for hosts and tests that need them (found also by objectName). A heading has no input.
    QLabel *captionLabel() const { return m_lblBeschriftung; }
    QWidget *input() const { return m_input; }
    // The background of the input while it is read-only.
    virtual QColor lockedBackground() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // One-line fields are always 330 twips high; the others take the height their host gives them.
    enum class Height { OneLine, Free };
    basisLabelledField(QWidget *parent, Height height, const QString &designCaption = QStringLiteral("Beschriftung"));

    // The input the caption stands before: the field lays it out, passes the focus to it, locks it when read-only
    // and shows it. The field's children own it; a field that replaces its input deletes the old one first.
    void setInput(QWidget *input);

    // The input's left edge in pixels.
    int inputLeft() const;
    // The caption, and the input from inputLeft() to the right edge less trailingWidth(). A field with parts
    // beside the input places them after calling this.
    virtual void layoutField();
    virtual int trailingWidth() const { return 0; }
    // Brings the read-only state to the input: locked, in its look. A field with parts of its own extends it.
    virtual void applyReadOnly();
    // A disabled input takes nothing; text inputs stay enabled and only refuse typing, so that their text can
    // still be selected and copied.
    virtual void lockInput(bool locked);

    // The input's background when the focus is elsewhere: locked or white.
    QColor restingBackground() const;
    void setInputColors(const QColor &background, const QColor &text);
    void setInputBackground(const QColor &background);
    // The edited mark: the input's text is red.
    bool inputEdited() const;
    void setInputEdited(bool value);

    void resizeEvent(QResizeEvent *event) override;

private:
    void placeCaption();

    QLabel *m_lblBeschriftung;
    QPointer<QWidget> m_input;
    Height m_height;
    bool m_showLabel = true;
    bool m_notNull = false;
    bool m_readOnly = false;
    int m_indentation;
};
